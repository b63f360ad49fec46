/*
 * Checks how a run's random seed is chosen and replayed. An explicit seed is used as it stands,
 * and without one the moment decides. The last test takes the seed that Apply logged, sends it
 * through the command line parser and back into Apply, and expects the same random draws.
 */
#include "app/RunSeed.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <engine/core/Clock.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>

#include "app/CommandLine.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using starwake::RunSeed;

// Ticks count from the Unix epoch, so a caller holding an absolute tick count subtracts
// UnixEpochTicks first and gets it back here.
DateTime At(std::int64_t ticks) {
    return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

TEST(RunSeedTest, AGivenSeedWinsOverTheClock) {
    EXPECT_EQ(RunSeed::Choose(42u, At(0)), 42u);
    // Zero counts as a given seed, not as "none"; only nullopt leaves the choice to the clock.
    EXPECT_EQ(RunSeed::Choose(0u, At(123456789)), 0u);
}

TEST(RunSeedTest, RunsStartedAtDifferentMomentsGetDifferentSeeds) {
    // Starts a millisecond apart, a second apart and a day apart.
    const DateTime base = At(638'000'000'000'000'000 - DateTime::UnixEpochTicks);
    std::set<unsigned int> seeds;
    const std::int64_t steps[] = {0, TimeSpan::TicksPerMillisecond, 2 * TimeSpan::TicksPerMillisecond,
                                  TimeSpan::TicksPerSecond, TimeSpan::TicksPerDay};
    for (std::int64_t step : steps)
        seeds.insert(RunSeed::Choose(std::nullopt, DateTime(base.ticks + step, base.kind)));
    // The set drops duplicates, so its size reaches five only if no two moments share a seed.
    EXPECT_EQ(seeds.size(), std::size(steps));
    EXPECT_EQ(RunSeed::Choose(std::nullopt, base), RunSeed::Choose(std::nullopt, base));
}

TEST(RunSeedTest, TheLoggedSeedRepeatsTheRunWhenGivenBack) {
    engine::FakeClock clock(At(987'654'321'012));
    engine::ScopedClock installed(clock);
    engine::ScopedLogCapture log(true);
    const unsigned int seed = RunSeed::Apply(std::nullopt);
    // A braced list evaluates left to right, which keeps the draws in a fixed order for the
    // comparison below.
    const std::vector<int> first = {engine::Random::Range(0, 1000), engine::Random::Range(0, 1000),
                                    engine::Random::Range(0, 1000)};
    const std::string hint = "--seed " + std::to_string(seed);
    ASSERT_TRUE(log.Contains(engine::LogType::Log, hint));

    const auto parsed = starwake::ParseCommandLine({"--seed", std::to_string(seed)});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(RunSeed::Apply(parsed.options.seed), seed);
    const std::vector<int> again = {engine::Random::Range(0, 1000), engine::Random::Range(0, 1000),
                                    engine::Random::Range(0, 1000)};
    EXPECT_EQ(again, first);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "from --seed"));
}

}  // namespace
