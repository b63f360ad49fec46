#pragma once

// One phase of the game. Enter runs once when the state becomes current, Exit once when it stops being
// current, Tick once per frame in between.
class GameStateInterface {
public:
    virtual ~GameStateInterface() = default;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void Tick() = 0;
};
