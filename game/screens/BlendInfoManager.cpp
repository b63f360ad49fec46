/*
 * Shows, hides and clears the overlays under two canvases. Hiding only changes a canvas group's
 * alpha and interactability, so its children survive and reappear on unhiding, whereas closing
 * destroys them. The paused overlay is created on demand under ContinueCanvas.
 */
#include "screens/BlendInfoManager.h"

#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "screens/StagePausedInfo.h"
#include "ui/UIManager.h"

namespace {
// An unassigned canvas is skipped, so the other one is still updated.
void Set(const engine::Ref<engine::CanvasGroup>& group, float alpha, bool interactable) {
    if (!group) return;
    group->alpha = alpha;
    group->interactable = interactable;
}
}  // namespace

void BlendInfoManager::HideBlendinInfos() {
    Set(BlendInfoCanvas, UIManager::HIDE_CANVAS_TRANSPARENCY, false);
    Set(ContinueCanvas, UIManager::HIDE_CANVAS_TRANSPARENCY, false);
}

void BlendInfoManager::UnHideBlendinInfos() {
    Set(BlendInfoCanvas, 1.0f, true);
    Set(ContinueCanvas, 1.0f, true);
}

void BlendInfoManager::ShowStagePausedInfo(float /*seconds*/) {
    engine::CanvasGroup* canvas = ContinueCanvas.get();
    if (!canvas) {
        engine::Log::Error("BlendInfoManager: ContinueCanvas missing, no paused overlay shown");
        return;
    }
    engine::Transform& parent = canvas->transform();
    // Keeps repeated calls from stacking overlays: nothing is added while the first child is
    // already a paused overlay.
    if (parent.childCount() > 0 && parent.GetChild(0)->gameObject().GetComponent<StagePausedInfo>()) return;
    if (!StagePausedPrefab) {
        engine::Log::Error("BlendInfoManager: StagePausedPrefab missing, no paused overlay shown");
        return;
    }
    engine::GameObject* overlay = engine::Instantiate(*StagePausedPrefab, &parent);
    overlay->SetActive(true);
}

void BlendInfoManager::CloseAllInfos() {
    for (engine::CanvasGroup* canvas : {BlendInfoCanvas.get(), ContinueCanvas.get()}) {
        if (!canvas) continue;
        // A local copy of the child list, so destroying children cannot disturb the loop.
        const std::vector<engine::Transform*> shown = canvas->transform().children();
        for (engine::Transform* child : shown) engine::Destroy(&child->gameObject());
    }
}
