#pragma once

#include <engine/core/Rect.h>

#include "corvane/movement/Mover.h"

namespace Corvane {

// The player's ship mover: it follows the touch input (the world offset from the ship to the finger, so
// the ship closes in fast and slows as it arrives), or the autopilot's direction, and keeps the ship
// inside its boundary after all movement of the frame.
class PlayerMover : public Mover {
public:
    float Speed = 5.0f;  // the active ship's manoeuvrability is copied in when the ship is applied
    bool DisableBoundry = false;
    engine::Rect Boundary;  // the player manager copies its game field in when the player is created
    bool DrawBoundary = false;

    float speed() const override { return Speed; }
    void SetSpeed(float value) override { Speed = value; }
    bool PlayerMovementBlocked() const { return playerMovementBlocked_; }
    void SetPlayerMovementBlocked(bool blocked) { playerMovementBlocked_ = blocked; }

    engine::Vector2 GetMoveDirection() override;
    void Start() override;
    void LateUpdate() override;

private:
    bool touchStartedOnUI = false;
    bool playerMovementBlocked_ = false;
};

}  // namespace Corvane
