#pragma once

#include <span>

class RandomHelper {
public:
    // A weighted pick on the engine's global generator: index i comes with probability
    // weights[i] / sum. A weight of 0 (or below) is never picked. -1, with a warning, when no
    // weight is positive.
    //
    // Seeded level generation replays through this, so the draw is fixed: one
    // Random::Range(0, sum), then the first index whose running sum exceeds it.
    static int GetRandomIndexFromWeightsArray(std::span<const int> weights);
};
