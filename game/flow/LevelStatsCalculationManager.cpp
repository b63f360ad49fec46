/*
 * Sums a level's active modifiers by kind. AddModifiersToLists sorts the values into one scratch
 * list per kind, and CalcBonisForLevel then adds up each list into the matching field of a fresh
 * record. The enum's number serves both as list index and as field index, which ties the two steps
 * together.
 */
#include "flow/LevelStatsCalculationManager.h"

#include <numeric>

#include "flow/GalaxyLevelData.h"

LevelStatsCalculationManager::CombinedLevelMods LevelStatsCalculationManager::CalcBonisForLevel(
    const GalaxyLevelData& level) {
    // The lists outlive the call, so values from the previous level would be added in without
    // this. Clearing keeps their capacity.
    for (std::vector<int>& list : lists_) list.clear();
    AddModifiersToLists(level);
    CombinedLevelMods mods;
    // Maps each kind to its field. Every index below ModTypeCount needs a row here, as the loop
    // below writes through the pointer without testing it.
    int* fields[ModTypeCount] = {};
    fields[static_cast<int>(LevelModType::EnemyDamage)] = &mods.enemyDamagePercent;
    fields[static_cast<int>(LevelModType::EnemyHealth)] = &mods.enemyHealthPercent;
    fields[static_cast<int>(LevelModType::EnemyShield)] = &mods.enemyShieldPercent;
    fields[static_cast<int>(LevelModType::EnemySpeed)] = &mods.enemySpeedPercent;
    fields[static_cast<int>(LevelModType::PlayerBuff)] = &mods.playerBuffValue;
    fields[static_cast<int>(LevelModType::EnemyExplosiveResistance)] = &mods.enemyExplosiveResistance;
    fields[static_cast<int>(LevelModType::EnemyPlasmaResistance)] = &mods.enemyPlasmaResistance;
    fields[static_cast<int>(LevelModType::EnemyLightningResistance)] = &mods.enemyLightningResistance;
    fields[static_cast<int>(LevelModType::EnemyExplosiveDamage)] = &mods.enemyExplosiveDamagePercent;
    fields[static_cast<int>(LevelModType::EnemyPlasmaDamage)] = &mods.enemyPlasmaDamagePercent;
    fields[static_cast<int>(LevelModType::EnemyLightningDamage)] = &mods.enemyLightningDamagePercent;
    fields[static_cast<int>(LevelModType::EnemyFireRate)] = &mods.enemyFireRatePercent;
    for (int type = 0; type < ModTypeCount; ++type) {
        const std::vector<int>& list = lists_[static_cast<size_t>(type)];
        // An empty list leaves the field at -1, while values of 10 and -10 store 0.
        if (!list.empty()) *fields[type] = std::accumulate(list.begin(), list.end(), 0);
    }
    return mods;
}

void LevelStatsCalculationManager::AddModifiersToLists(const GalaxyLevelData& level) {
    // Without stats or a modifier list the scratch lists stay as they are, so a calculation
    // returns -1 in every field.
    if (!level.levelStats || !level.levelStats->ActiveLevelModifiers) return;
    for (const GalaxyLevelModifier& modifier : *level.levelStats->ActiveLevelModifiers) {
        const int type = static_cast<int>(modifier.levelModType);
        // Drops None (9999) and keeps the array index in range.
        if (type < 0 || type >= ModTypeCount) continue;
        lists_[static_cast<size_t>(type)].push_back(modifier.levelModValue);
    }
}
