/*
 * Fills in one endless stage: a level that indexes the authored lists copies that list, and any
 * other level gets weighted draws from the global generator. The constructor hands its work to
 * Build and replaces itself with the result; without a level manager it keeps only the level
 * number and an empty wave list.
 */
#include "data/InfiniteLevelData.h"

#include <engine/core/Clock.h>
#include <engine/core/Random.h>

#include "flow/LevelManager.h"
#include "foundation/RandomHelper.h"

InfiniteLevelData::InfiniteLevelData(int level) {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels) {
        enemyLevel_ = level;
        return;
    }
    *this = Build(level, levels->StartLevelsInfinite, levels->InfiniteWavePool);
}

InfiniteLevelData InfiniteLevelData::Build(int level, std::span<const WaveCrateDataArray> startLevels,
                                           std::span<const WaveCreationData> pool) {
    InfiniteLevelData data;
    data.enemyLevel_ = level;
    if (level >= 0 && static_cast<size_t>(level) < startLevels.size()) {
        data.EnemyWaves = startLevels[static_cast<size_t>(level)].Waves;
        return data;
    }
    engine::Random::InitState(level);
    // Integer division: level 25 gives 25 / 10 + 4 = 6 draws.
    const int count = level / NUM_WAVES_INCREASE_PER_X_LEVELS + BASE_NUMWAVES_PER_INFINITE_LEVEL;
    std::vector<int> weights;
    weights.reserve(pool.size());
    for (const WaveCreationData& entry : pool) weights.push_back(entry.SpawnWeight);
    if (!pool.empty()) {
        for (int i = 0; i < count; ++i) {
            const int index = RandomHelper::GetRandomIndexFromWeightsArray(weights);
            // A draw that gives no valid index is skipped, so a stage can hold fewer than count
            // waves.
            if (index >= 0 && static_cast<size_t>(index) < pool.size()) {
                data.EnemyWaves.push_back(pool[static_cast<size_t>(index)]);
            }
        }
    }
    // Only the stage's waves repeat; what follows draws from the (injectable) clock.
    engine::Random::InitState(static_cast<int>(static_cast<uint32_t>(engine::Clock::Now().Ticks())));
    return data;
}
