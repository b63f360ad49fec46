#pragma once

#include <string>
#include <vector>

#include "flow/WaveCreationData.h"

// The authored generation record of one galaxy level type, as far as the wave roll needs it.
class LevelGenerationData {
public:
    std::string levelName;
    bool IsRandomWavePool = false;
    int NumCreatedWaves = 0;
    std::vector<WaveCreationData> WavePool;

    // Seeds the global generator with `seed` and draws NumCreatedWaves waves from the pool by weight. The
    // generator is left as the draws leave it: the caller reseeds it.
    std::vector<WaveCreationData> RollWaveSequence(int seed) const;
};
