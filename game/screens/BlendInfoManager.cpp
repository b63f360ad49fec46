#include "screens/BlendInfoManager.h"

#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "ui/UIManager.h"

namespace {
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

void BlendInfoManager::ShowStagePausedInfo(float seconds) {
    engine::Log::Infof("BlendInfoManager: no paused overlay yet, the endless mode waits in pause ({} s)",
                       seconds);
}

void BlendInfoManager::CloseAllInfos() {
    for (engine::CanvasGroup* canvas : {BlendInfoCanvas.get(), ContinueCanvas.get()}) {
        if (!canvas) continue;
        const std::vector<engine::Transform*> shown = canvas->transform().children();
        for (engine::Transform* child : shown) engine::Destroy(&child->gameObject());
    }
}
