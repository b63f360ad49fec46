/*
 * Adjusts a weapon's stage numbers in place through the enemy progression data and records in the
 * caller's flag that it is done.
 */
#include "corvane/weapons/EnemyStageScaling.h"

#include <engine/core/Transform.h>

#include "corvane/weapons/NormalWeapon.h"
#include "data/BalanceValueManager.h"
#include "data/EnemyProgression.h"

namespace Corvane {

void ScaleEnemyStageOnce(NormalWeapon& weapon, WeaponStageData& stage, bool& alreadyScaled) {
    if (alreadyScaled) return;
    engine::Transform* parent = weapon.transform().parent();
    engine::Transform* enemy = parent ? parent->parent() : nullptr;
    // This return and the next leave the flag unset, so a later call can still scale the stage.
    if (!enemy) return;
    const EnemyProgression* progression =
        BalanceValueManager::RequireEnemyProgression("enemy weapon scaling");
    if (!progression) return;
    progression->AdjustWeaponStageData(stage, enemy->gameObject());
    alreadyScaled = true;
}

}  // namespace Corvane
