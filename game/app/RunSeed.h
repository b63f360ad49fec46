#pragma once

#include <optional>

#include <engine/core/Clock.h>

namespace starwake {

// The seed of the global generator for one run: the one given with --seed, else one taken from the clock,
// so that two runs differ unless asked to repeat. Either way the run logs it ("--seed N" repeats the run).
class RunSeed {
public:
    static unsigned int Choose(std::optional<unsigned int> requested, engine::DateTime now);
    // Chooses the seed (from engine::Clock when none is given), seeds engine::Random and logs the seed.
    static unsigned int Apply(std::optional<unsigned int> requested);
};

}  // namespace starwake
