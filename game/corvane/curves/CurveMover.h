#pragma once

#include <optional>

#include <engine/core/Object.h>
#include <engine/core/Vector2.h>
#include <engine/physics/Rigidbody2D.h>

#include "corvane/curves/CurveWalker.h"
#include "corvane/movement/Mover.h"
#include "corvane/rotation/RotationEditor.h"

namespace Corvane {

class Enemy;

// Flies an enemy along a sampled path by integrating the walker's direction, forwards and, when it
// loops, back again. It never places the object on the path: the wave starts it at the first point.
class CurveMover : public Mover, public RotationEditor {
public:
    bool DrawLine = true;
    bool DrawPoints = false;
    float Speed = 0.0f;
    bool Loop = false;
    bool FollowPath = false;  // turn the artwork onto the flight direction

    float speed() const override { return Speed; }
    void SetSpeed(float value) override { Speed = value; }
    CurveWalker* SamplerManger() { return walker_ ? &*walker_ : nullptr; }
    void SetSamplerManger(std::optional<CurveWalker> walker) { walker_ = std::move(walker); }
    bool Forward() const { return forward; }

    void Start() override;
    engine::Vector2 GetMoveDirection() override;
    void LateUpdate() override;
    float EditRotation(float angle) override;

private:
    engine::Ref<Enemy> enemy;
    std::optional<CurveWalker> walker_;
    bool forward = true;
};

}  // namespace Corvane
