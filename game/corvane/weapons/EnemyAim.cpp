/*
 * Reads the enemy agent out of a targeting event and finds the target icons it carries.
 */
#include "corvane/weapons/EnemyAim.h"

#include "corvane/agents/Enemy.h"

namespace Corvane::EnemyAim {

Agent* TargetOf(const EventManager::EnemyTargetEventArgs& e) {
    return e.Target.get();
}

TargetIconControl* IconsOf(const Agent* target) {
    // A null target also fails the cast and gives no icons.
    const auto* enemy = dynamic_cast<const Enemy*>(target);
    return enemy ? enemy->targetIconControl.get() : nullptr;
}

}  // namespace Corvane::EnemyAim
