/*
 * Steers the player's ship for the autopilot through a stored goal and a state number. MoveShipTo
 * sets the goal, getMoveDirection turns it into a direction from the ship's current position, and
 * ContinueAutopilot ends the move by going to patrol or off.
 */
#include "ship/AutopilotManager.h"

#include <engine/core/Transform.h>

#include "ship/PlayerManager.h"

// Zero also stands for a missing player object, so callers need no check of their own. A ship at
// (0, 0) with its goal at (3, 4) gets (0.6, 0.8).
engine::Vector2 AutopilotManager::getMoveDirection() const {
    if (!goal) return engine::Vector2::zero;
    PlayerManager* players = PlayerManager::Instance();
    if (!players || !players->PlayerObject) return engine::Vector2::zero;
    const engine::Vector3 p = players->PlayerObject->transform().position();
    // Vectors too short to have a direction normalise to zero: the goal is reached.
    return (*goal - engine::Vector2{p.x, p.y}).normalized();
}

void AutopilotManager::TeleportShipTo(engine::Vector2 point) {
    PlayerManager* players = PlayerManager::Instance();
    if (!players || !players->PlayerObject) return;
    engine::Transform& t = players->PlayerObject->transform();
    t.SetPosition({point.x, point.y, t.position().z});
}

void AutopilotManager::MoveShipTo(engine::Vector2 point, float speedFactor) {
    goal = point;
    targetSpeedFactor = speedFactor;
    if (!IsActive) IsActive = true;
    autopilotState_ = MoveToPointState;
}

void AutopilotManager::ContinueAutopilot() {
    if (userSwitchedOn) {
        IsActive = true;
        autopilotState_ = PatrolState;
    } else {
        IsActive = false;
        // Dropping the goal makes getMoveDirection return zero from here on.
        goal.reset();
        autopilotState_ = OffState;
    }
}

void AutopilotManager::HideAutopilotButton() {
    if (engine::CanvasGroup* group = autopilotButtonGroup.get()) {
        group->interactable = false;
        group->alpha = 0.2f;
    }
}

void AutopilotManager::UnhideAutopilotButton() {
    if (engine::CanvasGroup* group = autopilotButtonGroup.get()) {
        group->interactable = true;
        group->alpha = 1.0f;
    }
}

void AutopilotManager::EnableAutoPilot(bool force) {
    if (force) IsActive = true;
}
