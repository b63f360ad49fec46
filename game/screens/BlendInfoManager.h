#pragma once

#include <engine/core/Object.h>
#include <engine/ui/CanvasGroup.h>

#include "foundation/Singleton.h"

// Interim: the in-level overlay manager as far as the game states and the menus need it: the two overlay
// canvases (the start banners under one, the completion, restart and paused overlays under the other),
// hiding them while a menu is open, closing every overlay shown, and the request for the paused overlay.
// The overlay templates do not exist yet, so that request is only logged. The manager that creates the
// stage banners and the continue overlays replaces this class in place.
class BlendInfoManager : public Singleton<BlendInfoManager> {
public:
    engine::Ref<engine::CanvasGroup> BlendInfoCanvas;
    // A child here means a continue overlay is up and decides through its own buttons what follows.
    engine::Ref<engine::CanvasGroup> ContinueCanvas;

    // Both canvases not interactable at the UI manager's hidden alpha.
    void HideBlendinInfos();
    // Both interactable at full alpha.
    void UnHideBlendinInfos();
    // Shows the paused overlay for the seconds (0: its own duration).
    void ShowStagePausedInfo(float seconds);
    // Destroys every child of both canvases (gone at the end of the frame).
    void CloseAllInfos();
};
