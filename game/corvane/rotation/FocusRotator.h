#pragma once

#include <engine/core/Component.h>
#include <engine/core/Object.h>

#include "corvane/rotation/RotationEditor.h"
#include "corvane/tracking/TrackingState.h"

namespace Corvane {

class Agent;
class Enemy;
class Tracker;

// Turns an object (a turret, an enemy's gun) towards a tracked target at a limited rate, back to its rest
// angle while nothing is found, and tells the enemy where it aims.
class FocusRotator : public engine::Component, public RotationEditor {
public:
    TargetOption targetOption = TargetOption::InputTarget;
    engine::Ref<Agent> Target;
    float RotationSpeed = 0.0f;     // degrees per second
    float activiationDelay = 0.0f;  // seconds before it starts turning; counts down

    Tracker* tracker() const { return tracker_.get(); }
    void SetTracker(Tracker* tracker) { tracker_ = tracker; }
    float RestAngle() const { return restAngle; }

    void Start() override;
    float EditRotation(float angle) override;

private:
    engine::Ref<Tracker> tracker_;
    float restAngle = 0.0f;
    engine::Ref<Enemy> enemy;
};

}  // namespace Corvane
