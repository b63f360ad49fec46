#include "flow/StateMachine.h"

#include <utility>

#include <engine/core/Log.h>

void StateMachine::ChangeState(std::unique_ptr<GameStateInterface> newState) {
    if (!newState) {
        engine::Log::Error("state change refused: no new state given");
        return;
    }
    ++depth_;
    if (currentState_) currentState_->Exit();
    // The old state may be the one whose Enter or Tick called us: it is kept until that call is over.
    if (currentState_) retired_.push_back(std::move(currentState_));
    currentState_ = std::move(newState);
    GameStateInterface* entering = currentState_.get();
    entering->Enter();
    Leave();
}

void StateMachine::UpdateState() {
    if (!currentState_) return;
    ++depth_;
    GameStateInterface* ticking = currentState_.get();
    ticking->Tick();
    Leave();
}

void StateMachine::Leave() {
    if (--depth_ > 0) return;
    // Moved out first: a destructor that reached the machine must not see a half-cleared list.
    std::vector<std::unique_ptr<GameStateInterface>> done = std::move(retired_);
    retired_.clear();
}
