#include "screens/BlendInfoManager.h"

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
