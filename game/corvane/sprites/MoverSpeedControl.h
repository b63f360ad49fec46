#pragma once

#include <engine/animation/AnimationCurve.h>
#include <engine/core/Component.h>
#include <engine/core/Object.h>

#include "corvane/movement/Mover.h"

namespace Corvane {

// Scales its mover's speed by a curve over the seconds since it started.
class MoverSpeedControl : public engine::Component {
public:
    engine::AnimationCurve Curve;  // seconds to a multiplier of the start speed
    engine::Ref<Mover> mover;
    float curveStartTime = 0.0f;
    float baseSpeed = 0.0f;

    void Start() override;
    void Update() override;
};

}  // namespace Corvane
