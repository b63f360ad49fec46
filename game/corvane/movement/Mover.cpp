/*
 * Runs the shared movement step: Update asks the subclass for a direction, derives velocity and
 * displacement from it, updates the moving state and then drives either the body or the transform.
 * The direction getters read what the last Update stored, so between updates they describe the
 * latest step.
 */
#include "corvane/movement/Mover.h"

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/physics/Rigidbody2D.h>

namespace Corvane {

namespace {
// The engine's test of a vector being zero.
constexpr float kStillSqr = 9.999999e-11f;
}  // namespace

// A subclass that overrides Awake has to call this one, or OnMovingChange is never raised.
void Mover::Awake() {
    moveState_.AddChangeHandler(this, &Mover::RaiseMovingChange);
}

void Mover::RaiseMovingChange() {
    if (OnMovingChange.empty()) return;
    const MoveStateArgs args(moveState_.Value());
    OnMovingChange.Raise(&args);
}

void Mover::Update() {
    const engine::Vector2 d = GetMoveDirection();
    direction_ = d;
    // Read after GetMoveDirection, because a subclass may change its speed there, as MissileMover
    // does.
    const float s = speed();
    velocity_ = d * s;
    displacement_ = d * s * engine::Time::deltaTime();
    // The state is set before the position changes, so a listener sees this frame's direction and
    // velocity but the old transform position.
    SetMoveState(velocity_.sqrMagnitude() < kStillSqr ? MovingState::Stopped : MovingState::Moving);
    if (engine::Rigidbody2D* body = rigidbody.get()) {
        // A body is driven by its velocity, zero included; the transform is left to the physics.
        body->SetVelocity(velocity_);
    } else if (MoveState() == MovingState::Moving) {
        engine::Vector3 p = transform().position();
        p.x += displacement_.x;
        p.y += displacement_.y;
        transform().SetPosition(p);
    }
}

engine::Vector2 Mover::GetVelocity() const {
    if (CompareTag("Mine")) {
        const auto* body = GetComponent<engine::Rigidbody2D>();
        return body ? body->velocity() * 0.5f : engine::Vector2::zero;
    }
    return velocity_;
}

// The stored direction can be non-zero while the speed is 0; the speed test makes such a mover
// report None here and in the three getters below.
FourWayDirection Mover::BasicDirection() const {
    return speed() == 0.0f ? FourWayDirection::None : Directions::ToFourWay(direction_);
}
EightWayDirection Mover::AdvanceDirection() const {
    return speed() == 0.0f ? EightWayDirection::None : Directions::ToEightWay(direction_);
}
HorizontalDirection Mover::SideToSideDirection() const {
    return speed() == 0.0f ? HorizontalDirection::None : Directions::ToHorizontal(direction_);
}
VerticalDirection Mover::UpAndDownDirection() const {
    return speed() == 0.0f ? VerticalDirection::None : Directions::ToVertical(direction_);
}

}  // namespace Corvane
