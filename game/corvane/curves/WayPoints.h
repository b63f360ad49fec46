#pragma once

#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>

namespace Corvane {

// A patrol point and how long to wait there, in seconds.
struct WayPoints {
    engine::Vector2 Position;
    float time = 0.0f;

    WayPoints() = default;
    WayPoints(engine::Vector2 position, float time_) : Position(position), time(time_) {}

    engine::Vector3 PositionV3() const { return {Position.x, Position.y, 0.0f}; }
};

}  // namespace Corvane
