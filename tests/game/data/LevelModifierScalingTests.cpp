/*
 * Checks how a galaxy level's combined modifiers change enemies and weapon stages on top of the
 * scaling by enemy level. The fixture keeps every level factor at 1, so the expected numbers show
 * the modifiers alone. Enemies go through AdjustEnemyValuesToLevel and weapon stages through
 * AdjustWeaponStageData; both change the object they are given, so each check starts from a new
 * one.
 */
#include <gtest/gtest.h>

#include <engine/animation/AnimationCurve.h>
#include <engine/core/GameObject.h>

#include "../corvane/LevelFixture.h"
#include "corvane/movement/DirectionalMover.h"
#include "corvane/weapons/WeaponStageData.h"
#include "data/EnemyProgression.h"
#include "flow/GalaxyLevelData.h"

using engine::GameObject;

namespace {

class LevelModifierScalingTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        progression = Make<EnemyProgression>("Progression");
        progression->MaxLevel = 10;  // every factor 1
        progression->BuildTables();
        galaxyLevel.levelStats.emplace();
        // Level 3 lies inside the table of 10 entries, so the lookup gives a factor of 1.
        galaxyLevel.levelStats->enemyLevel = 3;
    }
    Corvane::Enemy* Spawn() {
        Corvane::Enemy* enemy = MakeEnemy({0, 0, 0}, 10.0f);
        enemy->damageData.explosiveResistance = 10;
        enemy->damageData.plasmaResistance = 10;
        enemy->damageData.lightningResistance = 10;
        enemy->gameObject().AddComponent<Corvane::DirectionalMover>()->Speed = 2.0f;
        // Comes last because it scales what is already on the object: the resistances and the
        // mover's speed must be set before it runs.
        progression->AdjustEnemyValuesToLevel(enemy->gameObject());
        return enemy;
    }

    EnemyProgression* progression = nullptr;
    GalaxyLevelData galaxyLevel;
};

TEST_F(LevelModifierScalingTest, AGalaxyLevelsModifiersScaleItsEnemiesOnlyWhileItIsPlayed) {
    LevelStatsCalculationManager::CombinedLevelMods mods;
    mods.enemyHealthPercent = 50;
    mods.enemyShieldPercent = 20;
    mods.enemyExplosiveResistance = 5;
    mods.enemyPlasmaResistance = 0;  // a sum of 0 is applied as no change
    mods.enemySpeedPercent = 50;
    EnterState<GalaxyLevelState>();  // without a current level: nothing is set up
    galaxyLevel.levelStats->combinedMods = mods;
    level->SetCurrentLevelData(&galaxyLevel);

    const Corvane::Enemy* scaled = Spawn();
    // Percentages multiply and resistances add: 10 x 1.5 = 15 health and 2 x 1.5 = 3 speed, but 10
    // + 5 = 15 explosive resistance. Current health rises with the maximum, so the enemy still
    // starts at full health.
    EXPECT_FLOAT_EQ(scaled->MaxHealth(), 15.0f);
    EXPECT_FLOAT_EQ(scaled->CurrentHealth(), 15.0f);
    EXPECT_FLOAT_EQ(scaled->ShieldMultiplicator, 1.2f);
    EXPECT_EQ(scaled->damageData.explosiveResistance, 15);
    EXPECT_EQ(scaled->damageData.plasmaResistance, 10);
    EXPECT_EQ(scaled->damageData.lightningResistance, 10);  // unset
    EXPECT_FLOAT_EQ(scaled->GetComponent<Corvane::DirectionalMover>()->Speed, 3.0f);

    // The same level outside its state: the level's own scaling only.
    EnterState<InfiniteLevelState>();
    // The level and its modifiers are set again after the change of state, which leaves the state
    // itself as the difference from the first half.
    level->SetCurrentLevelData(&galaxyLevel);
    const Corvane::Enemy* plain = Spawn();
    EXPECT_FLOAT_EQ(plain->MaxHealth(), 10.0f);
    EXPECT_EQ(plain->damageData.explosiveResistance, 10);
    EXPECT_FLOAT_EQ(plain->GetComponent<Corvane::DirectionalMover>()->Speed, 2.0f);
}

TEST_F(LevelModifierScalingTest, WeaponStagesAddEachPercentageOfTheLevelScaledDamage) {
    LevelStatsCalculationManager::CombinedLevelMods mods;
    mods.enemyDamagePercent = 10;
    mods.enemyExplosiveDamagePercent = 20;
    mods.enemyPlasmaDamagePercent = 30;
    mods.enemyFireRatePercent = 50;
    galaxyLevel.levelStats->combinedMods = mods;
    level->SetCurrentLevelData(&galaxyLevel);
    Corvane::Enemy* enemy = MakeEnemy({0, 0, 0});
    // A flat curve of 1 keeps the enemy's own damage curve out of the result.
    enemy->DamageLevelCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    struct Case {
        Corvane::DamageType type;
        float damage;
    };
    // The general and the type's percentage are both taken from the base of 10 and added:
    // explosive is 10 + 1 + 2 = 13, where compounding would give 13.2. Plasma is 10 + 1 + 3 = 14.
    // Lightning has no percentage of its own and gets 10 + 1 = 11.
    const Case cases[] = {{Corvane::DamageType::Explosive, 13.0f},
                          {Corvane::DamageType::Plasma, 14.0f},
                          {Corvane::DamageType::Lightning, 11.0f}};
    for (const Case& c : cases) {
        Corvane::WeaponStageData stage;
        stage.Damage = 10.0f;
        stage.Rate = 2.0f;
        stage.damageType = c.type;
        progression->AdjustWeaponStageData(stage, enemy->gameObject());
        EXPECT_FLOAT_EQ(stage.Damage, c.damage) << static_cast<int>(c.type);
        // The fire rate modifier does not depend on the damage type: 2 x 1.5 = 3 in every case.
        EXPECT_FLOAT_EQ(stage.Rate, 3.0f);
    }
    // Without a current level (endless stage 3, damage factor 1) the stage keeps its rate.
    level->SetCurrentLevelData(nullptr);
    // With no current level the enemy level is read from the endless stage index, so it needs a
    // value here.
    data->gameData->SetInfiniteLevelIndex(3);
    Corvane::WeaponStageData stage;
    stage.Damage = 10.0f;
    stage.Rate = 2.0f;
    progression->AdjustWeaponStageData(stage, enemy->gameObject());
    EXPECT_FLOAT_EQ(stage.Damage, 10.0f);
    EXPECT_FLOAT_EQ(stage.Rate, 2.0f);
}

}  // namespace
