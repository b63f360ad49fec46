/*
 * Logs the request for a paused overlay and clears the stage overlays by destroying what hangs
 * under the two canvases, which themselves stay.
 */
#include "ui/BlendInfoManager.h"

#include <vector>

#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

void BlendInfoManager::ShowStagePausedInfo(float seconds) {
    engine::Log::Infof("BlendInfoManager: no paused overlay yet, the endless mode waits in pause ({} s)",
                       seconds);
}

void BlendInfoManager::CloseAllInfos() {
    for (engine::GameObject* canvas : {BlendInfoCanvas.get(), ContinueCanvas.get()}) {
        if (!canvas) continue;
        // Held in a local list, so destroying children cannot disturb the loop.
        const std::vector<engine::Transform*> shown = canvas->transform().children();
        for (engine::Transform* child : shown) engine::Destroy(&child->gameObject());
    }
}
