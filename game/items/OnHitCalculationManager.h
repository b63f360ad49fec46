#pragma once

#include "corvane/weapons/WeaponStageData.h"
#include "foundation/Singleton.h"

// What a hit gives back to the shooter: the health gained on hit, for the player's ship or for the
// hired wingman. The caller picks the side by the firer: player weapons the player operation, wingman
// weapons the wingman one, enemies neither.
class OnHitCalculationManager : public Singleton<OnHitCalculationManager> {
public:
    // The gain is not capped at the maximum: a ship just below it can end up to one gain above.
    static void ApplyOnHitEffectsofWeaponPlayer(const Corvane::WeaponStageData& stage);
    // The same on the wingman's agent in the level; no event on this side.
    static void ApplyOnHitEffectsofWeaponWingman(const Corvane::WeaponStageData& stage);
};
