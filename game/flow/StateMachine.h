#pragma once

#include <memory>
#include <vector>

#include "flow/GameStateInterface.h"

// The game's state machine: the current state, none before the first change. Whoever decides a
// transition builds the next state and hands it to ChangeState; code that depends on the phase tests the
// current state's class.
//
// An Enter (or a Tick) may change the state again. The state whose Enter or Tick is still running then
// stays alive until that call has returned, its Exit runs once, and the state passed last is the one left
// current.
class StateMachine {
public:
    StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    GameStateInterface* currentState() const { return currentState_.get(); }

    // Exits the current state, stores the new one and enters it. An empty state is refused with a log
    // line and changes nothing.
    void ChangeState(std::unique_ptr<GameStateInterface> newState);
    // Runs the current state's Tick; nothing without a state.
    void UpdateState();

    // Whether the current state is of class S (false without a state).
    template <class S>
    bool IsIn() const {
        return dynamic_cast<const S*>(currentState_.get()) != nullptr;
    }

private:
    std::unique_ptr<GameStateInterface> currentState_;
    // States replaced while a call of the machine was running; freed when the outermost call returns.
    std::vector<std::unique_ptr<GameStateInterface>> retired_;
    int depth_ = 0;

    void Leave();
};
