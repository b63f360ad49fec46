#pragma once

#include <engine/core/Vector2.h>
#include <engine/physics/Rigidbody2D.h>

#include "corvane/movement/Mover.h"
#include "corvane/rotation/RotationEditor.h"

namespace Corvane {

// Flies forward while its path bends more and more to the side, at a constant ground speed, and turns
// its artwork onto the path.
class TiltMover : public Mover, public RotationEditor {
public:
    float Speed = 0.0f;
    float CurveCoefficient = 1.0f;  // sideways growth per second
    bool RandomCurveCoefficient = false;
    float MiniCurveCoefficient = 1.0f;
    float MaxCurveCoefficient = 1.0f;
    bool FollowCurve = true;
    bool DrawPath = false;
    float PathLength = 10.0f;

    float speed() const override { return Speed; }
    void SetSpeed(float value) override { Speed = value; }
    float Tilt() const { return tilt; }

    void Start() override;
    engine::Vector2 GetMoveDirection() override;
    float EditRotation(float angle) override;

private:
    float tilt = 0.0f;
};

}  // namespace Corvane
