/*
 * Declares a purely abstract view of a mover, so that readers can poll its motion or subscribe to
 * changes of its moving state without depending on Mover.
 */
#pragma once

#include <engine/core/Vector2.h>

#include "corvane/agents/AgentEvents.h"
#include "corvane/helpers/Directions.h"

namespace Corvane {

// What every mover offers to the components that read movement (sprites, trackers, enemies lining up).
class IMover {
public:
    virtual ~IMover() = default;
    virtual void SubscribeOnMovingChange(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnMovingChange(const AgentEventListener& listener) = 0;
    virtual float speed() const = 0;
    virtual void SetSpeed(float value) = 0;
    virtual engine::Vector2 Direction() const = 0;
    virtual float DeltaDistance() const = 0;
    virtual MovingState MoveState() const = 0;
    // Mover::Update sets this every frame from the velocity, so a state set from outside lasts
    // only until the next update.
    virtual void SetMoveState(MovingState state) = 0;
    virtual FourWayDirection BasicDirection() const = 0;
    virtual EightWayDirection AdvanceDirection() const = 0;
    virtual HorizontalDirection SideToSideDirection() const = 0;
    virtual VerticalDirection UpAndDownDirection() const = 0;
};

}  // namespace Corvane
