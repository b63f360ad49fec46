/*
 * Computes item stats in two stages. The local stage clears the shared accumulator lists, lets the
 * item's composite apply its effects, and combines the lists with the base stats of the item's
 * type. The global stage scales those local results by the mod totals of the ship that carries the
 * item, so it has to run after the local one. The accumulators are members reused for each item,
 * so one local calculation must finish before the next begins. Flags on CalculationManager mark
 * which kinds of data have changed.
 */
#include "items/ItemStatsCalculationManager.h"

#include <cmath>
#include <numeric>

#include "data/BalanceValueManager.h"
#include "data/DataManager.h"
#include "data/DroneIngameData.h"
#include "data/DroneStatsSO.h"
#include "data/ShieldIngameData.h"
#include "data/ShieldStatsSO.h"
#include "data/ShipManager.h"
#include "data/WeaponIngameData.h"
#include "data/WeaponManager.h"
#include "data/WeaponStatsSO.h"
#include "foundation/RequiredManager.h"
#include "items/CalculationManager.h"
#include "items/ItemComposite.h"
#include "ship/DroneManager.h"
#include "ship/ShieldManager.h"

namespace {

// An empty list sums to 0, so an item without such mods keeps its base value.
int Sum(const std::vector<int>& list) {
    return std::accumulate(list.begin(), list.end(), 0);
}

// Each percent bonus multiplies separately: 10 and 20 give 1.1 x 1.2.
float Product(const std::vector<int>& list) {
    // Starts at 1 so that an empty list leaves the base unchanged. A bonus of -100 makes the whole
    // product 0.
    float p = 1.0f;
    for (const int v : list) p *= 1.0f + static_cast<float>(v) / 100.0f;
    return p;
}

// ((100 + increased) / 100) x (base + added), truncated; the two sums are integers.
float IncreasedOf(int increased, int base) {
    // The caller has already put the added amount into base. With increased 25 and base 10 + 3,
    // 1.25 x 13 = 16.25 becomes 16.
    return std::trunc(static_cast<float>(100 + increased) / 100.0f * static_cast<float>(base));
}

// The element bonus of the ship's totals for the damage type.
int ElementBonus(const ShipIngameData::GlobalModTotals& t, Corvane::DamageType type) {
    // A damage type without an element gets 0, which leaves the general damage bonuses in the
    // caller's sum as they are.
    switch (type) {
        case Corvane::DamageType::Plasma:
            return t.increasedPlasmaDamage;
        case Corvane::DamageType::Lightning:
            return t.increasedLightningDamage;
        case Corvane::DamageType::Explosive:
            return t.increasedExplosiveDamage;
        default:
            return 0;
    }
}

// Callers test the result for null and then skip raising their flag; the stats they have written
// remain.
CalculationManager* Scheduler() {
    return RequireManager<CalculationManager>("CalculationManager", "ItemStatsCalculationManager");
}

float BaseCritMulti() {
    const BalanceValueManager* balance =
        RequireManager<BalanceValueManager>("BalanceValueManager", "ItemStatsCalculationManager");
    // Without the balance data the multiplier is 0, which removes the critical part from the
    // damage per second but keeps the normal hits.
    return balance ? balance->baseCritDamageMulti : 0.0f;
}

}  // namespace

void ItemStatsCalculationManager::ClearItemAccumulators() {
// ITEM_STAT_ACCUMULATORS expands this once per list; the second macro argument is not needed for
// clearing. Without the clearing, the mods of the item calculated before would count for this one
// too. The canHitMissilesBonus flag is no list, so it is reset by hand below.
#define ITEM_STAT_CLEAR(list, Op) list.clear();
    ITEM_STAT_ACCUMULATORS(ITEM_STAT_CLEAR)
#undef ITEM_STAT_CLEAR
    canHitMissilesBonus = false;
}

// Lowers the three requirements by percentages. The record type must spell its fields exactly as
// used here, which the weapon, drone and shield records do.
template <class Record>
void ItemStatsCalculationManager::CalcRequirements(Record& item, int reactor, int structure,
                                                   int computation) const {
    // This sum lowers all three requirements and is added to each one's own reduction. The integer
    // product is formed before the division, so the fraction is dropped once at the end: reactor
    // 50 with 10 general and 5 of its own gives 50 x 85 / 100 = 42.
    const int a = Sum(attributeRequirementBonuses);
    item.ReactorReq = reactor * (100 - a - Sum(reactorRequirementBonuses)) / 100;
    item.structureReq = structure * (100 - a - Sum(structureRequirementBonuses)) / 100;
    item.ComputationReq = computation * (100 - a - Sum(computationRequirementBonuses)) / 100;
}

// Rebuilds the weapon's own stats from its base type, so repeated calls do not pile up bonuses.
// The clear must come before ApplyToItemStats, which fills the lists read below. A weapon without
// a composite gets plain base values.
void ItemStatsCalculationManager::RecalcLocalWeaponData(WeaponIngameData& weapon) {
    ClearItemAccumulators();
    if (weapon.compositeRef) weapon.compositeRef->ApplyToItemStats();
    const WeaponStatsSO* s = weapon.GetWeaponStats();
    // Without base stats the weapon keeps its former values and no flag is raised.
    if (!s) return;
    weapon.damage = IncreasedOf(Sum(increasedLocalDamageBonuses), s->baseDmg + Sum(localDamageBonuses));
    // Percentages on the fire rate compound: base 2 with bonuses 10 and 20 gives 2 x 1.1 x 1.2 =
    // 2.64. Damage above adds its percentages first instead.
    weapon.fireRate = s->baseFirerate * Product(localFireRateBonuses);
    weapon.projectileSpeed =
        s->baseProjectileSpeed * Product(localProjSpeedBonuses) * SpeedAbilityProjectileSpeedModifier;
    // Missiles start from the same base speed as projectiles; what differs is the bonus list.
    weapon.missileSpeed =
        s->baseProjectileSpeed * Product(localMissileSpeedBonuses) * SpeedAbilityProjectileSpeedModifier;
    // The projectile-speed modifier, not the turn-speed one.
    weapon.missileTurnSpeed =
        s->missleTurnSpeed * Product(localMissleTurnSpeedBonuses) * SpeedAbilityProjectileSpeedModifier;
    weapon.missileHealth = s->misselHealth + Sum(localMissileHealthBonuses);
    // Spread bonuses are flat amounts and may be negative. Base 3 with -5 stops at 0.
    weapon.projectileSpread =
        std::max(0.0f, s->projectileSpread + static_cast<float>(Sum(localProjectileSpreadBonuses)));
    weapon.critChance = s->baseCritChance * Product(localCritChanceBonuses);
    // No local mod changes the critical multiplier. The ship's bonuses are added to it in
    // CalcGlobalWeaponData.
    weapon.critMulti = BaseCritMulti();
    weapon.HPGainedOnHit = Sum(localHPOnHitBonuses);
    weapon.projectileDuration = static_cast<float>(s->baseProjectileDuration);
    weapon.canHitMissiles = canHitMissilesBonus;
    // Reads the damage, fire rate, critical chance and critical multiplier set above, so it has to
    // follow them.
    CalcDamagePerSecond(weapon);
    CalcRequirements(weapon, s->ReactorReq, s->structureReq, s->ComputationReq);
    if (CalculationManager* scheduler = Scheduler()) scheduler->UpdateWeaponStatsFlag = true;
}

// Follows the same clear, apply and read order as the weapon version, then fills a different set
// of stats for attack and utility drones. The fields of the other kind are left as they were.
void ItemStatsCalculationManager::RecalcLocalDroneData(DroneIngameData& drone) {
    ClearItemAccumulators();
    if (drone.compositeRef) drone.compositeRef->ApplyToItemStats();
    const DroneStatsSO* s = drone.GetDroneStats();
    if (!s) return;
    if (!DroneStatsSO::IsUtilityDroneType(drone.baseDroneType)) {
        drone.damage = IncreasedOf(Sum(increasedLocalDamageBonuses), s->baseDamage + Sum(localDamageBonuses));
        drone.fireRate = s->baseFirerate * Product(localFireRateBonuses);
        drone.projectileSpeed =
            s->baseProjectileSpeed * Product(localProjSpeedBonuses) * SpeedAbilityProjectileSpeedModifier;
        drone.critChance = s->baseCritChance * Product(localCritChanceBonuses);
        // Not limited at 0, unlike a weapon's.
        drone.projectileSpread =
            s->baseProjectileSpread + static_cast<float>(Sum(localProjectileSpreadBonuses));
        drone.critDamage = BaseCritMulti();
        drone.droneSpeed = static_cast<float>(s->baseSpeed + Sum(droneSpeedBonuses));
        drone.projectileDuration = static_cast<float>(s->baseProjectileDuration);
        drone.canHitMissiles = canHitMissilesBonus;
        // Attack drones take the authored distance as it is; the range bonuses count for utility
        // drones alone.
        drone.engagementDistance = static_cast<float>(s->engangementDistance);
    } else {
        drone.droneSpeed = static_cast<float>(s->baseSpeed + Sum(droneSpeedBonuses));
        drone.engagementDistance = static_cast<float>(s->engangementDistance + Sum(droneUtilityRangeBonuses));
        // The starting value is a member of this manager and not part of the drone's base stats;
        // the bonuses are flat.
        drone.leadAim = baseLeadAim + static_cast<float>(Sum(droneLeadAimBonuses));
    }
    CalcRequirements(drone, s->ReactorReq, s->structureReq, s->ComputationReq);
    if (CalculationManager* scheduler = Scheduler()) scheduler->UpdateDroneStatsFlag = true;
}

// Shields have no damage, so this ends without a damage per second. The early return works as for
// weapons: old values stay and no flag is raised.
void ItemStatsCalculationManager::RecalcLocalShieldData(ShieldIngameData& shield) {
    ClearItemAccumulators();
    if (shield.compositeRef) shield.compositeRef->ApplyToItemStats();
    const ShieldStatsSO* s = shield.GetShieldStats();
    if (!s) return;
    // The flat amount is added before the percentage, so it is increased as well: 100 base, 20
    // added and 50 increased give 1.5 x 120 = 180.
    shield.Hitpoints =
        IncreasedOf(Sum(increasedLocalHitpointsBonuses), s->BaseShieldHP + Sum(addedLocalHitpointsBonuses));
    shield.HPRegen =
        IncreasedOf(Sum(increasedLocalHPRegenBonuses), s->BaseHPRegen + Sum(addedLocalHPRegenBonuses));
    // Reductions are summed, then taken off once: 10 and 15 turn a delay of 8 into 0.75 x 8 = 6.
    shield.RegenDelay =
        static_cast<float>(100 - Sum(reducedShieldRegenDelayBonuses)) / 100.0f * s->RegenDelay;
    shield.Radius = static_cast<float>(100 + Sum(increasedShieldRadiusBonuses)) / 100.0f * s->Radius;
    // The block chances and the angle size take flat bonuses, so 10 more means 10 points and not
    // 10 percent of the base.
    shield.PlasmaBlockChance = s->PlasmaBlockChance() + Sum(addedPlasmaBlockChanceBonuses);
    shield.LightningBlockChance = s->LightningBlockChance() + Sum(addedLightningBlockChanceBonuses);
    shield.ExplosiveBlockChance = s->ExplosiveBlockChance() + Sum(addedExplosiveBlockChanceBonuses);
    shield.AngleSize = s->BaseAngleSize + Sum(addedShieldAngleSizeBonuses);
    CalcRequirements(shield, s->ReactorReq, s->StructureReq, s->ComputationReq);
    if (CalculationManager* scheduler = Scheduler()) scheduler->UpdateShieldStatsFlag = true;
}

// Finds the ship totals that apply to an item, or null when the game data, the wingman or the ship
// is not there. The pointer leads into the ship's own record, so callers use it at once and do not
// keep it.
const ShipIngameData::GlobalModTotals* ItemStatsCalculationManager::GetTotalsForItem(
    ShipType playerShipType) const {
    DataManager* data = RequireManager<DataManager>("DataManager", "ItemStatsCalculationManager");
    if (!data || !data->gameData) return nullptr;
    // This switch takes precedence over the item's ship type: while it is set, any item is
    // calculated with the hired wingman's totals.
    if (UseWingamnShipData) {
        const auto& wingman = data->gameData->HiredWingman();
        return wingman ? &wingman->ShipIngameData.globalModTotals : nullptr;
    }
    // An item assigned to no ship is shown with the totals of the active ship.
    const ShipType type =
        playerShipType == ShipType::None ? data->gameData->ActiveShipType() : playerShipType;
    ShipManager* ships = RequireManager<ShipManager>("ShipManager", "ItemStatsCalculationManager");
    const ShipIngameData* ship = ships ? ships->playerShipDict.TryGetValue(type) : nullptr;
    return ship ? &ship->globalModTotals : nullptr;
}

// Writes the global stats from the local ones and leaves the local ones alone, so it can be
// repeated whenever the ship's totals change. Without totals the former global values stay.
void ItemStatsCalculationManager::CalcGlobalWeaponData(WeaponIngameData& w) {
    const ShipIngameData::GlobalModTotals* totals = GetTotalsForItem(w.playerShipType);
    if (totals) {
        const ShipIngameData::GlobalModTotals& t = *totals;
        const int e = ElementBonus(t, w.damageType);
        if (w.itemType == ItemType::ProjectileGun) {
            // The ship's percentages are added together before they multiply once, unlike the
            // compounding local ones. Damage 40 with bonuses 10, 20, 5 and an element bonus of 15
            // gives 40 x 150 / 100 = 60.
            w.globalDamage = w.damage *
                             static_cast<float>(100 + t.increasedProjectileDamage + t.increasedDamage +
                                                t.increasedWeaponProjectileDamage + e) /
                             100.0f;
            w.globalFireRate =
                w.fireRate *
                static_cast<float>(100 + t.increasedProjectileWeaponeFirerate + t.increasedFirerate) /
                100.0f * SpeedAbilityFireRateModifier;
            w.globalProjectileSpeed =
                w.projectileSpeed *
                static_cast<float>(100 + t.increasedWeaponProjectileSpeed + t.increasedProjectileSpeed) /
                100.0f * SpeedAbilityProjectileSpeedModifier;
            w.globalProjectileSpread =
                w.projectileSpread * static_cast<float>(100 - t.reducedWeaponProjectileSpread) / 100.0f;
            w.globalCritChance =
                w.critChance *
                static_cast<float>(100 + t.increasedCritChance + t.increasedProjectileCritChance +
                                   t.increasedProjectileWeaponCritChance) /
                100.0f;
            // The critical multiplier is itself a percentage, so the bonuses are added as points:
            // 150 with 20 and 10 becomes 180. The critical chance above is scaled instead.
            w.globalCritMulti =
                w.critMulti + static_cast<float>(t.increasedCritDamage + t.increasedProjectileCritDamage +
                                                 t.increasedProjectileWeaponCritDamage);
            // The ship has no bonus for these three, but they are copied so that the global set is
            // complete for a gun.
            w.globalHPGainedOnHit = w.HPGainedOnHit;
            w.globalProjectileDuration = w.projectileDuration;
            w.globalCanHitMissiles = w.canHitMissiles;
        } else if (w.itemType == ItemType::MissileLauncher) {
            // Launchers use the missile bonuses in place of the projectile ones, while the general
            // damage and element bonuses count for both kinds.
            w.globalDamage = w.damage *
                             static_cast<float>(100 + t.increasedMissileDamage + t.increasedDamage + e) /
                             100.0f;
            w.globalFireRate = w.fireRate *
                               static_cast<float>(100 + t.increasedFirerate + t.increasedMissileFirerate) /
                               100.0f * SpeedAbilityFireRateModifier;
            w.globalMissileSpeed = w.missileSpeed * static_cast<float>(100 + t.increasedMissileSpeed) /
                                   100.0f * SpeedAbilityProjectileSpeedModifier;
            w.globalMissileTurnSpeed = w.missileTurnSpeed *
                                       static_cast<float>(100 + t.increasedMissileTurnSpeed) / 100.0f *
                                       SpeedAbilityMissleTurnSpeedModifier;
            // A flat bonus, added without a percentage.
            w.globalMissileHealth = w.missileHealth + t.addedMissileHP;
            w.globalCritChance =
                w.critChance *
                static_cast<float>(100 + t.increasedCritChance + t.increasedMissileCritChance) / 100.0f;
            w.globalCritMulti =
                w.critMulti + static_cast<float>(t.increasedCritDamage + t.increasedMissileCritDamage);
            w.globalHPGainedOnHit = w.HPGainedOnHit;
            w.globalProjectileDuration = w.projectileDuration;
        }
    }
    // Runs for any item type and also without totals, from whatever the global fields hold at that
    // point.
    CalcGlobalDamagePerSecond(w);
}

void ItemStatsCalculationManager::CalcGlobalDroneData(DroneIngameData& d) {
    const ShipIngameData::GlobalModTotals* totals = GetTotalsForItem(d.playerShipType);
    if (totals) {
        const ShipIngameData::GlobalModTotals& t = *totals;
        // The branch goes by itemType, whereas RecalcLocalDroneData goes by baseDroneType. The two
        // must agree, or this reads local fields that were not filled for the drone's kind.
        if (d.itemType == ItemType::UtilityDrone) {
            d.globalDroneSpeed = d.droneSpeed + static_cast<float>(t.addedDroneSpeed);
            d.globalEngagementDistance = d.engagementDistance;
            d.globalLeadAim = d.leadAim;
        } else if (d.itemType == ItemType::AttackDrone) {
            const int e = ElementBonus(t, d.damageType);
            d.globalDamage =
                d.damage * static_cast<float>(100 + t.increasedDroneDamage + t.increasedDamage + e) / 100.0f;
            d.globalFireRate = d.fireRate *
                               static_cast<float>(100 + t.increasedFirerate + t.increasedDroneFirerate) /
                               100.0f * SpeedAbilityFireRateModifier;
            // No ability factor here: the local projectile speed already carries it from
            // RecalcLocalDroneData.
            d.globalProjectileSpeed =
                d.projectileSpeed *
                static_cast<float>(100 + t.increasedProjectileSpeed + t.increasedDroneProjectileSpeed) /
                100.0f;
            d.globalProjectileSpread =
                d.projectileSpread * static_cast<float>(100 - t.reducedDroneProjectileSpread) / 100.0f;
            d.globalCritChance =
                d.critChance * static_cast<float>(100 + t.increasedCritChance + t.increasedDroneCritChance) /
                100.0f;
            d.globalCritMulti =
                d.critDamage + static_cast<float>(t.increasedCritDamage + t.increasedDroneCritDamage);
            d.globalDroneSpeed = d.droneSpeed + static_cast<float>(t.addedDroneSpeed);
            d.globalProjectileDuration = d.projectileDuration;
            d.globalCanHitMissiles = d.canHitMissiles;
            // A drone's local damage per second is worked out here and not in
            // RecalcLocalDroneData, so it is refreshed together with the global stats.
            CalcDamagePerSecond(d);
        }
    }
    CalcGlobalDamagePerSecond(d);
}

// Needs the local shield stats to be current. Without totals it returns at once and the former
// global values stay.
void ItemStatsCalculationManager::CalcGlobalShieldData(ShieldIngameData& s) {
    const ShipIngameData::GlobalModTotals* totals = GetTotalsForItem(s.playerShipType);
    if (!totals) return;
    const ShipIngameData::GlobalModTotals& t = *totals;
    // The ship's flat shield is added before its percentage: (200 + 50) x 120 / 100 = 300. The
    // result is cut to a whole number.
    s.GlobalHitpoints = std::trunc((s.Hitpoints + static_cast<float>(t.addedShield)) *
                                   static_cast<float>(t.increasedShield + 100) / 100.0f);
    // The added regeneration is truncated on its own first, so a fraction in it never counts: 10
    // with 2.9 added and 50 percent gives 150 x 12 / 100 = 18.
    s.GlobalHPRegen = std::trunc(static_cast<float>(t.increasedShieldRegen + 100) *
                                 (s.HPRegen + std::trunc(t.addedShieldRegen)) / 100.0f);
    s.GlobalRegenDelay = s.RegenDelay * (100.0f - t.reducedShieldRegenDelay) / 100.0f;
    s.GlobalRadius = s.Radius * (t.increasedShieldRadiusSize + 100.0f) / 100.0f;
    // The angle size and block chances take no bonus from the ship and are copied as they are.
    s.GlobalAngleSize = s.AngleSize;
    s.GlobalPlasmaBlockChance = s.PlasmaBlockChance;
    s.GlobalLightningBlockChance = s.LightningBlockChance;
    s.GlobalExplosiveBlockChance = s.ExplosiveBlockChance;
}

namespace {

// Answers false while there is no game data, so the callers below raise no flag then.
bool IsActiveShipType(ShipType type) {
    const DataManager* data = DataManager::Instance();
    return data && data->gameData && data->gameData->ActiveShipType() == type;
}

}  // namespace

// Recalculates the weapons assigned to one ship type, for use after that ship's totals have
// changed. Weapons with another ship type are not touched.
void ItemStatsCalculationManager::CalcGlobalWeaponDataofShipType(ShipType shipType) {
    if (WeaponManager* weapons =
            RequireManager<WeaponManager>("WeaponManager", "ItemStatsCalculationManager")) {
        for (auto& entry : weapons->playerWeaponDict) {
            if (entry.second.playerShipType == shipType) CalcGlobalWeaponData(entry.second);
        }
    }
    // The flag concerns the ship in use, so a change to another ship ends here. It comes after the
    // loop, when the new values are already in place.
    if (!IsActiveShipType(shipType)) return;
    if (CalculationManager* scheduler = Scheduler()) scheduler->UpdateCorvaneWeaponsFlag = true;
}

void ItemStatsCalculationManager::CalcGlobalDroneDataofShipType(ShipType shipType) {
    if (DroneManager* drones = RequireManager<DroneManager>("DroneManager", "ItemStatsCalculationManager")) {
        for (auto& entry : drones->playerDroneDict) {
            if (entry.second.playerShipType == shipType) CalcGlobalDroneData(entry.second);
        }
    }
    if (!IsActiveShipType(shipType)) return;
    if (CalculationManager* scheduler = Scheduler()) scheduler->UpdateCorvaneDronesFlag = true;
}

void ItemStatsCalculationManager::CalcGlobalShieldDataofShipType(ShipType shipType) {
    if (ShieldManager* shields =
            RequireManager<ShieldManager>("ShieldManager", "ItemStatsCalculationManager")) {
        for (auto& entry : shields->playerShieldDict) {
            if (entry.second.playerShipType == shipType) CalcGlobalShieldData(entry.second);
        }
    }
    if (!IsActiveShipType(shipType)) return;
    if (CalculationManager* scheduler = Scheduler()) scheduler->UpdateShieldControllerFlag = true;
}

// Despite its name, this goes through each entry of the dictionary, whatever its ship type; an
// entry without a ship gets the active ship's totals. It raises no flag, so a caller that needs
// one has to set it. The drone and shield versions below behave alike.
void ItemStatsCalculationManager::CalcGlobalDataOfAllEquipedWeapons() {
    if (WeaponManager* weapons =
            RequireManager<WeaponManager>("WeaponManager", "ItemStatsCalculationManager")) {
        for (auto& entry : weapons->playerWeaponDict) CalcGlobalWeaponData(entry.second);
    }
}

void ItemStatsCalculationManager::CalcGlobalDataOfAllEquipedDrones() {
    if (DroneManager* drones = RequireManager<DroneManager>("DroneManager", "ItemStatsCalculationManager")) {
        for (auto& entry : drones->playerDroneDict) CalcGlobalDroneData(entry.second);
    }
}

void ItemStatsCalculationManager::CalcGlobalDataOfAllEquipedShields() {
    if (ShieldManager* shields =
            RequireManager<ShieldManager>("ShieldManager", "ItemStatsCalculationManager")) {
        for (auto& entry : shields->playerShieldDict) CalcGlobalShieldData(entry.second);
    }
}

// Restricted to the active ship's drones. Unlike CalcGlobalDroneDataofShipType, it leaves
// UpdateCorvaneDronesFlag alone.
void ItemStatsCalculationManager::CalcGlobalDataOfAllEquipedActiveDrones() {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->gameData) return;
    const ShipType active = data->gameData->ActiveShipType();
    if (DroneManager* drones = RequireManager<DroneManager>("DroneManager", "ItemStatsCalculationManager")) {
        for (auto& entry : drones->playerDroneDict) {
            if (entry.second.playerShipType == active) CalcGlobalDroneData(entry.second);
        }
    }
}

void ItemStatsCalculationManager::CalcDamagePerSecond(WeaponIngameData& w) {
    // Chance and multiplier are percentages, and a critical hit adds its damage to the normal hit.
    // Fire rate 2, damage 50, chance 10 and multiplier 150 give 2 x (50 + 10 x 75 / 100) = 115.
    w.damagePerSecond = w.fireRate * (w.damage + w.critChance * (w.damage * w.critMulti / 100.0f) / 100.0f);
}

void ItemStatsCalculationManager::CalcGlobalDamagePerSecond(WeaponIngameData& w) {
    // The same formula on the global fields, so it must run after they are written.
    w.globalDamagePerSecond =
        w.globalFireRate *
        (w.globalDamage + w.globalCritChance * (w.globalDamage * w.globalCritMulti / 100.0f) / 100.0f);
}

void ItemStatsCalculationManager::CalcDamagePerSecond(DroneIngameData& d) {
    // A drone keeps its local critical multiplier in critDamage; the formula is the weapon's.
    d.damagePerSecond = d.fireRate * (d.damage + d.critChance * (d.damage * d.critDamage / 100.0f) / 100.0f);
}

void ItemStatsCalculationManager::CalcGlobalDamagePerSecond(DroneIngameData& d) {
    d.globalDamagePerSecond =
        d.globalFireRate *
        (d.globalDamage + d.globalCritChance * (d.globalDamage * d.globalCritMulti / 100.0f) / 100.0f);
}
