#pragma once

#include "corvane/agents/EnemyDamageData.h"
#include "corvane/weapons/WeaponStageData.h"
#include "foundation/Singleton.h"

// The arithmetic of one hit: the attacker's stage and the defender's resistances give the health damage.
// It is on the road of every shot (agents and shields); it keeps no state and allocates nothing.
class DamageCalculationManager : public Singleton<DamageCalculationManager> {
public:
    struct Result {
        float damage = 0.0f;  // always a whole number
        bool isCrit = false;
    };

    // Draws the crit roll from the global generator on every call, whatever the chance, so the sequence
    // of draws does not depend on the weapons' numbers. Sets the defender's isCritForPopup.
    static Result CalcDamage(const Corvane::WeaponStageData& stage, Corvane::EnemyDamageData& defender);
    // The same with the roll given: r is an integer 0 to 99.
    static Result CalcDamageWithRoll(const Corvane::WeaponStageData& stage,
                                     Corvane::EnemyDamageData& defender, int r);
};
