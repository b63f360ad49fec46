#pragma once

#include <memory>

#include "flow/GameStates.h"

// The game's state machine: holds the current state, none before the first change.
class StateMachine {
public:
    IState* currentState() const { return currentState_.get(); }
    // Exits the current state, stores the new one and enters it.
    void ChangeState(std::unique_ptr<IState> next) {
        if (currentState_) currentState_->Exit();
        currentState_ = std::move(next);
        if (currentState_) currentState_->Enter();
    }
    // Whether the current state is of class S (false without a state).
    template <class S>
    bool IsIn() const {
        return dynamic_cast<const S*>(currentState_.get()) != nullptr;
    }

private:
    std::unique_ptr<IState> currentState_;
};
