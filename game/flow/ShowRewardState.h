#pragma once

#include "flow/GameStateInterface.h"

// A won or raided galaxy level's reward is decided and shown. For a station the decision itself returns
// to the endless mode, from inside Enter.
class ShowRewardState : public GameStateInterface {
public:
    void Enter() override;
    void Exit() override;
    void Tick() override {}
};
