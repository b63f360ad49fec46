/*
 * Draws with replacement from a weight list that shares the pool's order, so one wave can occur
 * several times in a sequence.
 */
#include "data/LevelGenerationData.h"

#include <engine/core/Log.h>
#include <engine/core/Random.h>

#include "foundation/RandomHelper.h"

std::vector<WaveCreationData> LevelGenerationData::RollWaveSequence(int seed) const {
    engine::Random::InitState(seed);
    std::vector<int> weights;
    weights.reserve(WavePool.size());
    for (const WaveCreationData& entry : WavePool) weights.push_back(entry.SpawnWeight);
    std::vector<WaveCreationData> waves;
    if (WavePool.empty()) {
        // An empty pool is reported only if waves were requested; a count of 0 quietly returns an
        // empty list.
        if (NumCreatedWaves > 0)
            engine::Log::Errorf("level generation {}: no waves in the wave pool", levelName);
        return waves;
    }
    // Without the clamp, a negative count would turn into a huge size_t.
    waves.reserve(static_cast<size_t>(std::max(NumCreatedWaves, 0)));
    for (int i = 0; i < NumCreatedWaves; ++i) {
        const int index = RandomHelper::GetRandomIndexFromWeightsArray(weights);
        if (index >= 0 && static_cast<size_t>(index) < WavePool.size())
            waves.push_back(WavePool[static_cast<size_t>(index)]);
    }
    return waves;
}
