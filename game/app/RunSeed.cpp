#include "app/RunSeed.h"

#include <cstdint>

#include <engine/core/Log.h>
#include <engine/core/Random.h>

namespace starwake {

unsigned int RunSeed::Choose(std::optional<unsigned int> requested, engine::DateTime now) {
    if (requested) return *requested;
    // The clock's 100 ns ticks, folded so that the fast-changing low bits and the date both count.
    const auto ticks = static_cast<std::uint64_t>(now.ticks);
    std::uint64_t mixed = ticks ^ (ticks >> 32);
    mixed *= 0x9E3779B97F4A7C15ull;
    return static_cast<unsigned int>(mixed >> 32);
}

unsigned int RunSeed::Apply(std::optional<unsigned int> requested) {
    const unsigned int seed = Choose(requested, engine::Clock::UtcNow());
    engine::Random::InitState(static_cast<int>(seed));
    engine::Log::Infof("random seed {} ({}; --seed {} repeats this run)", seed,
                       requested ? "from --seed" : "from the clock", seed);
    return seed;
}

}  // namespace starwake
