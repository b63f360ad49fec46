#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/ui/CanvasGroup.h>

#include "foundation/Singleton.h"

// Interim: the in-level overlay manager as far as the game states and the menus need it: the two overlay
// canvases (the start banners under one, the completion, restart and paused overlays under the other),
// hiding them while a menu is open, closing every overlay shown, and the paused overlay whose continue
// button ends a held pause. The manager that creates the stage banners and the completion and restart
// overlays replaces this class in place.
class BlendInfoManager : public Singleton<BlendInfoManager> {
public:
    engine::Ref<engine::CanvasGroup> BlendInfoCanvas;
    // A child here means a continue overlay is up and decides through its own buttons what follows.
    engine::Ref<engine::CanvasGroup> ContinueCanvas;
    // The paused overlay (a StagePausedInfo with its continue button).
    engine::Ref<engine::GameObject> StagePausedPrefab;

    // Both canvases not interactable at the UI manager's hidden alpha.
    void HideBlendinInfos();
    // Both interactable at full alpha.
    void UnHideBlendinInfos();
    // Shows the paused overlay under ContinueCanvas, unless it is up already. The seconds are its show
    // duration; this overlay stays until its button is pressed.
    void ShowStagePausedInfo(float seconds);
    // Destroys every child of both canvases (gone at the end of the frame).
    void CloseAllInfos();
};
