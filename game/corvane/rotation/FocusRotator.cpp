/*
 * Turns an object towards its tracked target at a limited rate, or back to its rest angle while
 * the tracker is searching. Start sets up the tracker and subscribes to the z axis; EditRotation
 * then does the turning and passes the angle on to an enemy on the same object.
 */
#include "corvane/rotation/FocusRotator.h"

#include <cmath>

#include <engine/core/Time.h>
#include <engine/core/Transform.h>

#include "corvane/agents/Enemy.h"
#include "corvane/helpers/Math2D.h"
#include "corvane/rotation/RotationManager.h"
#include "corvane/tracking/Tracker.h"
#include "foundation/SceneObjectHelper.h"

namespace Corvane {

void FocusRotator::Start() {
    auto* manager = SceneObjectHelper::GetOrAddComponent<RotationManager>(gameObject());
    if (!tracker_) tracker_ = gameObject().AddComponent<Tracker>();
    tracker_->SetTarget(targetOption);
    tracker_->InputTarget = Target;
    manager->SetFaceAngleToTarget(*tracker_);
    manager->Subscribe(this, RotationAxis::Z);
    restAngle = manager->FacingAngle() + transform().eulerAngles().z;
    enemy = GetComponent<Enemy>();
}

float FocusRotator::EditRotation(float angle) {
    const float dt = engine::Time::deltaTime();
    // Counts down here, so until it runs out the angle passes through unchanged.
    activiationDelay -= dt;
    if (activiationDelay <= 0.0f && tracker_) {
        const float goal = tracker_->GetTrackingState() == TrackingState::Searching
                               ? restAngle
                               : Math2D::VectorAngle(tracker_->Direction());
        // From 350 to a goal of 10 the raw difference is 340, which wraps to -20: the angle grows
        // through 360 instead of turning back 340 degrees.
        float diff = angle - goal;
        // The short way round.
        if (diff > 180.0f) diff -= 360.0f;
        if (diff < -180.0f) diff += 360.0f;
        // Within one degree it rests, which damps trembling around the goal.
        if (std::fabs(diff) > 1.0f) {
            if (diff > 0.0f) {
                angle -= RotationSpeed * dt;
            } else {
                angle += RotationSpeed * dt;
            }
        }
    }
    // Updated during the delay too, so the aim keeps to the artwork.
    if (Enemy* e = enemy.get()) e->aimDirectionAngle = angle + 90.0f;
    return angle;
}

}  // namespace Corvane
