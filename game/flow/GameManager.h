#pragma once

#include <functional>

#include <engine/core/Object.h>
#include <engine/core/Routine.h>

#include "flow/GameStates.h"
#include "flow/StateMachine.h"
#include "foundation/EventArgs.h"
#include "foundation/Singleton.h"

// Owns the game's state machine: enters a fresh begin state each time the player's data has loaded and
// steps the current state once per frame. Before the first load no state runs. Callers test the current
// state against the classes of GameStates.h, included here.
class GameManager : public Singleton<GameManager> {
public:
    StateMachine& Gamestate() { return gamestate_; }
    const StateMachine& Gamestate() const { return gamestate_; }

    // Whether a game manager exists and its current state is of class S.
    template <class S>
    static bool CurrentStateIs() {
        const GameManager* manager = Instance();
        return manager && manager->gamestate_.IsIn<S>();
    }

    // Runs the routine that the factory makes on the game manager's object. States cannot run routines
    // themselves; such a routine outlives the state that started it, so it checks the state before acting.
    void StartCoroutineWithDelegate(const std::function<engine::Routine()>& factory);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleUserDataLoaded(engine::Object* sender, const EventArgs& e);

    StateMachine gamestate_;
    bool subscribed_ = false;
};
