#include "foundation/RandomHelper.h"

#include <cstdint>
#include <limits>

#include <engine/core/Log.h>
#include <engine/core/Random.h>

int RandomHelper::GetRandomIndexFromWeightsArray(std::span<const int> weights) {
    // A negative weight would let the running sum fall back below the draw and skew every later
    // index; it counts as 0.
    std::int64_t total = 0;
    for (int w : weights) total += w > 0 ? w : 0;
    if (total > std::numeric_limits<int>::max()) {
        engine::Log::Error(
            "GetRandomIndexFromWeightsArray: the weights add up to more than the random range holds");
        return -1;
    }
    const int draw = engine::Random::Range(0, static_cast<int>(total));
    std::int64_t running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i] > 0 ? weights[i] : 0;
        if (running > draw) return static_cast<int>(i);
    }
    engine::Log::Warning("No matching weight found in GetRandomIndexFromWeightsArray");
    return -1;
}
