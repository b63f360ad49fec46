#pragma once

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>

#include "corvane/agents/Agent.h"
#include "corvane/agents/AgentEvents.h"
#include "corvane/helpers/ObservableEnumValue.h"
#include "corvane/tracking/TrackingState.h"

namespace Corvane {

// Follows one target and tells its owner where it is: distance, unit direction and a tracking state
// (searching, tracking, reached). Missiles steer by it; the target comes from the owner's option.
class Tracker : public engine::Component {
public:
    // The drone kind of a target tracker's drone; none.
    static constexpr int NoDroneType = 9999;

    AgentEventHandler OnStateChange;  // payload: TrackingStateArgs
    float EngangeDistance = 0.0f;
    int DroneType = NoDroneType;
    engine::Ref<Agent> InputTarget;
    engine::Vector3 InputPosition;
    float TargetReachedThreshold = 0.0f;

    void SubscribeOnStateChange(const AgentEventListener& l) { l.AddTo(OnStateChange); }
    void UnsubscribeOnStateChange(const AgentEventListener& l) { l.RemoveFrom(OnStateChange); }

    TargetOption Target() const { return target_.Value(); }
    // A change of option chooses the target anew.
    void SetTarget(TargetOption option) { target_.SetValue(option); }
    TrackingState GetTrackingState() const { return state_.Value(); }
    Agent* CurrentTarget() const { return currentTarget_.get(); }
    float Distance() const { return distance_; }
    engine::Vector2 Direction() const { return direction_; }
    // The point followed at the last direction update.
    const engine::Vector3& TargetPoint() const { return targetPoint_; }

    // Sets CurrentTarget by the target option.
    virtual void ChooseTarget();

    void Awake() override;
    void Update() override;

protected:
    void SetState(TrackingState state) { state_.SetValue(state); }
    void UpdateDirection();
    // The base per-frame step, shared with the detector.
    void TrackStep();

    engine::Ref<Agent> currentTarget_;

private:
    void RaiseStateChange();

    ObservableEnumValue<TrackingState> state_;
    ObservableEnumValue<TargetOption> target_;
    engine::Vector2 offset_;
    engine::Vector3 targetPoint_;
    float distance_ = 0.0f;
    engine::Vector2 direction_;
};

}  // namespace Corvane
