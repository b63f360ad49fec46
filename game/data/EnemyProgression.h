#pragma once

#include <string_view>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>

#include "flow/LevelStatsCalculationManager.h"

namespace Corvane {
struct WeaponStageData;
}

// The enemy level curves: health and damage factors by enemy level, and the experience and gold factors.
// A component of the balance object, reached through BalanceValueManager's enemyProgression. The tables
// are built once when it starts; enemy levels start at 1, entry 0 stays 0.
class EnemyProgression : public engine::Component {
public:
    static constexpr std::string_view AuthoredValuesPath = "Balance/EnemyProgression";

    int MaxLevel = 0;  // the length of the tables
    float XPIncreaseFactorPerLevel = 0;
    float GoldIncreaseFactorPerLevel = 0;
    float DamageIncreaseUntil5 = 1, DamageIncreaseUntil10 = 1, DamageIncreaseUntil20 = 1,
          DamageIncreaseUntil30 = 1, DamageIncreaseUntil40 = 1, DamageIncreaseUntil50 = 1,
          DamageIncreaseUntil60 = 1, DamageIncreaseUntil70 = 1, DamageIncreaseUntil80 = 1,
          DamageIncreaseUntil90 = 1, DamageIncreaseUntil100 = 1;
    float ShipHealthIncreaseUntil5 = 1, ShipHealthIncreaseUntil10 = 1, ShipHealthIncreaseUntil20 = 1,
          ShipHealthIncreaseUntil30 = 1, ShipHealthIncreaseUntil40 = 1, ShipHealthIncreaseUntil50 = 1,
          ShipHealthIncreaseUntil60 = 1, ShipHealthIncreaseUntil70 = 1, ShipHealthIncreaseUntil80 = 1,
          ShipHealthIncreaseUntil90 = 1, ShipHealthIncreaseUntil100 = 1;
    std::vector<float> DamageIncreaseFactors;
    std::vector<float> HealthIncreaseFactors;

    // Reads the authored parameters; a bad or missing file is logged and changes nothing.
    bool LoadAuthoredValues(std::string_view path = AuthoredValuesPath);
    void Start() override { BuildTables(); }
    void BuildTables();

    // The galaxy level's enemy level while one is played, else the endless stage index.
    static int CurrentEnemyLevel();
    float GetEnemyShipHPFactor() const;
    float GetDamageFactorAtLevel(int level) const;
    float GetXPFactorAtLevel(int level) const;
    // Also scaled by the active ship's increased gold collected.
    float GetGoldFactorAtLevel(int level) const;

    // Scales a freshly spawned enemy to the current enemy level: health, collision damage and experience;
    // while a galaxy level is played also by its summed modifiers: health, shield, resistances and speed.
    void AdjustEnemyValuesToLevel(engine::GameObject& enemyObject) const;
    // Scales an enemy weapon's stage in place to the current enemy level: damage, and the crit values of
    // the enemy's damage record; with a current galaxy level's summed modifiers also damage (all, and by
    // damage type) and fire rate. Nothing for an object without an enemy agent.
    void AdjustWeaponStageData(Corvane::WeaponStageData& stage, engine::GameObject& enemyObject) const;
    // The current galaxy level's summed modifiers; none without a current level or modifiers.
    static const LevelStatsCalculationManager::CombinedLevelMods* CurrentLevelMods();
};
