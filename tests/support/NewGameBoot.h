#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/World.h>
#include <engine/services/AuthClient.h>
#include <engine/services/DocumentDatabase.h>
#include <engine/services/HttpClient.h>
#include <engine/services/Services.h>

#include "data/DataManager.h"
#include "screens/StartScreen.h"

namespace testsupport {

// Runs the loaded level scene through its start: on a fresh store the start screen offers a new game,
// which the player takes; a later start loads the save game. Each frame first waits for the clients, so
// every boot takes the same frames. False when the data never loaded.
inline bool RunUntilTheGameHasLoaded(double frame = 1.0 / 60.0) {
    for (int i = 0; i < 40; ++i) {
        engine::services::Services::Auth().WaitForPendingWork();
        engine::services::Services::Database().WaitForPendingWork();
        engine::services::Services::Http().WaitForPendingWork();
        engine::Runtime::Frame(frame);
        if (DataManager::Instance() && DataManager::Instance()->InitFinished()) break;
        // Pressed without a pointer, which the ship would take as the player's first touch.
        if (engine::GameObject* button = engine::FindGameObject("New Game Button");
            button && button->activeInHierarchy())
            button->GetComponentInParent<StartScreen>()->StartNewGameButtonClicked();
    }
    return DataManager::Instance() && DataManager::Instance()->InitFinished();
}

}  // namespace testsupport
