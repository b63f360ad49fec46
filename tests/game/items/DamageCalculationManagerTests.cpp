/*
 * Pins down how a hit's damage and critical flag follow from weapon stage, defender and a roll
 * from 0 to 99. The table passes the roll in and so needs no random numbers, while another test
 * goes through the drawing variant and compares generator states. Damage is raised by a critical
 * hit, lowered by the resistance that matches its type, rounded half to even and clamped to the
 * range of int. The critical flag is returned and also written into the defender.
 */
#include "items/DamageCalculationManager.h"

#include <gtest/gtest.h>

#include <limits>

#include <engine/core/Random.h>

using Corvane::DamageType;
using Corvane::EnemyDamageData;
using Corvane::WeaponStageData;

namespace {

// With the defaults the chance is 0, so rows that pass only damage and type test resistance and
// rounding without a critical hit.
WeaponStageData Stage(float damage, DamageType type, float critChance = 0, float critMulti = 0) {
    WeaponStageData s;
    s.Damage = damage;
    s.damageType = type;
    s.critChance = critChance;
    s.critMulti = critMulti;
    return s;
}

EnemyDamageData Resist(int plasma, int lightning, int explosive) {
    EnemyDamageData d;
    d.plasmaResistance = plasma;
    d.lightningResistance = lightning;
    d.explosiveResistance = explosive;
    return d;
}

TEST(CalcDamageTest, TableOfHits) {
    struct Case {
        const char* what;
        WeaponStageData stage;
        EnemyDamageData defender;
        int roll;
        float damage;
        bool crit;
    };
    // A hit is critical when the chance is greater than the roll: 12.5 beats 12 but not 13, and 50
    // beats 49 but not 50. In the row with both effects, 10 * 1.5 * 0.5 = 7.5 becomes 8. A half
    // goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The largest int has no exact
    // float, so its cast yields 2147483648; the comparison is made in float, where both sides
    // round alike.
    const Case cases[] = {
        {"plain, no crit", Stage(10, DamageType::Plain, 0, 50), {}, 0, 10, false},
        {"crit adds its percent", Stage(10, DamageType::Plain, 100, 50), {}, 99, 15, true},
        {"chance 50 crits on roll 49", Stage(10, DamageType::Plain, 50, 50), {}, 49, 15, true},
        {"chance 50 misses on roll 50", Stage(10, DamageType::Plain, 50, 50), {}, 50, 10, false},
        {"chance 12.5 crits on roll 12", Stage(10, DamageType::Plain, 12.5f, 100), {}, 12, 20, true},
        {"chance 12.5 misses on roll 13", Stage(10, DamageType::Plain, 12.5f, 100), {}, 13, 10, false},
        {"chance 0 never crits", Stage(10, DamageType::Plain, 0, 100), {}, 0, 10, false},
        {"negative chance never crits", Stage(10, DamageType::Plain, -5, 100), {}, 0, 10, false},
        {"plasma 7.5 rounds to 8", Stage(10, DamageType::Plasma), Resist(25, 0, 0), 99, 8, false},
        {"plasma 2.5 rounds to even 2", Stage(5, DamageType::Plasma), Resist(50, 0, 0), 99, 2, false},
        {"3.5 rounds to even 4", Stage(7, DamageType::Plasma), Resist(50, 0, 0), 99, 4, false},
        {"lightning uses its own", Stage(10, DamageType::Lightning), Resist(90, 50, 90), 99, 5, false},
        {"explosive uses its own", Stage(10, DamageType::Explosive), Resist(90, 90, 20), 99, 8, false},
        {"lightning ignores plasma", Stage(10, DamageType::Lightning), Resist(100, 0, 0), 99, 10, false},
        {"resistance 0", Stage(10, DamageType::Explosive), Resist(0, 0, 0), 99, 10, false},
        {"resistance 100 gives 0", Stage(10, DamageType::Plasma), Resist(100, 0, 0), 99, 0, false},
        {"resistance above 100 gives 0, not healing", Stage(10, DamageType::Plasma), Resist(150, 0, 0), 99, 0,
         false},
        {"negative resistance amplifies", Stage(10, DamageType::Plasma), Resist(-50, 0, 0), 99, 15, false},
        {"collision never resisted", Stage(10, DamageType::Collision), Resist(100, 100, 100), 99, 10, false},
        {"degeneration never resisted", Stage(10, DamageType::Degeneration), Resist(100, 100, 100), 99, 10,
         false},
        {"collision can crit", Stage(10, DamageType::Collision, 100, 100), Resist(100, 100, 100), 0, 20,
         true},
        {"crit before resistance", Stage(10, DamageType::Plasma, 100, 50), Resist(50, 0, 0), 0, 8, true},
        {"negative damage halves to even", Stage(-2.5f, DamageType::Plain), {}, 99, -2, false},
        {"huge damage clamps to int max",
         Stage(1e30f, DamageType::Plain),
         {},
         99,
         static_cast<float>(std::numeric_limits<int>::max()),
         false},
        {"huge negative clamps to int min",
         Stage(-1e30f, DamageType::Plain),
         {},
         99,
         static_cast<float>(std::numeric_limits<int>::min()),
         false},
        {"not a number is no damage",
         Stage(std::numeric_limits<float>::quiet_NaN(), DamageType::Plain),
         {},
         99,
         0,
         false},
    };
    for (const Case& c : cases) {
        // The call writes to the defender, so each row works on a copy of its constant data.
        EnemyDamageData defender = c.defender;
        // Starting from the opposite value makes a flag that is not written fail in every row,
        // including those without a critical hit.
        defender.isCritForPopup = !c.crit;  // must be overwritten
        const auto result = DamageCalculationManager::CalcDamageWithRoll(c.stage, defender, c.roll);
        EXPECT_EQ(result.damage, c.damage) << c.what;
        EXPECT_EQ(result.isCrit, c.crit) << c.what;
        EXPECT_EQ(defender.isCritForPopup, c.crit) << c.what;
    }
}

TEST(CalcDamageTest, DrawsOnceOnEveryCallWhateverTheChance) {
    for (float chance : {0.0f, 50.0f, 100.0f}) {
        engine::Random::InitState(42);
        // Draws the roll the call is going to see, and keeps the generator state after exactly one
        // draw for comparison.
        const int roll = engine::Random::Range(0, 100);
        const engine::Random::State afterOne = engine::Random::state();
        // The same seed again, so that CalcDamage starts from the same point as the draw above.
        engine::Random::InitState(42);
        WeaponStageData stage = Stage(10, DamageType::Plain, chance, 100);
        EnemyDamageData defender;
        const auto result = DamageCalculationManager::CalcDamage(stage, defender);
        // Equal states mean one draw even at 0 and 100, where the outcome is certain; skipping it
        // there would shift every later random number.
        EXPECT_EQ(engine::Random::state(), afterOne) << chance;
        EXPECT_EQ(result.isCrit, chance > static_cast<float>(roll)) << chance;
    }
}

TEST(CalcDamageTest, CritChanceFiftyHitsHalfOfAllRolls) {
    int crits = 0;
    // Rolls 0 to 49 are critical and 50 to 99 are not. Comparing with "or equal" would let roll 50
    // through and give 51.
    for (int r = 0; r < 100; ++r) {
        EnemyDamageData defender;
        crits += DamageCalculationManager::CalcDamageWithRoll(Stage(1, DamageType::Plain, 50, 0), defender, r)
                     .isCrit;
    }
    EXPECT_EQ(crits, 50);
}

}  // namespace
