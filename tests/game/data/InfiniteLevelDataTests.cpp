/*
 * Checks how an endless stage number becomes a list of enemy waves. Stages that have an entry in
 * startLevels take it as it stands, later ones draw from the weighted pool with a seed that
 * depends on the stage. Drawing goes through the shared engine::Random, so the tests also pin the
 * state that Build and RollWaveSequence leave it in. The fixture installs a fake clock, which
 * makes the time-based reseeding after a build repeatable.
 */
#include "data/InfiniteLevelData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <engine/core/Clock.h>
#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>

#include "data/LevelGenerationData.h"
#include "flow/LevelManager.h"

using engine::GameObject;

namespace {

class InfiniteLevelDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Clock::SetClock(&clock);
        for (int i = 0; i < 3; ++i) {
            WaveCreationData entry;
            entry.Wave = GameObject::Create("Pool" + std::to_string(i));
            // Pool0 and Pool2 weigh the same and Pool1 weighs nothing, so a Pool1 in a generated
            // stage would show that weights were ignored.
            entry.SpawnWeight = i == 1 ? 0 : 5;
            entry.TimeForNextWave = static_cast<float>(i);
            pool.push_back(entry);
        }
        WaveCrateDataArray first;
        // Stage 1 lists the zero-weight wave twice. No draw could give that, so an authored list
        // cannot be mistaken for a generated one.
        first.Waves = {pool[1], pool[1]};
        startLevels = {WaveCrateDataArray{}, first};
    }
    void TearDown() override {
        // The clock is a member of the fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed.
        engine::Clock::SetClock(nullptr);
        engine::Runtime::Reset();
    }

    static std::vector<std::string> Names(const std::vector<WaveCreationData>& waves) {
        std::vector<std::string> names;
        for (const auto& w : waves) names.push_back(w.Wave ? w.Wave->name() : "");
        return names;
    }

    engine::FakeClock clock{engine::DateTime(2026, 12, 30, 8, 0, 0, engine::DateTimeKind::Utc)};
    std::vector<WaveCreationData> pool;
    std::vector<WaveCrateDataArray> startLevels;
};

TEST_F(InfiniteLevelDataTest, GeneratedStagesGetFourWavesPlusOneEveryTenStages) {
    struct Case {
        int stage;
        size_t waves;
    };
    // The count is 4 + stage / 10 in whole numbers: 9 gives 4, 10 gives 5, 25 gives 4 + 2 = 6 and
    // 100 gives 4 + 10 = 14.
    for (const Case c : {Case{2, 4}, Case{9, 4}, Case{10, 5}, Case{19, 5}, Case{25, 6}, Case{100, 14}}) {
        const InfiniteLevelData data = InfiniteLevelData::Build(c.stage, startLevels, pool);
        EXPECT_EQ(data.EnemyLevel(), c.stage);
        EXPECT_EQ(data.EnemyWaves.size(), c.waves) << c.stage;
        // A weight of 0 is never drawn.
        for (const auto& name : Names(data.EnemyWaves)) EXPECT_NE(name, "Pool1") << c.stage;
    }
}

TEST_F(InfiniteLevelDataTest, AStageAlwaysGetsTheSameWavesWhateverCameBefore) {
    const auto first = Names(InfiniteLevelData::Build(37, startLevels, pool).EnemyWaves);
    // Moves the shared generator to an unrelated state, so the second build can match the first
    // only if it seeds itself.
    engine::Random::InitState(12345);
    engine::Random::value();
    const auto second = Names(InfiniteLevelData::Build(37, startLevels, pool).EnemyWaves);
    EXPECT_EQ(first, second);
    // Different stages draw differently somewhere in the first few.
    bool differs = false;
    for (int stage = 38; stage < 48 && !differs; ++stage) {
        differs = Names(InfiniteLevelData::Build(stage, startLevels, pool).EnemyWaves) !=
                  std::vector<std::string>(first.begin(), first.begin() + 4);
    }
    EXPECT_TRUE(differs);
}

TEST_F(InfiniteLevelDataTest, AfterGeneratingTheGeneratorContinuesFromTheClock) {
    InfiniteLevelData::Build(12, startLevels, pool);
    const float afterBuild = engine::Random::value();
    // Repeats the seed Build ends with: the low 32 bits of the clock's ticks. The test never
    // advances the fake clock, so both seeds are equal.
    engine::Random::InitState(static_cast<int>(static_cast<uint32_t>(clock.Now().Ticks())));
    EXPECT_EQ(afterBuild, engine::Random::value());
}

TEST_F(InfiniteLevelDataTest, AuthoredStagesUseTheirListAndLeaveTheGeneratorAlone) {
    engine::Random::InitState(99);
    const float expected = engine::Random::value();
    // Rewinds to the state before the expected draw. A draw or reseed inside Build would then
    // change the value read after it.
    engine::Random::InitState(99);
    const InfiniteLevelData data = InfiniteLevelData::Build(1, startLevels, pool);
    EXPECT_EQ(Names(data.EnemyWaves), (std::vector<std::string>{"Pool1", "Pool1"}));
    EXPECT_EQ(engine::Random::value(), expected);
    // Stage 0 has an authored (empty) entry too.
    EXPECT_TRUE(InfiniteLevelData::Build(0, startLevels, pool).EnemyWaves.empty());
}

TEST_F(InfiniteLevelDataTest, TheConstructorReadsTheLevelManagersListsAndAnEmptyPoolGivesNoWaves) {
    auto* levels = GameObject::Create("Levels")->AddComponent<LevelManager>();
    levels->StartLevelsInfinite = startLevels;
    levels->InfiniteWavePool = pool;
    EXPECT_EQ(InfiniteLevelData(1).EnemyWaves.size(), 2u);
    // Stage 5 lies past the two authored entries, so it is generated with 4 + 5 / 10 = 4 waves.
    EXPECT_EQ(InfiniteLevelData(5).EnemyWaves.size(), 4u);
    levels->InfiniteWavePool.clear();
    EXPECT_TRUE(InfiniteLevelData(5).EnemyWaves.empty());
}

TEST(LevelGenerationDataTest, RollWaveSequenceRepeatsForASeedAndLeavesTheGeneratorRunning) {
    engine::Runtime::Reset();
    LevelGenerationData generation;
    generation.NumCreatedWaves = 6;
    for (int i = 0; i < 4; ++i) {
        WaveCreationData entry;
        entry.Wave = GameObject::Create("W" + std::to_string(i));
        entry.SpawnWeight = i + 1;
        generation.WavePool.push_back(entry);
    }
    const auto first = generation.RollWaveSequence(7);
    // Taken right after the first roll, this is the seventh-wave position of the sequence for seed
    // 7; the second roll has to end at the same place.
    const float next = engine::Random::value();
    const auto second = generation.RollWaveSequence(7);
    ASSERT_EQ(first.size(), 6u);
    ASSERT_EQ(second.size(), 6u);
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].Wave.get(), second[i].Wave.get());
    // Not reseeded afterwards: the draw after the roll continues the seeded sequence.
    EXPECT_EQ(engine::Random::value(), next);

    generation.WavePool.clear();
    EXPECT_TRUE(generation.RollWaveSequence(7).empty());
    engine::Runtime::Reset();
}

}  // namespace
