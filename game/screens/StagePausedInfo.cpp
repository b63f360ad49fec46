/*
 * Ends a held endless-mode pause: the pause flag in the game data is cleared and the overlay
 * destroyed even when no GameManager is there to change to a new InfiniteLevelState.
 */
#include "screens/StagePausedInfo.h"

#include <memory>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/World.h>

#include "data/DataManager.h"
#include "flow/GameManager.h"
#include "flow/GameStates.h"

void StagePausedInfo::ClickContinueButton() {
    if (DataManager* data = DataManager::Instance(); data && data->gameData)
        data->gameData->SetInfinitePaused(false);
    engine::Destroy(&gameObject());
    GameManager* game = GameManager::Instance();
    if (!game) {
        engine::Log::Error("StagePausedInfo: GameManager missing, the pause does not end");
        return;
    }
    game->Gamestate().ChangeState(std::make_unique<InfiniteLevelState>());
}
