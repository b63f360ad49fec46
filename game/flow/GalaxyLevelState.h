#pragma once

#include "flow/GameStateInterface.h"

// A galaxy level is running: the level manager's current level, set by whoever starts it.
class GalaxyLevelState : public GameStateInterface {
public:
    void Enter() override;
    void Exit() override;
    void Tick() override;
};
