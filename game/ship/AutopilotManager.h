#pragma once

#include <optional>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Vector2.h>
#include <engine/ui/CanvasGroup.h>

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

    // The states set by the player's death and return.
    static constexpr int OffState = 0;
    static constexpr int PatrolState = 1;
    static constexpr int MoveToPointState = 5;
    static constexpr int HiddenShipState = 6;
    // Where the hidden ship waits and the spot it returns to.
    engine::Vector2 ShipHiddenPosition{0.0f, -100.0f};
    engine::Vector2 CenterSpot{0.0f, 0.0f};
    float patrolSpeedFactor = 1.0f;
    // The user's own autopilot switch: ContinueAutopilot goes back to patrol when it is on.
    bool userSwitchedOn = false;
    float targetSpeedFactor = 1.0f;
    // The warp jump's controller object; a galaxy level switches it on.
    engine::Ref<engine::GameObject> WarpController;

    int AutopilotState() const { return autopilotState_; }
    void SetAutopilotState(int state) { autopilotState_ = state; }
    // Moves the player's object to the point, keeping its z.
    void TeleportShipTo(engine::Vector2 point);
    // Stores the target point and factor, switches the autopilot on when it is off and sets the
    // move-to-point state.
    void MoveShipTo(engine::Vector2 point, float speedFactor);
    // Back to patrol when the user had switched the autopilot on, otherwise autopilot off.
    void ContinueAutopilot();

    // The switch area of the autopilot button; the menus dim it while they are open.
    engine::Ref<engine::CanvasGroup> autopilotButtonGroup;
    // Not interactable at alpha 0.2 / interactable at full alpha.
    void HideAutopilotButton();
    void UnhideAutopilotButton();
    // Switches the autopilot on when forced; the skill that unlocks it unforced is not known here yet, so
    // an unforced call changes nothing.
    void EnableAutoPilot(bool force);
    void DisableAutoPilot() { IsActive = false; }
    // Off unless the user switched it on.
    void DisableAutoPilotFromMenu() {
        if (!userSwitchedOn) DisableAutoPilot();
    }

private:
    int autopilotState_ = OffState;
};
