#pragma once

#include <engine/core/Object.h>
#include <engine/core/Vector2.h>

#include <engine/physics/Rigidbody2D.h>

#include "corvane/agents/Agent.h"
#include "corvane/movement/Mover.h"
#include "corvane/rotation/RotationEditor.h"
#include "corvane/tracking/Tracker.h"
#include "corvane/tracking/TrackingState.h"

namespace Corvane {

// Flies a guided missile: it speeds up by its acceleration, bends its flight towards what its tracker
// follows by a fraction of the remaining difference each frame, and flies straight along its launch
// angle (or wanders) while there is no target. It also tells the rotation manager which way to face.
class MissileMover : public Mover, public RotationEditor {
public:
    // Steering strength: each frame closes TurnSpeed × 0.04 × frame time of the gap (at most all of it).
    static constexpr float TurnFactor = 0.04f;

    TargetOption targetOption = TargetOption::InputTarget;
    engine::Ref<Agent> Target;  // followed with the option InputTarget
    float Speed = 0.0f;         // world units per second
    float TurnSpeed = 0.0f;
    int FireAngle = 0;  // launch direction, degrees, 0 up, counter-clockwise
    float missileAcceleration = 0.0f;
    bool randomDirection = false;  // wander instead of flying along FireAngle
    float startFaceAngle = 0.0f;
    float FollowAngle = 0.0f;  // flight angle for the rotation manager, degrees from +x
    engine::Vector2 flightDirection;

    Tracker* tracker() const { return tracker_.get(); }
    void SetTracker(Tracker* t) { tracker_ = t; }
    // The tracker the missile steers by, added to the object and set to follow `targetOption` (and
    // `Target`) when there is none yet. The missile asks for it in its own start, which may run first.
    Tracker* EnsureTracker();

    float speed() const override { return Speed; }
    void SetSpeed(float value) override { Speed = value; }

    void Start() override;
    engine::Vector2 GetMoveDirection() override;
    float EditRotation(float angle) override;

private:
    engine::Vector2 DesiredDirection() const;

    engine::Ref<Tracker> tracker_;
};

}  // namespace Corvane
