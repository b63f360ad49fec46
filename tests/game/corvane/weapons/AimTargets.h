#pragma once

#include <engine/core/Vector3.h>

class TargetIconControl;

namespace Corvane {
class Agent;
}

// Enemies for the aiming tests, built where the enemy's class can be seen: the particle guns' headers and
// the enemy's cannot share one file.
namespace AimTargets {
// An enemy at `at` whose target icons are `icons` (may be none).
Corvane::Agent* MakeEnemy(engine::Vector3 at, TargetIconControl* icons);
// Raises the hub's new-target event for the player's side with that drone kind.
void AnnounceNewTarget(Corvane::Agent* enemy, int droneType);
void AnnounceTargetLost(int droneType);
}  // namespace AimTargets
