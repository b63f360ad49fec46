/*
 * Connects the loading of the player's data to the state machine: the load event puts in a new
 * state, and each Update steps it.
 */
#include "flow/GameManager.h"

#include <memory>

#include <engine/core/Log.h>

#include "flow/BeginGameState.h"
#include "foundation/EventManager.h"

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    // A second instance must not subscribe, or one load would start a begin state in both
    // managers.
    if (Instance() != this) return;
    if (EventManager* events = EventManager::Instance()) {
        events->UserDataLoaded.Subscribe(this, &GameManager::HandleUserDataLoaded);
        subscribed_ = true;
    } else {
        engine::Log::Error("GameManager: EventManager missing, the game will not start when the data loads");
    }
}

void GameManager::OnDestroy() {
    if (subscribed_ && EventManager::IsInitialized()) {
        EventManager::Instance()->UserDataLoaded.Unsubscribe(this, &GameManager::HandleUserDataLoaded);
    }
    Singleton<GameManager>::OnDestroy();
}

void GameManager::Update() {
    gamestate_.UpdateState();
}

void GameManager::StartCoroutineWithDelegate(const std::function<engine::Routine()>& factory) {
    // Calling an empty std::function would throw, so an empty factory is ignored.
    if (!factory) return;
    StartCoroutine(factory());
}

void GameManager::HandleUserDataLoaded(engine::Object*, const EventArgs&) {
    gamestate_.ChangeState(std::make_unique<BeginGameState>());
}
