#include "flow/BeginGameState.h"

#include <memory>

#include <engine/core/Log.h>

#include "corvane/input/InputManager.h"
#include "data/DataManager.h"
#include "flow/GameManager.h"
#include "flow/InfinitePausedState.h"
#include "foundation/EventManager.h"
#include "ship/PlayerManager.h"

void BeginGameState::Enter() {
    engine::Log::Info("entering BeginGameState");
}

void BeginGameState::Exit() {
    engine::Log::Info("exiting BeginGameState");
}

void BeginGameState::Tick() {
    DataManager* data = DataManager::Instance();
    const bool ready = PlayerManager::Instance() && data && !data->startScreenActive;
    if (data && data->playerMovedAlready && ready) {
        if (data->gameData) data->gameData->SetInfinitePaused(true);
    } else {
        if (!ready || data->playerMovedAlready) return;
        // The framework's input manager is created on first use; before it exists nobody has moved.
        if (!Corvane::InputManager::IsInitialized()) return;
        const engine::Vector2 input = Corvane::InputManager::Instance()->GetInput().Direction;
        if (input.magnitude() < MovementThreshold) return;
        data->playerMovedAlready = true;
        if (EventManager* events = EventManager::Instance()) events->OnPlayerMovedShipFirstTime();
    }
    // The machine may free this state during the change; nothing below touches it.
    if (GameManager* game = GameManager::Instance())
        game->Gamestate().ChangeState(std::make_unique<InfinitePausedState>(0.0f));
}
