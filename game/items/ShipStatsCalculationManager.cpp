/*
 * Rebuilds a ship's derived stats by collecting bonuses into lists and then summing them.
 * RecalcShipStats drives the pass: it empties the lists, lets equipped items and the skill tree
 * append to them, totals them into the ship's globalModTotals, derives the attributes and raises
 * the events. The lists are members shared by all ships, so they describe one ship at a time and
 * must be cleared before the next. Most attributes are computed from the totals, but used
 * capacities and health degeneration are summed straight from the lists.
 */
#include "items/ShipStatsCalculationManager.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include <engine/assets/Json.h>
#include <engine/assets/Resources.h>
#include <engine/core/Log.h>

#include "data/ProgressionsManager.h"
#include "data/ShipManager.h"
#include "data/ShipStatsSO.h"
#include "data/WeaponManager.h"
#include "foundation/EventManager.h"
#include "foundation/RequiredManager.h"
#include "items/ItemComposite.h"
#include "items/SkilltreeCalculator.h"
#include "ship/DroneManager.h"
#include "ship/ShieldManager.h"

namespace {

// Loaded apart from the manager, so a rejected number never reaches its ResistanceCap.
struct ShipStatsCalculationValues {
    int ResistanceCap = 0;
};
ENGINE_SERIALIZE(ShipStatsCalculationValues, ResistanceCap)

template <class T>
T Sum(const std::vector<T>& list) {
    // In list order, starting from zero of the list's own type.
    return std::accumulate(list.begin(), list.end(), T{});
}

// The entries 0 to starRating - 2 that exist: ratings 0 and 1 add nothing.
int StarBonus(const std::vector<int>& bonus, int starRating) {
    // With bonuses {1, 0, 2}, rating 3 sums entries 0 and 1 to 1. Rating 9 stops at the end of the
    // list with 3.
    int total = 0;
    for (int i = 0; i < static_cast<int>(bonus.size()) && i < starRating - 1; ++i) {
        total += bonus[static_cast<size_t>(i)];
    }
    return total;
}

}  // namespace

bool ShipStatsCalculationManager::LoadAuthoredValues(std::string_view path) {
    const std::optional<ShipStatsCalculationValues> values =
        engine::Resources::Load<ShipStatsCalculationValues>(path);
    if (!values) return false;
    // Both ends are accepted: 0 holds positive resistances at nothing, 100 lets them reach the
    // full percentage.
    if (values->ResistanceCap < 0 || values->ResistanceCap > 100) {
        engine::Log::Errorf("{}: ResistanceCap: must be a percentage from 0 to 100, is {}",
                            engine::Resources::DisplayName(path), values->ResistanceCap);
        return false;
    }
    ResistanceCap = values->ResistanceCap;
    return true;
}

void ShipStatsCalculationManager::RecalcShipStats(ShipIngameData& ship) {
    // Must come first: the lists still hold the bonuses of the previous recalculation, often
    // another ship's, and these would be added to this one.
    ClearAllBonusLists();
    // The ship's equipped weapons, drones and shields: their requirements, then their mods. The player's
    // buffs join here once the buffs feed the recalculation.
    SubscribeItemModsOfShip(ship);
    if (SkilltreeCalculator* calculator = skilltreeCalculator.get()) {
        calculator->SubscribeSkilltreeModsfromShipType(ship);
    } else {
        // A missing calculator costs only the skill bonuses; items and base values are still
        // worked out below.
        ReportMissingManager("SkilltreeCalculator", "ShipStatsCalculationManager");
    }
    // The totals have to be written before the attributes, which read them back from
    // ship.globalModTotals.
    TotalShipModifiers(ship);
    CalcAttributesForShip(ship);
    EventManager* hub = EventManager::Instance();
    // The record is complete by now, so without a hub only the announcements are skipped.
    if (!hub) return;
    hub->OnShipStatsOfTypeCalculated(static_cast<int>(ship.shipType));
    ShipManager* ships = ShipManager::Instance();
    const ShipIngameData* active = ships ? ships->GetCurrenActiveShip() : nullptr;
    // Ships are matched by type, not by address. Recalculating a ship that isn't the active one
    // raises no speed event.
    if (active && active->shipType == ship.shipType) hub->OnPlayerSpeedChanged(ship.speed);
}

namespace {

// A template because the three inventories hold different item types; each must offer the members
// used here under the same names.
template <class Dict>
void SubscribeModsOf(Dict& inventory, ShipType shipType) {
    for (auto& entry : inventory) {
        auto& item = entry.second;
        if (!item.isEquiped || item.playerShipType != shipType) continue;
        // Called ahead of the composite test, so an equipped item without a composite still has
        // its requirements handled.
        item.AddRequirementsToUsedCapacity();
        if (item.compositeRef) item.compositeRef->ApplyToShipStats();
    }
}

}  // namespace

void ShipStatsCalculationManager::SubscribeItemModsOfShip(const ShipIngameData& ship) {
    // An absent inventory manager is passed over without a report, and the other inventories still
    // contribute.
    if (WeaponManager* weapons = WeaponManager::Instance())
        SubscribeModsOf(weapons->playerWeaponDict, ship.shipType);
    if (DroneManager* drones = DroneManager::Instance())
        SubscribeModsOf(drones->playerDroneDict, ship.shipType);
    if (ShieldManager* shields = ShieldManager::Instance())
        SubscribeModsOf(shields->playerShieldDict, ship.shipType);
}

void ShipStatsCalculationManager::RecalcStatsOfAllShips() {
    ShipManager* ships = RequireManager<ShipManager>("ShipManager", "ShipStatsCalculationManager");
    if (!ships) return;
    // Each call starts by clearing the lists, so ships don't mix. After the loop the lists
    // describe the last ship only.
    for (auto& entry : ships->playerShipDict) RecalcShipStats(entry.second);
}

void ShipStatsCalculationManager::ClearAllBonusLists() {
// Expands the same table that declares the lists, so an accumulator added there is cleared without
// an edit here. Its sum, however, needs its own line in TotalShipModifiers or a calculation that
// reads the list.
#define SHIP_STAT_CLEAR_LIST(Op, list, In, Stored) list.clear();
    SHIP_STAT_ACCUMULATORS(SHIP_STAT_CLEAR_LIST)
#undef SHIP_STAT_CLEAR_LIST
#define SHIP_STAT_CLEAR_FLAG(Op, flag) flag = false;
    SHIP_STAT_UNLOCKS(SHIP_STAT_CLEAR_FLAG)
#undef SHIP_STAT_CLEAR_FLAG
}

void ShipStatsCalculationManager::TotalShipModifiers(ShipIngameData& ship) {
    // Starting from a fresh object keeps totals of an earlier recalculation from surviving in the
    // record.
    ship.globalModTotals = ShipIngameData::GlobalModTotals{};
    ShipIngameData::GlobalModTotals& t = ship.globalModTotals;
    t.addedExplosiveResistance = Sum(explosiveResiBonuses_);
    t.addedPlasmaResistance = Sum(plasmaResiBonuses_);
    t.addedLightningResistance = Sum(lightningResiBonuses_);
    t.addedAllResistances = Sum(allResiBonuses_);
    t.addedReactor = Sum(reactorBonuses_);
    t.addedStructure = Sum(structureBonuses_);
    t.addedComputation = Sum(computationBonuses_);
    t.increasedGoldCollected = Sum(goldCollectionBonuses_);
    // This list and the next two store floats, so Sum starts from 0.0f and adds in floating point,
    // although the Add operations take ints.
    t.addedShieldRegen = Sum(shieldRegenBonuses_);
    t.addedHealthRegen = Sum(healthRegenBonuses_);
    t.regenPercentOfHealth = Sum(regenPercentOfHealthBonuses_);
    t.increasedDamage = Sum(increasedDamage_);
    t.increasedExplosiveDamage = Sum(increasedExplosiveDamage_);
    t.increasedPlasmaDamage = Sum(increasedPlasmaDamage_);
    t.increasedLightningDamage = Sum(increasedLightningDamage_);
    t.increasedDroneDamage = Sum(increasedDroneDamage_);
    t.increasedMissileDamage = Sum(increasedMissileDamage_);
    t.increasedProjectileDamage = Sum(increasedProjectileDamage_);
    t.increasedBullettimeDuration = Sum(increasedBulletTimeDuration_);
    t.increasedOverloadDuration = Sum(increasedOverloadDuration_);
    t.increasedInvulerabilityDuration = Sum(increasedInvulnerabilityDuration_);
    t.increasedHealth = Sum(increasedHealth_);
    t.increasedShield = Sum(increasedShield_);
    t.addedHealth = Sum(addedHealth_);
    t.addedShield = Sum(addedShield_);
    t.increasedHealthRegen = Sum(increasedHealthRegen_);
    t.increasedShieldRegen = Sum(increasedShieldRegen_);
    t.addedManeuverability = Sum(addedManeuverability_);
    // Reductions are kept as positive amounts, apart from addedSpeed; CalcSpeedOfShip does the
    // subtraction.
    t.reducedSpeed = Sum(reducedSpeed_);
    t.addedSpeed = Sum(addedSpeed_);
    t.increasedCritChance = Sum(increasedCritChance_);
    t.increasedCritDamage = Sum(increasedCritDamage_);
    t.increasedDroneCritChance = Sum(increasedDroneCritChance_);
    t.increasedDroneCritDamage = Sum(increasedDroneCritDamage_);
    t.increasedMissileCritChance = Sum(increasedMissileCritChance_);
    t.increasedMissileCritDamage = Sum(increasedMissileCritDamage_);
    t.increasedProjectileWeaponCritChance = Sum(increasedWeaponProjectileCritChance_);
    t.increasedProjectileWeaponCritDamage = Sum(increasedWeaponProjectileCritDamage_);
    t.increasedDroneProjectileSpeed = Sum(increasedDroneProjectileSpeed_);
    t.reducedWeaponProjectileSpread = Sum(reducedWeaponProjectileSpread_);
    t.reducedDroneProjectileSpread = Sum(reducedDroneProjectileSpread_);
    t.increasedProjectileWeaponeFirerate = Sum(increasedProjectileWeaponFirerate_);
    t.increasedMissileFirerate = Sum(increasedMissileFirerate_);
    t.increasedDroneFirerate = Sum(increasedDroneFirerate_);
    t.increasedMissileSpeed = Sum(increasedMissileSpeed_);
    t.increasedMissileTurnSpeed = Sum(increasedMissileTurnSpeed_);
    t.addedMissileHP = Sum(addedMissileHP_);
    t.increasedWeaponProjectileSpeed = Sum(increasedWeaponProjectileSpeed_);
    t.increasedProjectileSpeed = Sum(increasedProjectileSpeed_);
    t.increasedFirerate = Sum(increasedFirerate_);
    t.addedDroneSpeed = Sum(droneSpeed_);
    t.increasedProjectileCritChance = Sum(increasedProjectileCritChance_);
    t.increasedProjectileCritDamage = Sum(increasedProjectileCritDamage_);
    t.increasedWeaponProjectileDamage = Sum(increasedWeaponProjectileDamage_);
    // Unlocks are flags, not sums: one source is enough, and a second changes nothing.
    t.AutopilotAbilityUnlocked = autopilotUnlocked_;
    t.SlowTimeAbilityUnlocked = slowTimeUnlocked_;
    t.ImmunityAbilityUnlocked = immunityUnlocked_;
    t.OverloadAbilityUnlocked = overloadUnlocked_;
    t.ModifyWeaponsUnlocked = modifyWeaponsUnlocked_;
    t.ModifyDronesUnlocked = modifyDronesUnlocked_;
    t.ModifyShieldsUnlocked = modifyShieldsUnlocked_;
}

void ShipStatsCalculationManager::CalcAttributesForShip(ShipIngameData& ship) {
    const ShipStatsSO* asset = ship.GetShipStats();
    // Without an asset there are no base values to build on, so the attributes already in the
    // record stay as they are.
    if (!asset) {
        engine::Log::Errorf("ship type {} has no stats asset: its attributes are not derived",
                            static_cast<int>(ship.shipType));
        return;
    }
    CalcShipUpgradeSlots(ship);
    CalcResistancesOfShip(ship);
    CalcCapacitiesOfShip(ship, *asset);
    CalcUsedCapacitiesOfShip(ship);
    // Has to precede CalcRegenValuesOfShip, which takes a percentage of the new ship.maxHP.
    CalcMaxHPOfShip(ship, *asset);
    CalcRegenValuesOfShip(ship);
    CalcSpeedOfShip(ship, *asset);
    CalcManeuverabilityOfShip(ship, *asset);
    ship.magnetRadius = 0;
    ship.power = 0;
    ship.itemRarityBonus = 0;
    ship.goldDropBonus = 0;
}

// Depends only on the asset and the star rating, not on totals or lists, so it can be called
// outside a recalculation. With 2 base slots and bonuses {1, 0, 1}, rating 4 gives 4 slots.
void ShipStatsCalculationManager::CalcShipUpgradeSlots(ShipIngameData& ship) {
    const ShipStatsSO* asset = ship.GetShipStats();
    if (!asset) return;
    ship.weaponSlots = asset->weaponSlots + StarBonus(asset->upgradeStarWeaponBonus, ship.starRating);
    ship.droneSlots = asset->droneSlots + StarBonus(asset->upgradeStarDroneBonus, ship.starRating);
    ship.shieldSlots = asset->shieldSlots + StarBonus(asset->upgradeStarShieldBonus, ship.starRating);
    ship.upgradeSlots = asset->upgradeSlots + StarBonus(asset->upgradeStarUpgradeBonus, ship.starRating);
}

// The shared bonus is added before the cap applies. With a cap of 75, 50 explosive and 40 for all
// make 90, stored as 75. Only the top is bounded; a negative sum passes through.
void ShipStatsCalculationManager::CalcResistancesOfShip(ShipIngameData& ship) const {
    const ShipIngameData::GlobalModTotals& t = ship.globalModTotals;
    ship.explosiveResistance = std::min(ResistanceCap, t.addedExplosiveResistance + t.addedAllResistances);
    ship.plasmaResistance = std::min(ResistanceCap, t.addedPlasmaResistance + t.addedAllResistances);
    ship.lightningResistance = std::min(ResistanceCap, t.addedLightningResistance + t.addedAllResistances);
}

void ShipStatsCalculationManager::CalcCapacitiesOfShip(ShipIngameData& ship, const ShipStatsSO& asset) const {
    ship.reactor = asset.baseReactor + ship.globalModTotals.addedReactor;
    ship.structure = asset.baseStructure + ship.globalModTotals.addedStructure;
    ship.computation = asset.baseComputation + ship.globalModTotals.addedComputation;
}

// Reads the lists, not the totals, so the result fits the ship only while the lists hold that
// ship's contributions.
void ShipStatsCalculationManager::CalcUsedCapacitiesOfShip(ShipIngameData& ship) const {
    ship.usedReactor = Sum(usedReactor_);
    ship.usedStructure = Sum(usedStructure_);
    ship.usedComputation = Sum(usedComputation_);
}

// Flat health is added after the level and star factors but before the percentage, so the
// percentage scales it too. For startHP 100, level factor 1.5, star factor 2, 50 added and 50
// percent increased: 150, 300, 350, then 525. The rating is a parameter so that the preview can
// share this formula.
float ShipStatsCalculationManager::MaxHPAt(const ShipIngameData& ship, const ShipStatsSO& asset,
                                           int starRating) const {
    const ProgressionsManager* progressions =
        RequireManager<ProgressionsManager>("ProgressionsManager", "ShipStatsCalculationManager");
    // Without progressions both factors are 1, which leaves the asset's health plus bonuses.
    const float levelFactor =
        progressions ? progressions->GetPlayerShipHealthFactorAtLevel(ship.level) : 1.0f;
    const float starFactor = progressions ? progressions->GetShipHealthFactorAtStarRating(starRating) : 1.0f;
    float h = levelFactor * static_cast<float>(asset.startHP);
    h = h * starFactor;
    h = h + static_cast<float>(ship.globalModTotals.addedHealth);
    // The bonus is a percentage on top of 100: 0 changes nothing and -100 brings the health to
    // zero.
    h = h * (static_cast<float>(ship.globalModTotals.increasedHealth + 100) / 100.0f);
    return std::trunc(h);
}

void ShipStatsCalculationManager::CalcMaxHPOfShip(ShipIngameData& ship, const ShipStatsSO& asset) const {
    ship.maxHP = MaxHPAt(ship, asset, ship.starRating);
}

// Uses the ship's present level and totals and varies only the rating, so bonuses from the last
// recalculation are included. A ship without an asset yields 0.
int ShipStatsCalculationManager::CalcStarRatingHPPreview(const ShipIngameData& ship, int starRating) const {
    const ShipStatsSO* asset = ship.GetShipStats();
    if (!asset) return 0;
    const float h = MaxHPAt(ship, *asset, starRating);
    // Clamped into the int range: a runaway factor must not wrap.
    if (!(h < 2147483647.0f)) return std::isnan(h) ? 0 : 2147483647;
    // The negated comparison above also catches NaN, which compares false with everything. MaxHPAt
    // has already cut the fraction, so the cast loses none.
    return static_cast<int>(h);
}

// The percentage of maximum health and the flat regeneration are joined first, then scaled
// together. With maxHP 500, 2 percent, 5 flat and 20 percent increased: 10, 15, then 15 * 120 /
// 100 = 18. ship.maxHP must already be current.
void ShipStatsCalculationManager::CalcRegenValuesOfShip(ShipIngameData& ship) {
    const ShipIngameData::GlobalModTotals& t = ship.globalModTotals;
    float r = ship.maxHP * t.regenPercentOfHealth;
    r = r / 100.0f;
    r = t.addedHealthRegen + r;
    r = r * static_cast<float>(t.increasedHealthRegen + 100);
    ship.healthRegen = r / 100.0f;
    float degen = 0.0f;
    // Each entry loses its fraction before it is added: 1.5 and 2.5 make 3, not 4. The increased
    // regeneration has no effect on this value.
    for (const float value : healthDegenBonuses_) degen += std::trunc(value);
    ship.healthDegen = degen;
}

// Speed bonuses are flat amounts, not percentages: a base of 10 with 4 added and 6 reduced gives
// 8. No lower or upper limit is applied.
void ShipStatsCalculationManager::CalcSpeedOfShip(ShipIngameData& ship, const ShipStatsSO& asset) const {
    ship.speed = asset.speed + static_cast<float>(ship.globalModTotals.addedSpeed) -
                 static_cast<float>(ship.globalModTotals.reducedSpeed);
}

// The base comes from the asset's agility, and the bonus is a flat amount like those for speed.
void ShipStatsCalculationManager::CalcManeuverabilityOfShip(ShipIngameData& ship,
                                                            const ShipStatsSO& asset) const {
    ship.maneuverability = asset.agility + static_cast<float>(ship.globalModTotals.addedManeuverability);
}
