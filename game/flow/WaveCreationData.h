#pragma once

#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

// One entry of a wave list: the wave's template (an empty entry creates no wave but still takes its
// turn), the seconds to the next wave before scaling, and its weight in the random wave pools.
struct WaveCreationData {
    engine::Ref<engine::GameObject> Wave;
    float TimeForNextWave = 0.0f;
    int SpawnWeight = 0;
};

// An authored wave list.
struct WaveCrateDataArray {
    std::vector<WaveCreationData> Waves;
};
