#pragma once

#include <engine/core/Object.h>
#include <engine/core/Vector2.h>
#include <engine/physics/Rigidbody2D.h>

#include "corvane/movement/Mover.h"
#include "corvane/rotation/RotationEditor.h"
#include "corvane/tracking/TrackingState.h"

namespace Corvane {

class Agent;
class TrackerDetector;

enum class TrackMoveMode { Normal = 0, Tracking = 1 };

// Drifts along the scroll until its tracker finds the target in range, then homes in, faster (or
// slower) the closer it gets, and turns its artwork onto the target when locked.
class TrackMover : public Mover, public RotationEditor {
public:
    TargetOption targetOption = TargetOption::InputTarget;
    engine::Ref<Agent> Target;
    float DetectRadius = 0.0f;
    float NormalSpeed = 0.0f;
    float StartSpeed = 0.0f;
    float EndSpeed = 0.0f;
    bool TargetLock = false;
    bool DrawGizmo = false;

    TrackerDetector* Tracker() const { return tracker_.get(); }
    void SetTracker(TrackerDetector* tracker) { tracker_ = tracker; }
    TrackMoveMode Mode() const { return mode; }

    void Start() override;
    engine::Vector2 GetMoveDirection() override;
    void LateUpdate() override;
    float EditRotation(float angle) override;

private:
    TrackMoveMode mode = TrackMoveMode::Normal;
    engine::Ref<TrackerDetector> tracker_;
};

}  // namespace Corvane
