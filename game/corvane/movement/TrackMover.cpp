#include "corvane/movement/TrackMover.h"

#include "corvane/agents/Agent.h"
#include "corvane/helpers/Math2D.h"
#include "corvane/movement/LevelContext.h"
#include "corvane/rotation/RotationManager.h"
#include "corvane/tracking/TrackerDetector.h"
#include "foundation/SceneObjectHelper.h"

namespace Corvane {

using engine::Vector2;

void TrackMover::Start() {
    mode = TrackMoveMode::Normal;
    if (!tracker_) tracker_ = gameObject().AddComponent<TrackerDetector>();
    tracker_->SetDetectRadius(DetectRadius);
    tracker_->SetTarget(targetOption);
    tracker_->InputTarget = Target;
    auto* manager = SceneObjectHelper::GetOrAddComponent<RotationManager>(gameObject());
    // Facing first: a z editor starts from the facing angle, so the artwork keeps its start rotation
    // until the mover has something to turn to.
    manager->SetFaceAngleToTarget(*tracker_);
    manager->Subscribe(this, RotationAxis::Z);
}

Vector2 TrackMover::GetMoveDirection() {
    const TrackingState state = tracker_ ? tracker_->GetTrackingState() : TrackingState::None;
    if (state == TrackingState::InRange) {
        mode = TrackMoveMode::Tracking;
        return tracker_->Direction();
    }
    if (state == TrackingState::Reached) return Vector2::zero;
    mode = TrackMoveMode::Normal;
    switch (CurrentLevelView()) {
        case LevelView::Vertical:
            return {0, -1};
        case LevelView::Horizontal:
            return {-1, 0};
    }
    return Vector2::zero;
}

void TrackMover::LateUpdate() {
    if (mode == TrackMoveMode::Tracking && tracker_) {
        // A radius of 0 has no inside to ease across: the end speed applies at once.
        const float closeness = DetectRadius > 0.0f ? 1.0f - tracker_->Distance() / DetectRadius : 1.0f;
        SetSpeed(Math2D::EaseIn(StartSpeed, EndSpeed, closeness));
    } else {
        SetSpeed(NormalSpeed);
    }
}

float TrackMover::EditRotation(float angle) {
    if (mode == TrackMoveMode::Tracking && TargetLock && tracker_)
        return Math2D::VectorAngle(tracker_->Direction());
    return angle;
}

}  // namespace Corvane
