#pragma once

#include <engine/core/Routine.h>

#include "foundation/Singleton.h"

// Interim: the level flow as far as the endless stages need it. It enters an endless stage once the level
// scene has started (reset the level, set up the stage's waves, start the endless-mode background), steps the
// level manager's wave clock while the stage runs, and after a stage's end holds the pause that the level
// manager asks for before the next stage starts by itself. The game state machine's states replace this
// class in place.
class InfiniteLevelFlow : public Singleton<InfiniteLevelFlow> {
public:
    // Number of stages entered so far.
    int StagesStarted() const { return stagesStarted_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Exits the pause (when one is current) and enters the endless stage.
    void EnterInfiniteStage();

private:
    void HandleStagePause(float delay);
    engine::Routine PauseDelayRoutine(float delay);
    engine::Routine EnterAfterStartRoutine();
    int stagesStarted_ = 0;
};
