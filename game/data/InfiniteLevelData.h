#pragma once

#include <span>
#include <vector>

#include "flow/WaveCreationData.h"

// The wave list of one endless stage: the authored list for the first stages, else waves drawn by weight
// from the level flow's pool with the generator seeded by the stage, so a stage always gets the same waves.
class InfiniteLevelData {
public:
    // Waves of a generated stage: 4 up to stage 9, one more every 10 stages.
    static constexpr int BASE_NUMWAVES_PER_INFINITE_LEVEL = 4;
    static constexpr int NUM_WAVES_INCREASE_PER_X_LEVELS = 10;

    std::vector<WaveCreationData> EnemyWaves;

    InfiniteLevelData() = default;
    // Reads the authored lists and the pool from the level manager.
    explicit InfiniteLevelData(int level);
    // The same from explicit lists: what the constructor does with the level manager's.
    static InfiniteLevelData Build(int level, std::span<const WaveCrateDataArray> startLevels,
                                   std::span<const WaveCreationData> pool);

    int EnemyLevel() const { return enemyLevel_; }

private:
    int enemyLevel_ = 0;
};
