#pragma once

#include <optional>
#include <vector>

#include "data/LevelRewardStats.h"
#include "flow/GalaxyLevelBackgroundStats.h"
#include "flow/GalaxyLevelModifier.h"
#include "flow/LevelCompletionGoal.h"
#include "flow/LevelStatsCalculationManager.h"
#include "flow/WaveCreationData.h"

// The kind of a galaxy level.
enum class GalaxyLevelType {
    None = 0,
    Wormhole = 1,
    StartPoint = 2,
    Planet = 3,
    Nebula = 4,
    Type5 = 5,
    Influence6 = 6,
    Influence7 = 7,
    Type8 = 8,
    Station = 9,
    Type10 = 10,
    Debug = 11,
};

// Interim: a galaxy level's generated statistics, with only what the level run and the enemy scaling
// read so far. The generated record replaces this class in place.
class GalaxyLevelStats {
public:
    int levelID = 0;
    GalaxyLevelType levelType = GalaxyLevelType::None;
    LevelCompletionGoal CompletionGoal = LevelCompletionGoal::None;
    // The waves of the level, in play order.
    std::vector<WaveCreationData> Waves;
    int enemyLevel = 0;
    // Seeds a random wave's set-up together with the level manager's wave index.
    int CreationSeed = 0;
    // The unique object and the random-object layer kind of the level.
    GalaxyLevelBackgroundStats backgroundStats;
    // Modifiers put on this level; none when no modifier applies.
    std::optional<std::vector<GalaxyLevelModifier>> ActiveLevelModifiers;
    // The sum of the active modifiers while the level runs; none otherwise.
    std::optional<LevelStatsCalculationManager::CombinedLevelMods> combinedMods;
    // The level's reward slots.
    std::vector<LevelRewardStats> rewardTypes;
    // The shop of a station level, the key of its record in the game data's shop dictionary.
    int shopID = 0;

    int GetShopID() const { return shopID; }
};
