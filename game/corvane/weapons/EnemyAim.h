#pragma once

#include "foundation/EventManager.h"

class TargetIconControl;

namespace Corvane {

class Agent;

// What a gun needs to know about the enemy a targeting event names, kept apart from the gun so that the
// particle guns need not see the enemy's whole class.
namespace EnemyAim {
// The event's enemy as an agent; none when the event names none.
Agent* TargetOf(const EventManager::EnemyTargetEventArgs& e);
// The target icons of an enemy agent; none for another agent or an enemy without icons.
TargetIconControl* IconsOf(const Agent* target);
}  // namespace EnemyAim

}  // namespace Corvane
