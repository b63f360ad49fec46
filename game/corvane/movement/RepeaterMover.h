#pragma once

#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>
#include <engine/physics/Rigidbody2D.h>

#include "corvane/agents/AgentEvents.h"
#include "corvane/helpers/Directions.h"
#include "corvane/movement/Mover.h"

namespace Corvane {

// Flies a straight line and jumps back to its start after a set distance: the engine of a seamless
// scrolling background.
class RepeaterMover : public Mover {
public:
    float Speed = 0.0f;
    float RepeatDistance = 0.0f;
    EightWayDirection MoverDirection = EightWayDirection::None;
    bool UseRotation = false;
    engine::Vector3 direction;
    AgentEventHandler OnRepeat;  // no payload

    void SubscribeOnRepeat(const AgentEventListener& l) { l.AddTo(OnRepeat); }
    void UnsubscribeOnRepeat(const AgentEventListener& l) { l.RemoveFrom(OnRepeat); }

    float speed() const override { return Speed; }
    void SetSpeed(float value) override { Speed = value; }
    // The travelled distance since the last jump back.
    float Distance() const { return distance_; }
    void ChangeDirection(engine::Vector3 newDirection) { moveDirection = {newDirection.x, newDirection.y}; }

    void Start() override;
    engine::Vector2 GetMoveDirection() override { return moveDirection; }
    void LateUpdate() override;

private:
    engine::Vector2 moveDirection;
    engine::Vector3 startPosition;
    float distance_ = 0.0f;
};

}  // namespace Corvane
