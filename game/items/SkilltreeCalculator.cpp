/*
 * Feeds the skill tree's modifiers for one ship type into the stats manager's accumulators. The
 * ship type picks a dictionary, and every entry in it is dispatched by its numeric mod type to one
 * Add operation. Nothing is summed and no ship record is written here; that follows in
 * ShipStatsCalculationManager, which calls this between clearing its lists and totalling them.
 */
#include "items/SkilltreeCalculator.h"

#include "foundation/RequiredManager.h"
#include "items/ShipIngameData.h"
#include "items/ShipStatsCalculationManager.h"
#include "items/SkilltreeManager.h"

// Only appends, so a second call without clearing the lists in between would count every skill
// twice.
void SkilltreeCalculator::SubscribeSkilltreeModsfromShipType(const ShipIngameData& ship) {
    const SkilltreeManager* skills =
        RequireManager<SkilltreeManager>("SkilltreeManager", "SkilltreeCalculator");
    ShipStatsCalculationManager* stats =
        RequireManager<ShipStatsCalculationManager>("ShipStatsCalculationManager", "SkilltreeCalculator");
    // Both managers are needed: one supplies the entries, the other receives them. If either is
    // absent, no skill bonus is appended.
    if (!skills || !stats) return;
    // The enum value doubles as the dictionary index, so type 3 reads dictionary 3. Renumbering
    // ShipType would attach skills to the wrong ships.
    const int type = static_cast<int>(ship.shipType);
    // Ship type none (9999) and any unknown value use the last dictionary, which belongs to no ship.
    const int index =
        type >= 0 && type < SkilltreeManager::DictCount - 1 ? type : SkilltreeManager::DictCount - 1;
    // The dictionary key plays no part. Two entries of the same mod type both append, and their
    // values add up in the total.
    for (const auto& entry : skills->SkilltreeModDicts()[static_cast<size_t>(index)]) {
        ApplySkillMod(*stats, entry.second.modType, entry.second.modValue);
    }
}

// Types 44 and 45 feed the same accumulator, as do 37 and 47.
void SkilltreeCalculator::ApplySkillMod(ShipStatsCalculationManager& stats, SkillModType type, int value) {
    // The labels are the raw values of SkillModType, so the two must be changed together.
    switch (static_cast<int>(type)) {
        case 1:
            stats.AddIncreasedDamageBonus(value);
            break;
        case 2:
            stats.AddIncreasedExplosiveDamageBonus(value);
            break;
        case 3:
            stats.AddIncreasedPlasmaDamageBonus(value);
            break;
        case 4:
            stats.AddIncreasedLightningDamageBonus(value);
            break;
        case 5:
            stats.AddIncreasedDroneDamageBonus(value);
            break;
        case 6:
            stats.AddIncreasedMissileDamageBonus(value);
            break;
        case 7:
            stats.AddIncreasedProjectileDamageBonus(value);
            break;
        case 8:
            stats.AddIncreasedBulletTimeDurationBonus(value);
            break;
        case 9:
            stats.AddIncreasedOverloadDurationBonus(value);
            break;
        case 10:
            stats.AddIncreasedInvulnerabilityDurationBonus(value);
            break;
        // Types 11 to 13 run structure, computation, reactor, whereas the accumulator table lists
        // the reactor first.
        case 11:
            stats.AddStructureBonus(value);
            break;
        case 12:
            stats.AddComputationBonus(value);
            break;
        case 13:
            stats.AddReactorBonus(value);
            break;
        // Type 14 is a percentage and type 16 a flat amount. MaxHPAt adds the flat one first, so
        // type 14 also raises what type 16 gave.
        case 14:
            stats.AddIncreasedHealthBonus(value);
            break;
        case 15:
            stats.AddIncreasedShieldBonus(value);
            break;
        case 16:
            stats.AddAddedHealthBonus(value);
            break;
        case 17:
            stats.AddAddedShieldBonus(value);
            break;
        case 18:
            stats.AddShieldRegenBonus(value);
            break;
        // Flat regeneration, which type 21 then scales as a percentage: 10 here and 50 there give
        // 15, before any share from type 58.
        case 19:
            stats.AddHealthRegenBonus(value);
            break;
        case 20:
            stats.AddIncreasedShieldRegenBonus(value);
            break;
        case 21:
            stats.AddIncreasedHealthRegenBonus(value);
            break;
        case 22:
            stats.AddAddedShipManouverabilityBonus(value);
            break;
        case 23:
            stats.AddAddedShipSpeedBonus(value);
            break;
        case 24:
            stats.AddIncreasedCriticalStrikeChanceBonus(value);
            break;
        case 25:
            stats.AddIncreasedCriticalStrikeDamageBonus(value);
            break;
        case 26:
            stats.AddIncreasedDroneCriticalStrikeChanceBonus(value);
            break;
        case 27:
            stats.AddIncreasedDroneCriticalStrikeDamageBonus(value);
            break;
        case 28:
            stats.AddIncreasedMissileCriticalStrikeChanceBonus(value);
            break;
        case 29:
            stats.AddIncreasedMissileCriticalStrikeDamageBonus(value);
            break;
        // Types 30 and 31 go to the general projectile lists; 48 and 49 go to separate lists for
        // weapon projectiles, so the two pairs are totalled apart.
        case 30:
            stats.AddIncreasedProjectileCriticalStrikeChanceBonus(value);
            break;
        case 31:
            stats.AddIncreasedProjectileCriticalStrikeDamageBonus(value);
            break;
        case 32:
            stats.AddExplosiveResiBonus(value);
            break;
        case 33:
            stats.AddPlasmaResiBonus(value);
            break;
        case 34:
            stats.AddLightningResiBonus(value);
            break;
        // One entry raises all three resistances: a value of 5 adds 5 to each, before the cap.
        case 35:
            stats.AddAllResiBonus(value);
            break;
        case 36:
            stats.AddIncreasedDroneProjectileSpeedBonus(value);
            break;
        // Spread reductions are passed on as given, with no change of sign; the list name carries
        // the direction.
        case 37:
            stats.AddReducdedWeaponProjectileSpreadBonus(value);
            break;
        case 38:
            stats.AddReducedDroneProjectileSpreadBonus(value);
            break;
        case 39:
            stats.AddIncreasedProjectileWeaponFirerateBonus(value);
            break;
        case 40:
            stats.AddIncreasedMissileFirerateBonus(value);
            break;
        case 41:
            stats.AddIncreasedDroneFirerateBonus(value);
            break;
        case 42:
            stats.AddIncreasedMissileSpeedBonus(value);
            break;
        case 43:
            stats.AddIncreasedMissileTurnSpeedBonus(value);
            break;
        case 44:
            stats.AddIncreasedProjectileSpeedBonus(value);
            break;
        case 45:
            stats.AddIncreasedProjectileSpeedBonus(value);
            break;
        case 46:
            stats.AddIncreasedFirerateBonus(value);
            break;
        case 47:
            stats.AddReducdedWeaponProjectileSpreadBonus(value);
            break;
        case 48:
            stats.AddIncreasedWeaponProjectileCriticalStrikeChanceBonus(value);
            break;
        case 49:
            stats.AddIncreasedWeaponProjectileCriticalStrikeDamageBonus(value);
            break;
        case 50:
            stats.AddIncreasedWeaponProjectileDamageBonus(value);
            break;
        // Types 51 to 57 ignore the value, so an entry with value 0 unlocks as well. The flag
        // stays set until the lists are next cleared.
        case 51:
            stats.AddAutopilotUnlockBonus();
            break;
        case 52:
            stats.AddSlowTimeUnlockBonus();
            break;
        case 53:
            stats.AddImmunityUnlockBonus();
            break;
        case 54:
            stats.AddOverloadUnlockBonus();
            break;
        case 55:
            stats.AddModifyWeaponUnlockBonus();
            break;
        case 56:
            stats.AddModifyDroneUnlockBonus();
            break;
        case 57:
            stats.AddModifyShieldUnlockBonus();
            break;
        // A percentage of maximum health, not of regeneration: 2 on a ship with 500 health
        // contributes 10, which type 21 then scales.
        case 58:
            stats.AddRegenPercentOfHealthBonus(value);
            break;
        // A positive value slows the ship, since CalcSpeedOfShip subtracts this total.
        case 59:
            stats.AddReducedShipSpeedBonus(value);
            break;
        case 60:
            stats.AddAddedMissileHPBonus(value);
            break;
        // A mod type outside 1 to 60 adds nothing and is not reported, and the remaining entries
        // are still applied.
        default:
            break;
    }
}
