#pragma once

#include <string_view>
#include <vector>

#include <engine/core/Object.h>

#include "foundation/Singleton.h"
#include "items/ShipIngameData.h"

#include "items/SkilltreeCalculator.h"

// The accumulators in declaration order: the operation that appends to each, its list, the value it takes
// and the value it stores.
#define SHIP_STAT_ACCUMULATORS(X)                                                                            \
    X(AddExplosiveResiBonus, explosiveResiBonuses_, int, int)                                                \
    X(AddPlasmaResiBonus, plasmaResiBonuses_, int, int)                                                      \
    X(AddLightningResiBonus, lightningResiBonuses_, int, int)                                                \
    X(AddAllResiBonus, allResiBonuses_, int, int)                                                            \
    X(AddReactorBonus, reactorBonuses_, int, int)                                                            \
    X(AddStructureBonus, structureBonuses_, int, int)                                                        \
    X(AddComputationBonus, computationBonuses_, int, int)                                                    \
    X(AddUsedReactor, usedReactor_, int, int)                                                                \
    X(AddUsedStructure, usedStructure_, int, int)                                                            \
    X(AddUsedComputation, usedComputation_, int, int)                                                        \
    X(AddItemRarityBonus, itemRarityBonuses_, int, int)                                                      \
    X(AddGoldCollectionBonus, goldCollectionBonuses_, int, int)                                              \
    X(AddShieldRegenBonus, shieldRegenBonuses_, int, float)                                                  \
    X(AddHealthRegenBonus, healthRegenBonuses_, int, float)                                                  \
    X(AddRegenPercentOfHealthBonus, regenPercentOfHealthBonuses_, int, float)                                \
    X(AddHealthDegenBonus, healthDegenBonuses_, float, float)                                                \
    X(AddIncreasedDamageBonus, increasedDamage_, int, int)                                                   \
    X(AddIncreasedExplosiveDamageBonus, increasedExplosiveDamage_, int, int)                                 \
    X(AddIncreasedPlasmaDamageBonus, increasedPlasmaDamage_, int, int)                                       \
    X(AddIncreasedLightningDamageBonus, increasedLightningDamage_, int, int)                                 \
    X(AddIncreasedDroneDamageBonus, increasedDroneDamage_, int, int)                                         \
    X(AddIncreasedMissileDamageBonus, increasedMissileDamage_, int, int)                                     \
    X(AddIncreasedProjectileDamageBonus, increasedProjectileDamage_, int, int)                               \
    X(AddIncreasedBulletTimeDurationBonus, increasedBulletTimeDuration_, int, int)                           \
    X(AddIncreasedOverloadDurationBonus, increasedOverloadDuration_, int, int)                               \
    X(AddIncreasedInvulnerabilityDurationBonus, increasedInvulnerabilityDuration_, int, int)                 \
    X(AddIncreasedHealthBonus, increasedHealth_, int, int)                                                   \
    X(AddIncreasedShieldBonus, increasedShield_, int, int)                                                   \
    X(AddAddedHealthBonus, addedHealth_, int, int)                                                           \
    X(AddAddedShieldBonus, addedShield_, int, int)                                                           \
    X(AddIncreasedHealthRegenBonus, increasedHealthRegen_, int, int)                                         \
    X(AddIncreasedShieldRegenBonus, increasedShieldRegen_, int, int)                                         \
    X(AddAddedShipManouverabilityBonus, addedManeuverability_, int, int)                                     \
    X(AddReducedShipSpeedBonus, reducedSpeed_, int, int)                                                     \
    X(AddAddedShipSpeedBonus, addedSpeed_, int, int)                                                         \
    X(AddIncreasedCriticalStrikeChanceBonus, increasedCritChance_, int, int)                                 \
    X(AddIncreasedCriticalStrikeDamageBonus, increasedCritDamage_, int, int)                                 \
    X(AddIncreasedDroneCriticalStrikeChanceBonus, increasedDroneCritChance_, int, int)                       \
    X(AddIncreasedDroneCriticalStrikeDamageBonus, increasedDroneCritDamage_, int, int)                       \
    X(AddIncreasedMissileCriticalStrikeChanceBonus, increasedMissileCritChance_, int, int)                   \
    X(AddIncreasedMissileCriticalStrikeDamageBonus, increasedMissileCritDamage_, int, int)                   \
    X(AddIncreasedWeaponProjectileCriticalStrikeChanceBonus, increasedWeaponProjectileCritChance_, int, int) \
    X(AddIncreasedWeaponProjectileCriticalStrikeDamageBonus, increasedWeaponProjectileCritDamage_, int, int) \
    X(AddIncreasedDroneProjectileSpeedBonus, increasedDroneProjectileSpeed_, int, int)                       \
    X(AddReducdedWeaponProjectileSpreadBonus, reducedWeaponProjectileSpread_, int, int)                      \
    X(AddReducedDroneProjectileSpreadBonus, reducedDroneProjectileSpread_, int, int)                         \
    X(AddIncreasedProjectileWeaponFirerateBonus, increasedProjectileWeaponFirerate_, int, int)               \
    X(AddIncreasedMissileFirerateBonus, increasedMissileFirerate_, int, int)                                 \
    X(AddIncreasedDroneFirerateBonus, increasedDroneFirerate_, int, int)                                     \
    X(AddIncreasedMissileSpeedBonus, increasedMissileSpeed_, int, int)                                       \
    X(AddIncreasedMissileTurnSpeedBonus, increasedMissileTurnSpeed_, int, int)                               \
    X(AddAddedMissileHPBonus, addedMissileHP_, int, int)                                                     \
    X(AddIncreasedWeaponProjectileSpeedBonus, increasedWeaponProjectileSpeed_, int, int)                     \
    X(AddIncreasedProjectileSpeedBonus, increasedProjectileSpeed_, int, int)                                 \
    X(AddIncreasedFirerateBonus, increasedFirerate_, int, int)                                               \
    X(AddDroneSpeedBonus, droneSpeed_, int, int)                                                             \
    X(AddIncreasedProjectileCriticalStrikeChanceBonus, increasedProjectileCritChance_, int, int)             \
    X(AddIncreasedProjectileCriticalStrikeDamageBonus, increasedProjectileCritDamage_, int, int)             \
    X(AddIncreasedWeaponProjectileDamageBonus, increasedWeaponProjectileDamage_, int, int)

// The unlock flags: the operation that sets each and the flag.
#define SHIP_STAT_UNLOCKS(X)                              \
    X(AddAutopilotUnlockBonus, autopilotUnlocked_)        \
    X(AddSlowTimeUnlockBonus, slowTimeUnlocked_)          \
    X(AddImmunityUnlockBonus, immunityUnlocked_)          \
    X(AddOverloadUnlockBonus, overloadUnlocked_)          \
    X(AddModifyWeaponUnlockBonus, modifyWeaponsUnlocked_) \
    X(AddModifyDroneUnlockBonus, modifyDronesUnlocked_)   \
    X(AddModifyShieldUnlockBonus, modifyShieldsUnlocked_)

// Computes a ship's stats, accumulate-then-total: a recalculation empties every accumulator, lets every
// source append its bonuses (the skill tree of the ship's type, and the mods of the equipped items and the
// player's buffs once those exist), sums the lists in list order into a fresh GlobalModTotals, derives the
// ship's slots, capacities, resistances, health, regeneration, speed and manoeuvrability from its stats
// asset, level and star rating, and announces the result. The sources never write the ship record.
class ShipStatsCalculationManager : public Singleton<ShipStatsCalculationManager> {
public:
    static constexpr std::string_view AuthoredValuesPath = "Balance/ShipStatsCalculation";

    engine::Ref<SkilltreeCalculator> skilltreeCalculator;
    int ResistanceCap = 0;  // upper limit of each resistance

    // Reads ResistanceCap; a bad or missing file is logged and changes nothing.
    bool LoadAuthoredValues(std::string_view path = AuthoredValuesPath);

#define SHIP_STAT_DECLARE_ADD(Op, list, In, Stored) \
    void Op(In value) {                             \
        list.push_back(static_cast<Stored>(value)); \
    }
    SHIP_STAT_ACCUMULATORS(SHIP_STAT_DECLARE_ADD)
#undef SHIP_STAT_DECLARE_ADD
#define SHIP_STAT_DECLARE_UNLOCK(Op, flag) \
    void Op() {                            \
        flag = true;                       \
    }
    SHIP_STAT_UNLOCKS(SHIP_STAT_DECLARE_UNLOCK)
#undef SHIP_STAT_DECLARE_UNLOCK

    // The full recalculation of one ship; its events are raised once the record holds every new value.
    void RecalcShipStats(ShipIngameData& ship);
    // Every ship of the fleet, in the fleet's order.
    void RecalcStatsOfAllShips();
    // The attributes from the ship's current totals and the accumulators as they stand.
    void CalcAttributesForShip(ShipIngameData& ship);
    void CalcShipUpgradeSlots(ShipIngameData& ship);
    void CalcRegenValuesOfShip(ShipIngameData& ship);
    // The maximum health the ship would have at the star rating; the ship is not changed.
    int CalcStarRatingHPPreview(const ShipIngameData& ship, int starRating) const;

private:
    // Requirements and mods of every item equipped on the ship, weapons, drones, shields, in inventory order.
    void SubscribeItemModsOfShip(const ShipIngameData& ship);
    void ClearAllBonusLists();
    void TotalShipModifiers(ShipIngameData& ship);
    void CalcResistancesOfShip(ShipIngameData& ship) const;
    void CalcCapacitiesOfShip(ShipIngameData& ship, const ShipStatsSO& asset) const;
    void CalcUsedCapacitiesOfShip(ShipIngameData& ship) const;
    void CalcMaxHPOfShip(ShipIngameData& ship, const ShipStatsSO& asset) const;
    void CalcSpeedOfShip(ShipIngameData& ship, const ShipStatsSO& asset) const;
    void CalcManeuverabilityOfShip(ShipIngameData& ship, const ShipStatsSO& asset) const;
    float MaxHPAt(const ShipIngameData& ship, const ShipStatsSO& asset, int starRating) const;

#define SHIP_STAT_DECLARE_LIST(Op, list, In, Stored) std::vector<Stored> list;
    SHIP_STAT_ACCUMULATORS(SHIP_STAT_DECLARE_LIST)
#undef SHIP_STAT_DECLARE_LIST
#define SHIP_STAT_DECLARE_FLAG(Op, flag) bool flag = false;
    SHIP_STAT_UNLOCKS(SHIP_STAT_DECLARE_FLAG)
#undef SHIP_STAT_DECLARE_FLAG
};
