#pragma once

#include <engine/core/Routine.h>

#include "flow/GameStateInterface.h"

// The pause between endless stages. Nothing counts towards a goal; after the delay the next stage starts by
// itself, unless the endless mode is held in pause or an overlay waits for its continue button.
class InfinitePausedState : public GameStateInterface {
public:
    explicit InfinitePausedState(float delay = 0.0f) : Delay(delay) {}

    // Seconds until the next stage starts.
    float Delay = 0.0f;

    void Enter() override;
    void Exit() override;
    void Tick() override {}

    // Waits the delay, then for the idle income popup to close; starts the endless stage when no overlay
    // waits for its continue and the pause is still the current state. Runs on the game manager.
    static engine::Routine PauseDelayRoutine(float delay);
};
