/*
 * Checks how the active modifiers of a level are added up into one total per kind. Each table row
 * gives a modifier list and the complete expected result, and all rows go through the same
 * manager, so anything kept from one level would show in the next.
 */
#include "flow/LevelStatsCalculationManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>

#include "flow/GalaxyLevelData.h"

namespace {

using Mods = LevelStatsCalculationManager::CombinedLevelMods;

TEST(LevelStatsCalculationTest, ModifiersAreSummedByKindAndUnsetKindsStayAtMinusOne) {
    // Starts and ends with an empty runtime, so no objects pass between tests.
    engine::Runtime::Reset();
    auto* manager = engine::GameObject::Create("LevelStats")->AddComponent<LevelStatsCalculationManager>();
    struct Case {
        const char* name;
        std::optional<std::vector<GalaxyLevelModifier>> modifiers;
        Mods expected;
    };
    // Only the kinds named here are changed; the others stay at the default of minus one.
    Mods twoDamage;
    twoDamage.enemyDamagePercent = 20;
    // 15 and -15 add up to 0, which must stay distinct from minus one: the kind was present.
    Mods zeroSum;
    zeroSum.enemyShieldPercent = 0;
    Mods everyKind;
    everyKind.enemyDamagePercent = 1;
    everyKind.enemyHealthPercent = 2;
    everyKind.enemyShieldPercent = 3;
    everyKind.enemySpeedPercent = 4;
    everyKind.playerBuffValue = 5;
    everyKind.enemyExplosiveResistance = 6;
    everyKind.enemyPlasmaResistance = 7;
    everyKind.enemyLightningResistance = 8;
    everyKind.enemyExplosiveDamagePercent = 9;
    everyKind.enemyPlasmaDamagePercent = 10;
    everyKind.enemyLightningDamagePercent = 11;
    everyKind.enemyFireRatePercent = 12;
    std::vector<GalaxyLevelModifier> all;
    // Type 0 gets 1 and type 11 gets 12, so every kind has its own value and two swapped totals
    // would be noticed. The fields above follow the order of the enum.
    for (int type = 0; type < 12; ++type) all.emplace_back(static_cast<LevelModType>(type), type + 1);
    const Case cases[] = {
        {"none", std::nullopt, Mods{}},
        {"empty", std::vector<GalaxyLevelModifier>{}, Mods{}},
        {"same kind twice",
         std::vector<GalaxyLevelModifier>{{LevelModType::EnemyDamage, 10}, {LevelModType::EnemyDamage, 10}},
         twoDamage},
        {"sum of zero",
         std::vector<GalaxyLevelModifier>{{LevelModType::EnemyShield, 15}, {LevelModType::EnemyShield, -15}},
         zeroSum},
        {"none kind", std::vector<GalaxyLevelModifier>{{LevelModType::None, 50}}, Mods{}},
        {"every kind", all, everyKind},
    };
    for (const Case& c : cases) {
        GalaxyLevelData level;
        level.levelStats.emplace();
        level.levelStats->ActiveLevelModifiers = c.modifiers;
        EXPECT_EQ(manager->CalcBonisForLevel(level), c.expected) << c.name;
    }
    // The scratch lists start empty for every level.
    GalaxyLevelData once;
    once.levelStats.emplace();
    once.levelStats->ActiveLevelModifiers = std::vector<GalaxyLevelModifier>{{LevelModType::EnemyDamage, 10}};
    manager->CalcBonisForLevel(once);
    // The second call must give 10 again; a leftover from the first would make it 20.
    EXPECT_EQ(manager->CalcBonisForLevel(once).enemyDamagePercent, 10);
    engine::Runtime::Reset();
}

}  // namespace
