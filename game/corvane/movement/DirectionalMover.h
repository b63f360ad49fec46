#pragma once

#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>
// Mover's body handle needs the complete type wherever a mover is copied.
#include <engine/physics/Rigidbody2D.h>

#include "corvane/helpers/Directions.h"
#include "corvane/movement/Mover.h"

namespace Corvane {

// Flies a straight line: an eight-way preset or an authored direction, or one handed over by a wave.
class DirectionalMover : public Mover {
public:
    bool DrawPath = false;
    float Speed = 0.0f;
    EightWayDirection MoverDirection = EightWayDirection::None;
    bool IsAngleOverride = false;
    engine::Vector3 direction;

    float speed() const override { return Speed; }
    void SetSpeed(float value) override { Speed = value; }

    // With the flag (waves, before the mover starts) the direction survives the start; the flag is
    // never cleared.
    void ChangeDirection(engine::Vector3 newDirection, bool isAngleOverride);

    void Start() override;
    engine::Vector2 GetMoveDirection() override { return moveDirection; }

private:
    engine::Vector2 moveDirection;
};

}  // namespace Corvane
