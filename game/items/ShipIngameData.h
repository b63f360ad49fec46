#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <engine/assets/Json.h>
#include <engine/core/Vector3.h>

#include "items/ShipType.h"

namespace Corvane {
class Player;
}
class ShipStatsSO;

// The record of one of the player's ships: identity, experience and evolution, current health, and the
// stats derived from its stats asset, items, skill tree and buffs. ShipManager owns one per ship type;
// a published wingman carries one too. Only the identity, progress, health and totals are saved; the
// derived stats are rebuilt by the ship recalculation and read zero after loading until then.
class ShipIngameData {
public:
    // The summed bonuses of the ship's items, skill tree and buffs. "increased"/"reduced" values are
    // percent (factors (100 + x) / 100 and (100 - x) / 100), "added" values flat amounts, crit damage
    // values points added to a crit multiplier.
    struct GlobalModTotals {
        int increasedDamage = 0;
        int increasedExplosiveDamage = 0;
        int increasedPlasmaDamage = 0;
        int increasedLightningDamage = 0;
        int increasedDroneDamage = 0;
        int increasedMissileDamage = 0;
        int increasedProjectileDamage = 0;
        int increasedBullettimeDuration = 0;
        int increasedOverloadDuration = 0;
        int increasedInvulerabilityDuration = 0;
        int addedStructure = 0;
        int addedReactor = 0;
        int addedComputation = 0;
        int increasedHealth = 0;
        int increasedShield = 0;
        int addedHealth = 0;
        int addedShield = 0;
        float addedHealthRegen = 0.0f;
        float addedShieldRegen = 0.0f;
        float regenPercentOfHealth = 0.0f;
        int increasedHealthRegen = 0;
        int increasedShieldRegen = 0;
        float reducedShieldRegenDelay = 0.0f;    // nothing feeds it
        float increasedShieldRadiusSize = 0.0f;  // nothing feeds it
        int addedManeuverability = 0;
        int addedSpeed = 0;
        int reducedSpeed = 0;
        int increasedCritChance = 0;
        int increasedCritDamage = 0;
        int increasedDroneCritChance = 0;
        int increasedDroneCritDamage = 0;
        int increasedMissileCritChance = 0;
        int increasedMissileCritDamage = 0;
        int increasedProjectileCritChance = 0;
        int increasedProjectileCritDamage = 0;
        int addedExplosiveResistance = 0;
        int addedPlasmaResistance = 0;
        int addedLightningResistance = 0;
        int addedAllResistances = 0;
        int increasedDroneProjectileSpeed = 0;
        int reducedDroneProjectileSpread = 0;
        int reducedWeaponProjectileSpread = 0;
        int increasedProjectileWeaponeFirerate = 0;
        int increasedMissileFirerate = 0;
        int increasedDroneFirerate = 0;
        int increasedMissileSpeed = 0;
        int increasedMissileTurnSpeed = 0;
        int addedMissileHP = 0;
        int increasedWeaponProjectileSpeed = 0;
        int increasedProjectileSpeed = 0;
        int increasedFirerate = 0;
        int addedDroneSpeed = 0;
        int increasedProjectileWeaponCritChance = 0;
        int increasedProjectileWeaponCritDamage = 0;
        int increasedWeaponProjectileDamage = 0;
        int increasedGoldCollected = 0;
        int increasedXPCollected = 0;  // nothing feeds it
        bool AutopilotAbilityUnlocked = false;
        bool SlowTimeAbilityUnlocked = false;
        bool ImmunityAbilityUnlocked = false;
        bool OverloadAbilityUnlocked = false;
        bool ModifyWeaponsUnlocked = false;
        bool ModifyDronesUnlocked = false;
        bool ModifyShieldsUnlocked = false;
    };

    // Saved.
    ShipType shipType = ShipType::Ship0;
    std::string shipAlias;
    bool currentlyActive = false;
    std::int64_t totalExperience = 0;
    std::int64_t currentLevelExperience = 0;
    std::int64_t currentLevelExperienceRequirement = 0;
    std::int64_t storedExperience = 0;  // held back for later crediting
    bool readyForLevelUp = false;
    bool hasSkillpointAvailable = false;
    int level = 0;
    int starRating = 0;  // 0 not unlocked, 1 unlocked, +1 per evolution
    int piecesRequired = 0;
    int piecesOwned = 0;
    float currHP = 0.0f;
    std::vector<engine::Vector3> CustomDronePositions;  // kept in the format; nothing uses it
    int combinedDPS = 0;
    int defenseRating = 0;

    // Derived by the ship recalculation; never saved.
    int weaponSlots = 0;
    int droneSlots = 0;
    int shieldSlots = 0;
    int upgradeSlots = 0;
    int magnetRadius = 0;
    int power = 0;
    float maxHP = 0.0f;
    float healthRegen = 0.0f;
    float healthDegen = 0.0f;
    float maneuverability = 0.0f;  // on-screen movement speed; the player mover's Speed
    float speed = 0.0f;            // flight speed
    int itemRarityBonus = 0;
    int goldDropBonus = 0;
    int reactor = 0;
    int usedReactor = 0;
    int structure = 0;
    int usedStructure = 0;
    int computation = 0;
    int usedComputation = 0;
    int explosiveResistance = 0;
    int plasmaResistance = 0;
    int lightningResistance = 0;

    // Saved; replaced by a new record at every recalculation.
    GlobalModTotals globalModTotals;

    // The ship type's base stats asset; none (logged) without a roster or an asset of the type.
    const ShipStatsSO* GetShipStats() const;
    // The player's mover takes the ship's manoeuvrability as its speed.
    void ApplyManeuverability(Corvane::Player& player) const;
    // Makes this ship the one the player flies: the player's mover takes its manoeuvrability, then the
    // active ship is recalculated and the switch announced. Re-equipping the ship's weapons, drones and
    // shields and resetting the active slots belong to the equipment inventories, which do not exist yet.
    void ApplyToPlayer() const;
    // The summed damage per second of the weapons and drones equipped on this ship, each truncated; stored
    // in combinedDPS.
    int CalcCombinedDPS();
    // (maxHP + the truncated hit points of the shields equipped on this ship) x (100 + the three
    // resistances) / 100 in single precision, truncated; stored in defenseRating.
    int CalcDefenseRating();
    // combinedDPS + defenseRating, both recomputed; stored in power.
    int CalcPower();
    // Heals in full and tells the health displays, even when already at full health.
    void RestoreFullHealth();
    bool IsEvolveReady() const { return piecesOwned >= piecesRequired; }
    bool IsUnlockReady() const { return starRating == 0 && piecesOwned >= piecesRequired; }

    // A record from a save game or another player's document names a known ship type, or is refused.
    engine::JsonResult OnAfterDeserialize() const;
};

ENGINE_SERIALIZE(ShipIngameData::GlobalModTotals, increasedDamage, increasedExplosiveDamage,
                 increasedPlasmaDamage, increasedLightningDamage, increasedDroneDamage,
                 increasedMissileDamage, increasedProjectileDamage, increasedBullettimeDuration,
                 increasedOverloadDuration, increasedInvulerabilityDuration, addedStructure, addedReactor,
                 addedComputation, increasedHealth, increasedShield, addedHealth, addedShield,
                 addedHealthRegen, addedShieldRegen, regenPercentOfHealth, increasedHealthRegen,
                 increasedShieldRegen, reducedShieldRegenDelay, increasedShieldRadiusSize,
                 addedManeuverability, addedSpeed, reducedSpeed, increasedCritChance, increasedCritDamage,
                 increasedDroneCritChance, increasedDroneCritDamage, increasedMissileCritChance,
                 increasedMissileCritDamage, increasedProjectileCritChance, increasedProjectileCritDamage,
                 addedExplosiveResistance, addedPlasmaResistance, addedLightningResistance,
                 addedAllResistances, increasedDroneProjectileSpeed, reducedDroneProjectileSpread,
                 reducedWeaponProjectileSpread, increasedProjectileWeaponeFirerate, increasedMissileFirerate,
                 increasedDroneFirerate, increasedMissileSpeed, increasedMissileTurnSpeed, addedMissileHP,
                 increasedWeaponProjectileSpeed, increasedProjectileSpeed, increasedFirerate, addedDroneSpeed,
                 increasedProjectileWeaponCritChance, increasedProjectileWeaponCritDamage,
                 increasedWeaponProjectileDamage, increasedGoldCollected, increasedXPCollected,
                 AutopilotAbilityUnlocked, SlowTimeAbilityUnlocked, ImmunityAbilityUnlocked,
                 OverloadAbilityUnlocked, ModifyWeaponsUnlocked, ModifyDronesUnlocked, ModifyShieldsUnlocked)

ENGINE_SERIALIZE(ShipIngameData, shipType, shipAlias, currentlyActive, totalExperience,
                 currentLevelExperience, currentLevelExperienceRequirement, storedExperience, readyForLevelUp,
                 hasSkillpointAvailable, level, starRating, piecesRequired, piecesOwned, currHP,
                 CustomDronePositions, combinedDPS, defenseRating, globalModTotals)
