/*
 * Checks how an item's stats are worked out in two stages: the local stage turns the asset's base
 * values and the attached mods into the item's own stats, and the global stage adds the bonuses of
 * a ship. Tests with mods follow one order: fill the slots of a record, attach the effects,
 * recalculate locally, then globally where needed. Expected numbers are worked out by hand or
 * taken from the asset. The last tests cover saving, loading and refusing records.
 */
#include "items/ItemStatsCalculationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <engine/core/Log.h>

#include "data/DroneStatsSO.h"
#include "data/WeaponStatsSO.h"
#include "game/items/ItemStatsFixture.h"

namespace {

class ItemStatsTest : public ItemStatsFixture {};

// Fills the prefix slots from the first on with a mod type and its first value; second values stay
// as they are. The arrays have three places, so the list may hold at most three pairs. Attaching
// the effects is left to the caller and comes after this call.
void SetPrefixes(SharedCompositeData& item, std::vector<std::pair<int, int>> mods) {
    ItemModType* types[] = {&item.prefix1, &item.prefix2, &item.prefix3};
    int* values[] = {&item.prefix1Value1, &item.prefix2Value1, &item.prefix3Value1};
    for (size_t i = 0; i < mods.size(); ++i) {
        *types[i] = static_cast<ItemModType>(mods[i].first);
        *values[i] = mods[i].second;
    }
}

TEST_F(ItemStatsTest, AWeaponsLocalStatsFollowItsAssetAndMods) {
    struct Case {
        std::string name;
        std::vector<std::pair<int, int>> prefixes;
        int suffixRequirement;  // mod 56, group 6: all requirements reduced by this percent
        float damage, fireRate, spread;
        int reactor, structure, computation;
    };
    // Requirements start at 7, 4 and 3, and reduced values are truncated toward zero: 10 percent
    // off gives 6.3, 3.6 and 2.7, kept as 6, 3 and 2. They have no floor: 120 percent off turns 7
    // into -1.4, kept as -1, while -0.8 and -0.6 become 0. Spread does stop at zero, as 1 - 5
    // shows.
    const std::vector<Case> cases = {
        {"no mods", {}, 0, 10.0f, 2.0f, 1.0f, 7, 4, 3},
        // Percent fire-rate bonuses multiply one by one, damage bonuses add up.
        {"fire rate 10 and 20", {{18, 10}, {19, 20}}, 0, 10.0f, 2.0f * 1.1f * 1.2f, 1.0f, 7, 4, 3},
        {"damage 10 and 20", {{10, 10}, {11, 20}}, 0, 13.0f, 2.0f, 1.0f, 7, 4, 3},
        // Added damage before the percent: (10 + 5) x 1.1 = 16.5, truncated.
        {"added and increased damage", {{60, 5}, {10, 10}}, 0, 16.0f, 2.0f, 1.0f, 7, 4, 3},
        {"spread below zero", {{89, -5}}, 0, 10.0f, 2.0f, 0.0f, 7, 4, 3},
        {"a requirement mod", {}, 10, 10.0f, 2.0f, 1.0f, 6, 3, 2},
        {"requirements gone", {}, 120, 10.0f, 2.0f, 1.0f, -1, 0, 0},
        {"an inert mod", {{148, 50}}, 0, 10.0f, 2.0f, 1.0f, 7, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponIngameData gun = Make<WeaponIngameData>(0, ItemType::ProjectileGun);
        SetPrefixes(gun, c.prefixes);
        if (c.suffixRequirement) {
            gun.suffix1 = static_cast<ItemModType>(56);
            gun.suffix1Value1 = c.suffixRequirement;
            gun.suffix1Value2 = 99;  // the second value changes nothing
        }
        Attach(gun);
        // Lowered first, so that the check at the end proves this recalculation raised it.
        scheduler->UpdateWeaponStatsFlag = false;
        itemStats->RecalcLocalWeaponData(gun);
        EXPECT_FLOAT_EQ(gun.damage, c.damage);
        EXPECT_FLOAT_EQ(gun.fireRate, c.fireRate);
        EXPECT_FLOAT_EQ(gun.projectileSpread, c.spread);
        EXPECT_FLOAT_EQ(gun.projectileSpeed, 10.0f);
        EXPECT_FLOAT_EQ(gun.critMulti, 50.0f);
        EXPECT_EQ(gun.ReactorReq, c.reactor);
        EXPECT_EQ(gun.structureReq, c.structure);
        EXPECT_EQ(gun.ComputationReq, c.computation);
        // Without mods this is 2 x (10 + 5 x 5 / 100) = 20.5, the second 5 being the half of the
        // damage that critMulti 50 stands for. It uses the modded damage and fire rate, so it has
        // to be computed after them.
        EXPECT_FLOAT_EQ(gun.damagePerSecond,
                        gun.fireRate * (gun.damage + 5.0f * (gun.damage * 50.0f / 100.0f) / 100.0f));
        EXPECT_TRUE(scheduler->UpdateWeaponStatsFlag);
    }
}

TEST_F(ItemStatsTest, TheOverloadModifierActsTwiceOnAGunAndOnceOnAnAttackDrone) {
    itemStats->SpeedAbilityProjectileSpeedModifier = 2.0f;
    WeaponIngameData gun = Make<WeaponIngameData>(0, ItemType::ProjectileGun);
    gun.playerShipType = ShipType::Ship0;
    itemStats->RecalcLocalWeaponData(gun);
    itemStats->CalcGlobalWeaponData(gun);
    // The base speed of 10 is doubled by the local stage, and the global stage doubles that result
    // again. For the drone below, the global stage passes the local value on, so the factor stays
    // 2.
    EXPECT_FLOAT_EQ(gun.projectileSpeed, 20.0f);
    EXPECT_FLOAT_EQ(gun.globalProjectileSpeed, 40.0f);

    const DroneStatsSO* asset = drones->GetDroneStats(0);
    ASSERT_NE(asset, nullptr);
    ASSERT_EQ(asset->ItemType, ItemType::AttackDrone);
    DroneIngameData drone = Make<DroneIngameData>(0, ItemType::AttackDrone);
    itemStats->RecalcLocalDroneData(drone);
    itemStats->CalcGlobalDroneData(drone);
    EXPECT_FLOAT_EQ(drone.projectileSpeed, 2.0f * asset->baseProjectileSpeed);
    EXPECT_FLOAT_EQ(drone.globalProjectileSpeed, 2.0f * asset->baseProjectileSpeed);
}

TEST_F(ItemStatsTest, AnAttackDronesSpreadMayGoBelowZeroAndAUtilityDroneAimsAhead) {
    DroneIngameData drone = Make<DroneIngameData>(0, ItemType::AttackDrone);
    SetPrefixes(drone, {{89, -50}});
    Attach(drone);
    itemStats->RecalcLocalDroneData(drone);
    // Unlike a weapon's spread, a drone's is not held at zero: the roll of -50 counts in full.
    EXPECT_FLOAT_EQ(drone.projectileSpread, drones->GetDroneStats(0)->baseProjectileSpread - 50.0f);
    EXPECT_LT(drone.projectileSpread, 0.0f);

    DroneIngameData tracker = Make<DroneIngameData>(15, ItemType::UtilityDrone);
    itemStats->RecalcLocalDroneData(tracker);
    itemStats->CalcGlobalDroneData(tracker);
    EXPECT_FLOAT_EQ(tracker.leadAim, 2.0f);
    EXPECT_FLOAT_EQ(tracker.globalLeadAim, 2.0f);
    EXPECT_FLOAT_EQ(tracker.globalEngagementDistance,
                    static_cast<float>(drones->GetDroneStats(15)->engangementDistance));
}

TEST_F(ItemStatsTest, TheGlobalStageAddsTheShipsBonuses) {
    // A reference to the ship's own totals, so bonuses set for the gun still act when the launcher
    // is calculated further down.
    ShipIngameData::GlobalModTotals& t = Ship(ShipType::Ship0).globalModTotals;
    t.increasedDamage = 10;
    t.increasedPlasmaDamage = 20;   // the gun deals plasma
    t.increasedMissileDamage = 40;  // not a missile
    t.increasedFirerate = 50;
    t.increasedCritDamage = 25;
    t.reducedWeaponProjectileSpread = 50;
    WeaponIngameData gun = Make<WeaponIngameData>(0, ItemType::ProjectileGun);
    gun.damageType = Corvane::DamageType::Plasma;
    gun.playerShipType = ShipType::None;  // not mounted: the active ship's bonuses
    itemStats->RecalcLocalWeaponData(gun);
    itemStats->CalcGlobalWeaponData(gun);
    // Matching percentages are summed before they are applied: 10 x (1 + 0.10 + 0.20) = 13, where
    // multiplying them one by one would give 13.2.
    EXPECT_FLOAT_EQ(gun.globalDamage, 13.0f);
    EXPECT_FLOAT_EQ(gun.globalFireRate, 3.0f);
    // Crit damage is added in points, 50 + 25 = 75, not as a percentage of the 50.
    EXPECT_FLOAT_EQ(gun.globalCritMulti, 75.0f);
    EXPECT_FLOAT_EQ(gun.globalProjectileSpread, 0.5f);

    // The launcher's own kind of bonus, and its element (explosive) has none.
    WeaponIngameData launcher = Make<WeaponIngameData>(1, ItemType::MissileLauncher);
    launcher.damageType = Corvane::DamageType::Explosive;
    launcher.playerShipType = ShipType::Ship0;
    t.addedMissileHP = 3;
    itemStats->RecalcLocalWeaponData(launcher);
    itemStats->CalcGlobalWeaponData(launcher);
    // The factor is 1 + 0.10 + 0.40, the general and the missile bonus together; the plasma bonus
    // is left out.
    EXPECT_FLOAT_EQ(launcher.globalDamage, 20.0f * 1.5f);
    EXPECT_EQ(launcher.globalMissileHealth, 8);
    EXPECT_FLOAT_EQ(launcher.globalMissileTurnSpeed, 100.0f);
}

TEST_F(ItemStatsTest, AShieldsStatsFollowItsAssetModsAndShip) {
    ShieldIngameData shield = Make<ShieldIngameData>(0, ItemType::Shield);
    shield.playerShipType = ShipType::Ship0;
    Ship(ShipType::Ship0).globalModTotals.addedShield = 10;
    Ship(ShipType::Ship0).globalModTotals.increasedShield = 50;
    itemStats->RecalcLocalShieldData(shield);
    itemStats->CalcGlobalShieldData(shield);
    // The ship's bonuses are already set, yet the local stage ignores them and gives 50. The
    // global stage then adds before it multiplies: (50 + 10) x 1.5 = 90, where the other order
    // would give 85.
    EXPECT_FLOAT_EQ(shield.Hitpoints, 50.0f);
    EXPECT_EQ(shield.LightningBlockChance, 20);
    EXPECT_EQ(shield.PlasmaBlockChance, 0);
    EXPECT_FLOAT_EQ(shield.GlobalHitpoints, 90.0f);
    EXPECT_EQ(shield.ReactorReq, 3);
    shield.GlobalExplosiveBlockChance = 7;
    EXPECT_EQ(shield.GetGlobalBlockChanceOfDamageType(Corvane::DamageType::Explosive), 7);
    engine::ScopedLogCapture log(true);
    EXPECT_EQ(shield.GetGlobalBlockChanceOfDamageType(Corvane::DamageType::Collision), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Damagetype not handled"));
}

TEST_F(ItemStatsTest, TwoItemsWithTheSameModKeepTheirOwnRolls) {
    WeaponIngameData a = Make<WeaponIngameData>(0, ItemType::ProjectileGun);
    WeaponIngameData b = Make<WeaponIngameData>(0, ItemType::ProjectileGun);
    SetPrefixes(a, {{10, 10}});
    SetPrefixes(b, {{10, 50}});
    Attach(a);
    Attach(b);
    // Both items are attached before either is recalculated, so a roll kept per mod type instead
    // of per item would show in one of the results: 10 x 1.1 = 11 against 10 x 1.5 = 15.
    itemStats->RecalcLocalWeaponData(b);
    itemStats->RecalcLocalWeaponData(a);
    EXPECT_FLOAT_EQ(a.damage, 11.0f);
    EXPECT_FLOAT_EQ(b.damage, 15.0f);
    // Attaching again without clearing counts every mod twice.
    Attach(a);
    // Two effects of 10 percent add up to 20, which gives 10 x 1.2 = 12.
    itemStats->RecalcLocalWeaponData(a);
    EXPECT_FLOAT_EQ(a.damage, 12.0f);
}

// A record written to the save game and read back gives the same stats once it has its effects again.
TEST_F(ItemStatsTest, AnItemRebuiltFromItsSavedFieldsHasTheSameStats) {
    WeaponIngameData gun = Make<WeaponIngameData>(0, ItemType::ProjectileGun);
    gun.rarity = ItemRarity::Blue;
    gun.itemLevel = 12;
    gun.playerShipType = ShipType::Ship0;
    gun.isEquiped = true;
    gun.TurretSlotID = 1;
    SetPrefixes(gun, {{10, 30}, {18, 15}, {60, 4}});
    gun.suffix1 = static_cast<ItemModType>(56);
    gun.suffix1Value1 = 20;
    Attach(gun);
    itemStats->RecalcLocalWeaponData(gun);
    itemStats->CalcGlobalWeaponData(gun);

    const std::string text = engine::Json::ToJson(gun);
    // The closing quote in the search text matters: it keeps the key damageType from matching.
    EXPECT_EQ(text.find("damage\""), std::string::npos) << "computed stats are never saved";
    WeaponIngameData loaded;
    ASSERT_TRUE(engine::Json::FromJson(text, loaded));
    // Loading restores the plain fields but no composite, so the count of four (three prefixes,
    // one suffix) comes from the slots alone. The composite has to be made before the effects can
    // be attached.
    EXPECT_EQ(loaded.compositeRef, nullptr);
    EXPECT_EQ(loaded.GetModCount(), 4);
    loaded.EnsureComposite();
    Attach(loaded);
    itemStats->RecalcLocalWeaponData(loaded);
    itemStats->CalcGlobalWeaponData(loaded);
    // Exact comparison suits these floats, as both records go through the same operations on the
    // same inputs.
    EXPECT_EQ(loaded.damage, gun.damage);
    EXPECT_EQ(loaded.fireRate, gun.fireRate);
    EXPECT_EQ(loaded.ReactorReq, gun.ReactorReq);
    EXPECT_EQ(loaded.globalDamagePerSecond, gun.globalDamagePerSecond);
    // Equal text shows that neither attaching nor recalculating changed a saved field.
    EXPECT_EQ(engine::Json::ToJson(loaded), text);
}

TEST_F(ItemStatsTest, SavedItemsOutOfRangeAreRefusedNamingTheField) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"rarity": 9})", "rarity: unknown rarity 9"},
        {R"({"prefix2": 400})", "prefix2: unknown mod type 400"},
        {R"({"damageType": 12})", "damageType: unknown damage type 12"},
        {R"({"playerShipType": 42})", "playerShipType: unknown ship type 42"},
        {R"({"baseWeaponType": -3})", "baseWeaponType: unknown base type -3"},
    };
    for (const auto& [text, message] : cases) {
        WeaponIngameData record;
        record.itemName = "kept";
        const engine::JsonResult result = engine::Json::FromJson(text, record);
        EXPECT_FALSE(result) << text;
        EXPECT_NE(result.error.find(message), std::string::npos) << result.error;
        // The name is not in the JSON text, so finding it unchanged shows that a refused text does
        // not reset the record.
        EXPECT_EQ(record.itemName, "kept");
    }
    // A base type without an asset is logged, never read out of range.
    engine::ScopedLogCapture log(true);
    // Made directly instead of read from JSON, so the recalculation itself has to cope with a type
    // that has no asset.
    WeaponIngameData unknown = Make<WeaponIngameData>(77, ItemType::ProjectileGun);
    itemStats->RecalcLocalWeaponData(unknown);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no weapon stats asset for weapon type 77"));
}

}  // namespace
