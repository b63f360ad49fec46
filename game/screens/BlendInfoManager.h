#pragma once

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/ui/CanvasGroup.h>

// Interim: the in-level overlay manager as far as the menus need it: its two canvases, which the menus
// hide while they are open and show again when they close. The manager that creates the stage banners and
// the continue overlays replaces this class in place.
class BlendInfoManager : public engine::Component {
public:
    // The start banners are created under this one, the completion, restart and paused overlays under the
    // other.
    engine::Ref<engine::CanvasGroup> BlendInfoCanvas;
    engine::Ref<engine::CanvasGroup> ContinueCanvas;

    // Both canvases not interactable at the UI manager's hidden alpha.
    void HideBlendinInfos();
    // Both interactable at full alpha.
    void UnHideBlendinInfos();
};
