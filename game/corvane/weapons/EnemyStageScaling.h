#pragma once

#include "corvane/weapons/WeaponStageData.h"

namespace Corvane {

class NormalWeapon;

// Scales an enemy weapon's stage to the enemy level when the weapon sits two levels below its enemy (the
// enemy, its weapon parent, the weapon). A weapon scales its stage once: `alreadyScaled` is part of the
// weapon's state, so a copy made from a scaled weapon (the duplicator's) carries the scaled numbers and
// the flag, and does not scale them again.
void ScaleEnemyStageOnce(NormalWeapon& weapon, WeaponStageData& stage, bool& alreadyScaled);

}  // namespace Corvane
