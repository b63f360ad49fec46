/*
 * Plays galaxy levels from their start to a win, a loss or a reward and checks their timing and
 * that a result is reported once. GalaxyFlowTest adds the managers that combine modifiers, hold
 * buffs and scale enemies, and owns the one level description the tests fill in. A test first
 * writes the goal and waves through Stats, then calls Play, and from there reads the level's
 * results and the times at which waves and the planet appear.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>

#include "FlowFixture.h"
#include "data/BalanceValueManager.h"
#include "data/EnemyProgression.h"
#include "flow/GalaxyManager.h"
#include "flow/LevelStatsCalculationManager.h"
#include "ship/BuffManager.h"

using engine::LogType;
using engine::Runtime;

namespace {

class GalaxyFlowTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Make<GalaxyManager>("GalaxyManager");
        Make<LevelStatsCalculationManager>("LevelStats");
        buffs = Make<BuffManager>("Buffs");
        auto* balance = Make<BalanceValueManager>("Balance");
        auto* progression = balance->gameObject().AddComponent<EnemyProgression>();
        // The top level is set before BuildTables, which works from it; the finished tables are
        // then handed to the balance manager.
        progression->MaxLevel = 10;  // every health and damage factor 1
        progression->BuildTables();
        balance->enemyProgression = progression;
        level->firstGalaxyWaveDelay = 1.0f;
        // The stats are optional and Stats dereferences them unchecked, so they have to exist
        // before a test touches them.
        galaxyLevel.levelStats.emplace();
        galaxyLevel.levelStats->enemyLevel = 2;
        // Absolute times are stored; a test subtracts its own start time.
        hub->SpawnGalaxyPlanet.AddListener(
            nullptr, [this](engine::Object*, const EventArgs&) { planetAt.push_back(Now()); });
    }
    static float Now() { return engine::Time::time(); }
    void Play() {
        // The data goes in before the state is entered, because entering it starts the level from
        // that data.
        level->SetCurrentLevelData(&galaxyLevel);
        EnterState<GalaxyLevelState>();
    }
    GalaxyLevelStats& Stats() { return *galaxyLevel.levelStats; }

    BuffManager* buffs = nullptr;
    // A member and not a local, because the level keeps a pointer to it while the test runs.
    GalaxyLevelData galaxyLevel;
    std::vector<float> planetAt;
};

TEST_F(GalaxyFlowTest, ASurviveLevelWithModifiersCountsDownFromTheShipsSpeedAndReportsTheWin) {
    ActiveShip().speed = 20.0f;
    hub->OnPlayerSpeedChanged(20.0f);
    Stats().levelType = GalaxyLevelType::Planet;
    Stats().CompletionGoal = LevelCompletionGoal::Survive;
    // The enemies stay on the field: only the countdown can end the level.
    Stats().Waves = {Entry(3, 100.0f)};
    // Modifiers of the same type add up, 30 + 20 = 50, while the buff keeps its own value of 4.
    Stats().ActiveLevelModifiers = std::vector<GalaxyLevelModifier>{
        {LevelModType::EnemyHealth, 30}, {LevelModType::EnemyHealth, 20}, {LevelModType::PlayerBuff, 4}};
    engine::ScopedLogCapture log(true);
    Play();
    EXPECT_TRUE(log.Contains(LogType::Log, "entering GalaxyLevel State"));
    ASSERT_TRUE(Stats().combinedMods.has_value());
    EXPECT_EQ(Stats().combinedMods->enemyHealthPercent, 50);
    EXPECT_EQ(Stats().combinedMods->playerBuffValue, 4);
    EXPECT_FLOAT_EQ(level->SurviveDefendDuration, 30.0f);  // 600 / 20

    // Taken right after the start, so the expected win is at 1 s for the first wave plus 30 s of
    // countdown.
    const float start = Now();
    ASSERT_TRUE(RunUntil([this] { return Alive().size() == 3u; }, 2.0));
    EXPECT_EQ(galaxyStarted, std::vector<int>{2});
    // +50 % health on every spawned enemy, and the level-wide degeneration buff of 4 on the ship.
    for (const Corvane::Enemy* enemy : Alive()) EXPECT_FLOAT_EQ(enemy->MaxHealth(), 15.0f);
    ASSERT_EQ(buffs->activePlayerBuffList.size(), 1u);
    EXPECT_TRUE(buffs->activePlayerBuffList[0].levelWide);
    float degeneration = 0.0f;
    // The active buff is passed on during the subscription itself, as the sum is read without
    // running a frame.
    buffs->SubscribeTemporalModifiersToActiveShip([&degeneration](float v) { degeneration += v; });
    EXPECT_FLOAT_EQ(degeneration, 4.0f);

    ASSERT_TRUE(RunUntil([this] { return !galaxyWon.empty(); }, 40.0));
    // The countdown starts with the first wave, a second after the level's start.
    EXPECT_NEAR(Now() - start, 31.0f, 0.1f);
    EXPECT_EQ(galaxyWon, std::vector<int>{static_cast<int>(GalaxyLevelType::Planet)});
    EXPECT_TRUE(level->LevelCompletionGoalReached);
    // Ten more seconds with the enemies still on the field would show a second report of the same
    // win.
    RunSeconds(10.0);
    EXPECT_EQ(galaxyWon.size(), 1u);

    // Leaving the level ends its buff and resets it.
    level->SetCurrentLevelData(nullptr);
    EnterState<InfinitePausedState>();
    EXPECT_TRUE(buffs->activePlayerBuffList.empty());
    EXPECT_TRUE(log.Contains(LogType::Log, "exiting GalaxyLevel State"));
    EXPECT_EQ(level->GetCurrentLevelCompletionGoal(), LevelCompletionGoal::None);
}

TEST_F(GalaxyFlowTest, AShipLostDuringTheCountdownNeverReportsAWin) {
    // At speed 10 the countdown is 600 / 10 = 60 seconds, and it begins with the first wave.
    ActiveShip().speed = 10.0f;
    Stats().CompletionGoal = LevelCompletionGoal::Defend;
    Stats().Waves = {Entry(2, 100.0f)};
    Play();
    ASSERT_TRUE(RunUntil([this] { return Alive().size() == 2u; }, 2.0));
    level->PlayerDeadStopGalaxyLevel();
    EXPECT_EQ(level->CurrentLevelData, nullptr);  // the failure clears the current level
    // 65 seconds outlast the whole countdown, so one that was still running after the loss would
    // have reported its win by now.
    RunSeconds(65.0);
    EXPECT_TRUE(galaxyWon.empty());
    EXPECT_FALSE(level->LevelCompletionGoalReached);
}

TEST_F(GalaxyFlowTest, AnEndReportedTwiceBooksTheLevelOnce) {
    Stats().CompletionGoal = LevelCompletionGoal::DestroyEnemies;
    Stats().Waves = {Entry(2, 100.0f)};
    Play();
    ASSERT_TRUE(RunUntil([this] { return Alive().size() == 2u; }, 2.0));
    // Two final-wave reports while enemies are still alive, then the field is cleared with kills.
    hub->OnLastEnemeyOfLastWaveDestroyed();
    hub->OnLastEnemeyOfLastWaveDestroyed();
    // The kills reach the goal by the regular way after both reports, which gives the level one
    // more chance to be booked again.
    Clear(2);
    RunSeconds(1.0);
    EXPECT_TRUE(level->LevelCompletionGoalReached);
    EXPECT_EQ(galaxyWon.size(), 1u);
}

TEST_F(GalaxyFlowTest, WavesComeOnTheShipsClockAndThePlanetHalfAnIntervalAfterTheSecondToLastWave) {
    struct Case {
        float speed;
        int waves;
        std::vector<float> waveTimes;  // after the level's start
        std::vector<float> planetTimes;
    };
    // A speed of 10 keeps the 4 second interval and 20 halves it to 2. The planet follows the
    // second-to-last wave by half of that: 5 + 2 = 7 in the first case, 3 + 1 = 4 in the second.
    const Case cases[] = {
        {10.0f, 3, {1.0f, 5.0f, 9.0f}, {7.0f}},
        {20.0f, 3, {1.0f, 3.0f, 5.0f}, {4.0f}},
        {10.0f, 1, {1.0f}, {}},  // no second-to-last wave: no planet
    };
    for (const Case& c : cases) {
        // Gives the cases different trace values: 103, 203 and 101.
        SCOPED_TRACE(c.speed * 10 + c.waves);
        // The speed has to be known before Play, so that the wave clock has the right factor from
        // the first interval on.
        hub->OnPlayerSpeedChanged(c.speed);
        Stats().levelType = GalaxyLevelType::Planet;
        Stats().CompletionGoal = LevelCompletionGoal::DestroyEnemies;
        // The level description and planetAt are shared by the cases, so what the last one left is
        // dropped first.
        Stats().Waves.clear();
        for (int i = 0; i < c.waves; ++i) Stats().Waves.push_back(Entry(1, 4.0f));
        planetAt.clear();
        Play();
        const float start = Now();
        std::vector<float> waveTimes;
        int seen = 0;
        RunUntil(
            [&] {
                // A rise of the index is noticed in the frame after which it is checked, so a time
                // can be late by a frame; the tolerance of 0.05 s is about three frames.
                if (level->WaveIndex > seen) {
                    seen = level->WaveIndex;
                    waveTimes.push_back(Now() - start);
                }
                // Watching goes on to 12 s although the last wave is due at 9, so a surplus wave
                // or planet would be caught too.
                return Now() - start > 12.0f;
            },
            13.0);
        // The sizes are asserted first because the loop below indexes both lists.
        ASSERT_EQ(waveTimes.size(), c.waveTimes.size());
        for (size_t i = 0; i < waveTimes.size(); ++i) EXPECT_NEAR(waveTimes[i], c.waveTimes[i], 0.05f) << i;
        ASSERT_EQ(planetAt.size(), c.planetTimes.size());
        for (size_t i = 0; i < planetAt.size(); ++i)
            EXPECT_NEAR(planetAt[i] - start, c.planetTimes[i], 0.05f);
        // Leaves the level, so the next case enters the galaxy state afresh.
        EnterState<InfinitePausedState>();
    }
}

TEST_F(GalaxyFlowTest, AStationRewardReturnsToTheEndlessModeFromInsideItsOwnEnter) {
    Stats().levelType = GalaxyLevelType::Station;
    // Filled in by hand, since this test does not play the level; the last check can then show
    // that they were cleared.
    Stats().combinedMods = LevelStatsCalculationManager::CombinedLevelMods{};
    level->SetCurrentLevelData(&galaxyLevel);
    // Low health makes the refill to 100 visible.
    ActiveShip().currHP = 10.0f;
    int switchedBack = 0;
    int levelInfo = 0;
    hub->SwitchBackToInfiniteLevel.AddListener(nullptr,
                                               [&](engine::Object*, const EventArgs&) { ++switchedBack; });
    hub->UpdateGalaxyLevelInfo.AddListener(nullptr, [&](engine::Object*, const EventArgs&) { ++levelInfo; });
    engine::ScopedLogCapture log(true);
    EnterState<ShowRewardState>();
    // The reward state is already gone when EnterState returns, because it changes the state while
    // it is still being entered.
    ASSERT_NE(Current<InfinitePausedState>(), nullptr);
    EXPECT_FLOAT_EQ(Current<InfinitePausedState>()->Delay, 4.0f);
    EXPECT_TRUE(log.Contains(LogType::Log, "entering ShowReward State"));
    // Once by the reward state's exit, once by the decision after the change.
    EXPECT_EQ(switchedBack, 2);
    EXPECT_EQ(levelInfo, 2);
    EXPECT_FLOAT_EQ(ActiveShip().currHP, 100.0f);
    EXPECT_EQ(level->CurrentLevelData, nullptr);
    // The level's modifiers are dropped along with the pointer to it, so they cannot carry over
    // into a later level.
    EXPECT_FALSE(Stats().combinedMods.has_value());
}

}  // namespace
