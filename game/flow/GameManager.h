#pragma once

#include "flow/StateMachine.h"
#include "foundation/Singleton.h"

// Interim: the game manager as far as the framework needs it, the state machine whose current state
// callers test by class. The manager that drives the states replaces this class in place.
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

private:
    StateMachine gamestate_;
};
