#pragma once

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Vector2.h>
#include <engine/physics/Rigidbody2D.h>

#include "corvane/agents/AgentEvents.h"
#include "corvane/helpers/ObservableEnumValue.h"
#include "corvane/movement/IMover.h"

namespace Corvane {

// Base of every mover in a level (the player's ship, enemies, pick-ups, missiles, background layers).
// It owns the per-frame movement step, in the ordinary frame update and never in the physics step; a
// subclass decides only the direction of the frame (GetMoveDirection) and the speed.
class Mover : public engine::Component, public virtual IMover {
public:
    AgentEventHandler OnMovingChange;  // payload: MoveStateArgs

    void SubscribeOnMovingChange(const AgentEventListener& l) override { l.AddTo(OnMovingChange); }
    void UnsubscribeOnMovingChange(const AgentEventListener& l) override { l.RemoveFrom(OnMovingChange); }
    float speed() const override { return speed_; }
    void SetSpeed(float value) override { speed_ = value; }
    engine::Vector2 Direction() const override { return direction_; }
    float DeltaDistance() const override { return displacement_.magnitude(); }
    float DeltaDistanceY() const { return displacement_.y; }
    MovingState MoveState() const override { return moveState_.Value(); }
    void SetMoveState(MovingState state) override { moveState_.SetValue(state); }
    // Mines report half of their body's velocity.
    engine::Vector2 GetVelocity() const;
    FourWayDirection BasicDirection() const override;
    EightWayDirection AdvanceDirection() const override;
    HorizontalDirection SideToSideDirection() const override;
    VerticalDirection UpAndDownDirection() const override;

    // The direction of this frame; not normalised here.
    virtual engine::Vector2 GetMoveDirection() { return engine::Vector2::zero; }

    // The creation step: the moving state reports its changes.
    void Awake() override;
    void Update() override;

protected:
    engine::Ref<engine::Rigidbody2D> rigidbody;

private:
    void RaiseMovingChange();

    float speed_ = 0.0f;
    engine::Vector2 direction_;
    ObservableEnumValue<MovingState> moveState_;
    engine::Vector2 velocity_;
    engine::Vector2 displacement_;
};

}  // namespace Corvane
