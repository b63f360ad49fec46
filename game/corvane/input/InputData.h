#pragma once

#include <engine/core/Vector2.h>

namespace Corvane {

// The steering input of one frame.
struct InputData {
    engine::Vector2 Direction;  // world offset from the ship to the finger, with the dead zone applied
    bool Fire = false;
    bool Submit = false;
    bool Pause = false;
    InputData() = default;
    InputData(engine::Vector2 direction, bool fire, bool submit, bool pause)
        : Direction(direction), Fire(fire), Submit(submit), Pause(pause) {}
};

}  // namespace Corvane
