#pragma once

#include "flow/GameStateInterface.h"

// After the player's data has loaded: waits for the first movement of the ship, then hands over to the
// pause before the first endless stage. A player who had moved already lands in a held pause.
class BeginGameState : public GameStateInterface {
public:
    // Input shorter than this is not a movement.
    static constexpr float MovementThreshold = 0.5f;

    void Enter() override;
    void Exit() override;
    void Tick() override;
};
