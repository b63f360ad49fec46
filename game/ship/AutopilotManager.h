#pragma once

#include <optional>

#include <engine/core/Vector2.h>

#include "foundation/Singleton.h"

// Interim: the autopilot as far as the player's mover needs it: whether it flies the ship, and the
// direction towards its current goal. The autopilot with its patrol and move-to states replaces this
// class in place.
class AutopilotManager : public Singleton<AutopilotManager> {
public:
    // The save game's autopilot flag.
    bool IsActive = false;
    // The point the autopilot flies to; none when its state has no movement.
    std::optional<engine::Vector2> goal;

    // A unit vector from the player's ship towards the goal; zero at the goal or without one.
    engine::Vector2 getMoveDirection() const;
};
