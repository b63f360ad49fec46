/*
 * Exercises the full recalculation of a ship: the skill tree's mods are gathered into totals, and
 * the totals, the ship asset, the level and the star rating yield the derived attributes. Tests
 * feed mods through Recalc, which replaces ship 0's skill tree before recalculating, and then read
 * the ship record. The later tests cover the accumulators for degeneration and used capacities,
 * the events a recalculation raises, and the health preview, which must not touch the ship.
 */
#include "items/ShipStatsCalculationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/items/ShipStatsFixture.h"

namespace {

using Totals = ShipIngameData::GlobalModTotals;

class ShipStatsCalculationTest : public ShipStatsFixture {
protected:
    // The bonuses as ship 0's skill tree, then a full recalculation of ship 0.
    ShipIngameData& Recalc(const std::vector<SkilltreeMod>& mods, int level = 0, int starRating = 1) {
        // Emptied first, so successive calls in one test do not pile up their mods.
        skills->ResetSkilltreeModDictOfShip(0);
        for (const SkilltreeMod& mod : mods) skills->AddModToSkillTreeDict(mod, 0);
        ShipIngameData& ship = Ship(ShipType::Ship0);
        ship.level = level;
        ship.starRating = starRating;
        stats->RecalcShipStats(ship);
        // This is the stored record, not a copy: a later Recalc changes what an earlier returned
        // reference shows.
        return ship;
    }
};

// Takes the type as a number, so the tables below also pin the numeric values of the skill mod
// types.
SkilltreeMod Mod(int type, int value) {
    return SkilltreeMod(static_cast<SkillModType>(type), value);
}

// One row of inputs, from levelFactor to mods, followed by the attributes expected from them.
struct AttributeCase {
    std::string name;
    float levelFactor;  // PlayerShipHPIncreaseFactor, at level 5
    float starFactor;   // StarRatingShipHPIncreaseFactor, at star rating 2
    int startHP;
    float assetSpeed;
    std::vector<SkilltreeMod> mods;
    float maxHP;
    float healthRegen;
    float speed;
    float maneuverability;
    int explosive, plasma, lightning;
};

// The derived attributes from the asset, level, star rating and totals, in single precision.
TEST_F(ShipStatsCalculationTest, AttributesFollowTheirFormulas) {
    // In the health row, level 5 at 0.1 per level gives 1.5. The star factor counts ratings above
    // the first, so rating 2 at 0.2 gives 1.2. That makes 180, the flat 20 makes 200, and the 10
    // percent increase comes last: 220. Adding the flat bonus after the percentage would give 218
    // instead.
    const std::vector<AttributeCase> cases = {
        // (100 x 1.5 x 1.2 + 20) x 1.1
        {"health", 0.1f, 0.2f, 100, 5.5f, {Mod(16, 20), Mod(14, 10)}, 220.0f, 0.0f, 5.5f, 4.0f, 0, 0, 0},
        // (2 + 200 x 1 / 100) x 150 / 100
        {"regeneration",
         0.0f,
         0.0f,
         200,
         5.5f,
         {Mod(58, 1), Mod(19, 2), Mod(21, 50)},
         200.0f,
         6.0f,
         5.5f,
         4.0f,
         0,
         0,
         0},
        // 5.5 + 2 - 3, agility 4 + 3
        {"speed",
         0.0f,
         0.0f,
         100,
         5.5f,
         {Mod(23, 2), Mod(59, 3), Mod(22, 3)},
         100.0f,
         0.0f,
         4.5f,
         7.0f,
         0,
         0,
         0},
        // the cap of 60 holds the explosive 80; the all-resistance bonus adds to each
        {"resistances",
         0.0f,
         0.0f,
         100,
         5.5f,
         {Mod(32, 80), Mod(33, 10), Mod(33, 10), Mod(35, 5)},
         100.0f,
         0.0f,
         5.5f,
         4.0f,
         60,
         25,
         5},
        // a product just short of a whole number is truncated: 99.99 stores 99
        {"truncation", 0.0f, 0.0f, 101, 5.5f, {Mod(14, -1)}, 99.0f, 0.0f, 5.5f, 4.0f, 0, 0, 0},
    };
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both factors and the asset values are set for each row, so no row inherits the numbers
        // of the one before.
        progressions->PlayerShipHPIncreaseFactor = c.levelFactor;
        progressions->StarRatingShipHPIncreaseFactor = c.starFactor;
        ships->PlayerShipStats[0].startHP = c.startHP;
        ships->PlayerShipStats[0].speed = c.assetSpeed;
        const ShipIngameData& ship = Recalc(c.mods, 5, 2);
        // Maximum health is stored as a truncated whole number, so it can be compared exactly; the
        // attributes after it may carry fractions and get a tolerance.
        EXPECT_EQ(ship.maxHP, c.maxHP);
        EXPECT_FLOAT_EQ(ship.healthRegen, c.healthRegen);
        EXPECT_FLOAT_EQ(ship.speed, c.speed);
        EXPECT_FLOAT_EQ(ship.maneuverability, c.maneuverability);
        // Each resistance is summed before it is capped. Explosive is 80 + 5, held at 60; plasma
        // is 10 + 10 + 5 = 25, which also shows that repeated mods add up; lightning gets just the
        // shared 5.
        EXPECT_EQ(ship.explosiveResistance, c.explosive);
        EXPECT_EQ(ship.plasmaResistance, c.plasma);
        EXPECT_EQ(ship.lightningResistance, c.lightning);
    }
}

// Ratings 0 and 1 both give the asset's base slots, and each rating from 2 on can add a further
// bonus. Upgrade slots show the running sum: 1 at rating 2, 3 at rating 3 and 10 at rating 5.
// Rating 9 equals rating 5, so a rating past the end of the bonus list is harmless.
TEST_F(ShipStatsCalculationTest, SlotsAddTheStarBonusesBelowTheRating) {
    struct SlotCase {
        int starRating;
        int weapon, drone, shield, upgrade;
    };
    const std::vector<SlotCase> cases = {{0, 2, 1, 1, 0}, {1, 2, 1, 1, 0},  {2, 3, 2, 1, 1},
                                         {3, 4, 2, 2, 3}, {5, 6, 3, 3, 10}, {9, 6, 3, 3, 10}};
    for (const SlotCase& c : cases) {
        SCOPED_TRACE("star rating " + std::to_string(c.starRating));
        const ShipIngameData& ship = Recalc({}, 0, c.starRating);
        EXPECT_EQ(ship.weaponSlots, c.weapon);
        EXPECT_EQ(ship.droneSlots, c.drone);
        EXPECT_EQ(ship.shieldSlots, c.shield);
        EXPECT_EQ(ship.upgradeSlots, c.upgrade);
    }
    // The maxima count every entry, whatever the rating.
    EXPECT_EQ(ships->PlayerShipStats[0].GetMaxWeaponSlots(), 6);
    EXPECT_EQ(ships->PlayerShipStats[0].GetMaxDroneSlots(), 3);
    EXPECT_EQ(ships->PlayerShipStats[0].GetMaxShieldSlots(), 3);
}

// The three bonuses differ, so a swapped pair would show. Taking them off leaves 10, 20 and 30
// from the asset.
TEST_F(ShipStatsCalculationTest, CapacitiesAddTheirBonusesToTheAsset) {
    const ShipIngameData& ship = Recalc({Mod(13, 5), Mod(11, 6), Mod(12, 7)});
    EXPECT_EQ(ship.reactor, 15);
    EXPECT_EQ(ship.structure, 26);
    EXPECT_EQ(ship.computation, 37);
}

// Every skill mod type reaches its own total, and nothing else.
TEST_F(ShipStatsCalculationTest, EverySkillModTypeFeedsItsTotal) {
    // A pointer to member names the total a type should reach, so one loop can check them all.
    struct IntCase {
        int type;
        int Totals::*field;
    };
    // Together with the float and unlock tables below, this covers the type numbers 1 to 60 once
    // each. Two totals have two sources here: 37 and 47 share the weapon spread reduction, 44 and
    // 45 the projectile speed. A new skill mod type needs a row in the table that fits its total.
    const std::vector<IntCase> ints = {
        {1, &Totals::increasedDamage},
        {2, &Totals::increasedExplosiveDamage},
        {3, &Totals::increasedPlasmaDamage},
        {4, &Totals::increasedLightningDamage},
        {5, &Totals::increasedDroneDamage},
        {6, &Totals::increasedMissileDamage},
        {7, &Totals::increasedProjectileDamage},
        {8, &Totals::increasedBullettimeDuration},
        {9, &Totals::increasedOverloadDuration},
        {10, &Totals::increasedInvulerabilityDuration},
        {11, &Totals::addedStructure},
        {12, &Totals::addedComputation},
        {13, &Totals::addedReactor},
        {14, &Totals::increasedHealth},
        {15, &Totals::increasedShield},
        {16, &Totals::addedHealth},
        {17, &Totals::addedShield},
        {20, &Totals::increasedShieldRegen},
        {21, &Totals::increasedHealthRegen},
        {22, &Totals::addedManeuverability},
        {23, &Totals::addedSpeed},
        {24, &Totals::increasedCritChance},
        {25, &Totals::increasedCritDamage},
        {26, &Totals::increasedDroneCritChance},
        {27, &Totals::increasedDroneCritDamage},
        {28, &Totals::increasedMissileCritChance},
        {29, &Totals::increasedMissileCritDamage},
        {30, &Totals::increasedProjectileCritChance},
        {31, &Totals::increasedProjectileCritDamage},
        {32, &Totals::addedExplosiveResistance},
        {33, &Totals::addedPlasmaResistance},
        {34, &Totals::addedLightningResistance},
        {35, &Totals::addedAllResistances},
        {36, &Totals::increasedDroneProjectileSpeed},
        {37, &Totals::reducedWeaponProjectileSpread},
        {38, &Totals::reducedDroneProjectileSpread},
        {39, &Totals::increasedProjectileWeaponeFirerate},
        {40, &Totals::increasedMissileFirerate},
        {41, &Totals::increasedDroneFirerate},
        {42, &Totals::increasedMissileSpeed},
        {43, &Totals::increasedMissileTurnSpeed},
        {44, &Totals::increasedProjectileSpeed},
        {45, &Totals::increasedProjectileSpeed},
        {46, &Totals::increasedFirerate},
        {47, &Totals::reducedWeaponProjectileSpread},
        {48, &Totals::increasedProjectileWeaponCritChance},
        {49, &Totals::increasedProjectileWeaponCritDamage},
        {50, &Totals::increasedWeaponProjectileDamage},
        {59, &Totals::reducedSpeed},
        {60, &Totals::addedMissileHP},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE("skill mod type " + std::to_string(c.type));
        // Binding a reference is fine here, since it leads into the stored ship record, not into a
        // temporary.
        const Totals& totals = Recalc({Mod(c.type, 7)}).globalModTotals;
        EXPECT_EQ(totals.*c.field, 7);
        // No other int total moved.
        int others = 0;
        // Rows are skipped by field and not by type, because a type that shares its total would
        // otherwise count as a stray change.
        for (const IntCase& other : ints) {
            if (other.field != c.field) others += totals.*other.field;
        }
        EXPECT_EQ(others, 0);
    }
    struct FloatCase {
        int type;
        float Totals::*field;
    };
    // These three totals are floats and so need their own member pointer type. The value 3 is
    // exactly representable, which allows plain equality.
    for (const FloatCase& c :
         {FloatCase{18, &Totals::addedShieldRegen}, FloatCase{19, &Totals::addedHealthRegen},
          FloatCase{58, &Totals::regenPercentOfHealth}}) {
        SCOPED_TRACE("skill mod type " + std::to_string(c.type));
        EXPECT_EQ(Recalc({Mod(c.type, 3)}).globalModTotals.*c.field, 3.0f);
    }
    struct UnlockCase {
        int type;
        bool Totals::*flag;
    };
    const std::vector<UnlockCase> unlocks = {
        {51, &Totals::AutopilotAbilityUnlocked}, {52, &Totals::SlowTimeAbilityUnlocked},
        {53, &Totals::ImmunityAbilityUnlocked},  {54, &Totals::OverloadAbilityUnlocked},
        {55, &Totals::ModifyWeaponsUnlocked},    {56, &Totals::ModifyDronesUnlocked},
        {57, &Totals::ModifyShieldsUnlocked}};
    for (const UnlockCase& c : unlocks) {
        SCOPED_TRACE("skill mod type " + std::to_string(c.type));
        // The value is ignored: 0 unlocks as well.
        const Totals& totals = Recalc({Mod(c.type, 0)}).globalModTotals;
        // Each pass expects its own flag set and the other six clear, so it also shows that the
        // unlock from the previous pass is gone.
        for (const UnlockCase& other : unlocks) EXPECT_EQ(totals.*other.flag, other.flag == c.flag);
    }
    // Types 44 and 45 add up in one total.
    EXPECT_EQ(Recalc({Mod(45, 3), Mod(44, 2)}).globalModTotals.increasedProjectileSpeed, 5);
}

// Values are planted in the record by hand, including some that no mod in this test feeds. A
// recalculation that only added to the old totals, or wrote only the fields it has sources for,
// would leave them standing.
TEST_F(ShipStatsCalculationTest, ARecalculationStartsFromNothing) {
    // The reference stays bound to ship 0's record, so the checks after the second Recalc read the
    // new state through it.
    ShipIngameData& ship = Recalc({Mod(1, 10), Mod(51, 0)});
    ASSERT_EQ(ship.globalModTotals.increasedDamage, 10);
    ship.power = 7;
    ship.magnetRadius = 3;
    ship.itemRarityBonus = 2;
    ship.goldDropBonus = 4;
    ship.globalModTotals.increasedXPCollected = 9;
    ship.globalModTotals.reducedShieldRegenDelay = 1.5f;
    // The skill is gone: its bonus and unlock stop counting, and nothing feeds the totals without sources.
    Recalc({});
    EXPECT_EQ(ship.globalModTotals.increasedDamage, 0);
    EXPECT_FALSE(ship.globalModTotals.AutopilotAbilityUnlocked);
    EXPECT_EQ(ship.power, 0);
    EXPECT_EQ(ship.magnetRadius, 0);
    EXPECT_EQ(ship.itemRarityBonus, 0);
    EXPECT_EQ(ship.goldDropBonus, 0);
    EXPECT_EQ(ship.globalModTotals.increasedXPCollected, 0);
    EXPECT_EQ(ship.globalModTotals.reducedShieldRegenDelay, 0.0f);
    EXPECT_EQ(ship.globalModTotals.increasedShieldRadiusSize, 0.0f);
}

// Used capacities and degeneration are collected in the manager between calls and copied to the
// ship when its attributes are calculated.
TEST_F(ShipStatsCalculationTest, DegenerationAndUsedCapacitiesAreTheAccumulatorsAsTheyStand) {
    ShipIngameData& ship = Ship(ShipType::Ship0);
    // Empties the accumulators, so that the sums below start at zero.
    stats->RecalcShipStats(ship);
    // 1.7 and 2.9 count as 1 and 2; truncating their sum of 4.6 would give 4 instead of 3.
    stats->AddHealthDegenBonus(1.7f);
    stats->AddHealthDegenBonus(2.9f);
    stats->AddUsedReactor(4);
    stats->AddUsedReactor(5);
    stats->AddUsedComputation(2);
    // Calculates the attributes alone. RecalcShipStats would clear the accumulators before they
    // could be read.
    stats->CalcAttributesForShip(ship);
    // Each value truncated before it is added: 1 + 2.
    EXPECT_EQ(ship.healthDegen, 3.0f);
    EXPECT_EQ(ship.usedReactor, 9);
    EXPECT_EQ(ship.usedStructure, 0);
    EXPECT_EQ(ship.usedComputation, 2);
    // A recalculation empties them again.
    stats->RecalcShipStats(ship);
    EXPECT_EQ(ship.healthDegen, 0.0f);
    EXPECT_EQ(ship.usedReactor, 0);
}

// Recalculating any ship reports its type, but the speed event is sent for the active ship 0 only.
// After ship 1 alone and then all ships in order, the types read 1, 0, 1, and a single speed of
// 5.5 has been announced.
TEST_F(ShipStatsCalculationTest, OnlyTheActiveShipAnnouncesItsSpeed) {
    std::vector<int> calculated;
    std::vector<float> speeds;
    hub->ShipStatsOfTypeCalculated.AddListener(
        nullptr,
        [&](engine::Object*, const EventManager::ShipTypeEventArgs& e) { calculated.push_back(e.ShipType); });
    hub->PlayerSpeedChanged.AddListener(
        nullptr, [&](engine::Object*, const EventManager::SpeedEventArgs& e) { speeds.push_back(e.Speed); });
    stats->RecalcShipStats(Ship(ShipType::Ship1));
    EXPECT_EQ(calculated, std::vector<int>{1});
    EXPECT_TRUE(speeds.empty());
    stats->RecalcStatsOfAllShips();
    EXPECT_EQ(calculated, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(speeds, std::vector<float>{5.5f});
}

// The preview uses the ship's present totals with another rating: 0.25 for each of the two ratings
// above the first gives 1.5, so 150 + 20 = 170. It returns the number without storing it, so maxHP
// stays at 120 and the rating at 1.
TEST_F(ShipStatsCalculationTest, TheHealthPreviewLeavesTheShipAlone) {
    progressions->StarRatingShipHPIncreaseFactor = 0.25f;
    ShipIngameData& ship = Recalc({Mod(16, 20)});
    ASSERT_EQ(ship.maxHP, 120.0f);
    // (100 x 1.5 + 20) at rating 3.
    EXPECT_EQ(stats->CalcStarRatingHPPreview(ship, 3), 170);
    EXPECT_EQ(ship.maxHP, 120.0f);
    EXPECT_EQ(ship.starRating, 1);
}

// Only the range is checked, above 0 and up to 100, so the cap can be rebalanced in the data
// without changing this test. The load itself must report success.
TEST_F(ShipStatsCalculationTest, AResistanceCapIsAPercentageFromTheBalanceFile) {
    EXPECT_TRUE(stats->LoadAuthoredValues());
    EXPECT_GT(stats->ResistanceCap, 0);
    EXPECT_LE(stats->ResistanceCap, 100);
}

}  // namespace
