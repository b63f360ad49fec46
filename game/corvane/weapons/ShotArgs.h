#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Vector3.h>

#include "foundation/GameEventArgs.h"

namespace Corvane {

// A shot leaving a weapon: its direction angle in degrees and where it leaves.
struct ShotFireArgs : GameEventArgs {
    float angle = 0.0f;
    engine::Vector3 position;
    ShotFireArgs(float angle_, engine::Vector3 position_) : angle(angle_), position(position_) {}
};

// A shot landing: the hit surface's normal angle (counter-clockwise from +x), the point and what was hit.
struct ShotLandArgs : GameEventArgs {
    float angle = 0.0f;
    engine::Vector3 point;
    engine::Ref<engine::GameObject> hitObject;
    ShotLandArgs(float angle_, engine::Vector3 point_, engine::GameObject* hitObject_)
        : angle(angle_), point(point_), hitObject(hitObject_) {}
};

}  // namespace Corvane
