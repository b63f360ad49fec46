/*
 * Turns a missile a little towards its target each frame and keeps the sprite's angle in step with
 * the flight. Start registers with the RotationManager and makes sure there is a tracker; after
 * that GetMoveDirection blends the heading and stores FollowAngle, which EditRotation hands to the
 * rotation side.
 */
#include "corvane/movement/MissileMover.h"

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/core/Time.h>

#include "corvane/helpers/Math2D.h"
#include "corvane/rotation/RotationManager.h"
#include "corvane/tracking/Tracker.h"

namespace Corvane {

namespace {
// Flight angles count from +x; the launch angle counts from up.
constexpr float kUpOffset = 90.0f;
constexpr float kTinyLength = 0.00001f;

engine::Vector2 RandomHeading() {
    return Math2D::AngleToVector2(static_cast<float>(engine::Random::Range(0, 360)));
}
}  // namespace

void MissileMover::Start() {
    RotationManager* rotation = GetComponent<RotationManager>();
    if (!rotation) rotation = gameObject().AddComponent<RotationManager>();
    rotation->Subscribe(this, RotationAxis::Z);

    EnsureTracker();
    rotation->SetFaceAngleToTarget(*tracker_);
    startFaceAngle = rotation->FacingAngle();
    // The authored FollowAngle serves as an offset to the starting face angle, and only until the
    // first GetMoveDirection overwrites it with the flight angle.
    FollowAngle = startFaceAngle + FollowAngle;

    flightDirection =
        randomDirection ? RandomHeading() : Math2D::AngleToVector2(static_cast<float>(FireAngle) + kUpOffset);
}

Tracker* MissileMover::EnsureTracker() {
    if (!tracker_) {
        Tracker* created = gameObject().AddComponent<Tracker>();
        created->InputTarget = Target;
        created->SetTarget(targetOption);
        tracker_ = created;
    }
    return tracker_.get();
}

engine::Vector2 MissileMover::DesiredDirection() const {
    const Tracker* t = tracker_.get();
    if (t && t->CurrentTarget()) return t->Direction();
    // Without a target the wandering missile picks a new heading every frame.
    return randomDirection ? RandomHeading()
                           : Math2D::AngleToVector2(static_cast<float>(FireAngle) + kUpOffset);
}

engine::Vector2 MissileMover::GetMoveDirection() {
    const float dt = engine::Time::deltaTime();
    // Mover::Update reads speed() after this call, so the gain already counts in the same frame.
    Speed += missileAcceleration * dt;
    // With TurnSpeed 50 and a 0.02 s frame, t is 50 * 0.04 * 0.02 = 0.04, so 4% of the gap closes.
    // The upper clamp keeps a long frame from turning past the target.
    const float t = std::clamp(TurnSpeed * TurnFactor * dt, 0.0f, 1.0f);
    const engine::Vector2 desired = DesiredDirection();
    engine::Vector2 blended = flightDirection + (desired - flightDirection) * t;
    const float length = blended.magnitude();
    // Opposite headings cancel out at t = 0.5; the zero guard avoids dividing by that tiny length,
    // and the next blend starts from zero towards the desired heading.
    flightDirection = length > kTinyLength ? blended / length : engine::Vector2::zero;
    FollowAngle = Math2D::VectorAngle(flightDirection);
    return flightDirection;
}

float MissileMover::EditRotation(float /*angle*/) {
    return FollowAngle;
}

}  // namespace Corvane
