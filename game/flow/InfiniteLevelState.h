#pragma once

#include "flow/GameStateInterface.h"

// An endless stage is running: the level manager creates its waves on the wave clock.
class InfiniteLevelState : public GameStateInterface {
public:
    void Enter() override;
    void Exit() override;
    void Tick() override;
};
