#pragma once

// Interim: the game states that the framework tests for by class. Their enter, per-frame and exit work
// belongs to the level flow, which replaces these classes in place.
class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() {}
    virtual void Execute() {}
    virtual void Exit() {}
};

// The endless stage: enemies get no weapons, the player takes no hits.
class InfiniteLevelState : public IState {};
// A galaxy level.
class GalaxyLevelState : public IState {};
// The reward display after a galaxy level.
class ShowRewardState : public IState {};

// The pause between endless stages, with its delay in seconds.
class InfinitePausedState : public IState {
public:
    explicit InfinitePausedState(float delay = 0.0f) : Delay(delay) {}
    float Delay = 0.0f;
};
