#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "foundation/Singleton.h"

// Interim: the stage overlays as far as the game states need them: the two canvases whose children are the
// overlays shown, closing them all, and the request for the paused overlay. The overlay templates do not
// exist yet, so the request is only logged. The overlay manager replaces this class in place.
class BlendInfoManager : public Singleton<BlendInfoManager> {
public:
    // Parent of the start banners.
    engine::Ref<engine::GameObject> BlendInfoCanvas;
    // Parent of the completion, restart and paused overlays; a child means a continue overlay is up.
    engine::Ref<engine::GameObject> ContinueCanvas;

    // Shows the paused overlay for the seconds (0: its own duration).
    void ShowStagePausedInfo(float seconds);
    // Destroys every child of both canvases (gone at the end of the frame).
    void CloseAllInfos();
};
