/*
 * Runs the endless stages frame by frame and checks when stages and waves begin and what follows a
 * cleared stage. The fixture fills the level data with two short stages and records the stage
 * events; each test then creates the flow, advances the clock and destroys the enemies by hand.
 * Once the last wave is cleared, the goal flag decides whether the stage index moves on or the
 * same stage is played again. The stage data has to be in place before the flow's first frames.
 */
#include "flow/InfiniteLevelFlow.h"

#include <gtest/gtest.h>

#include <vector>

#include <engine/core/Prefabs.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "../corvane/LevelFixture.h"
#include "corvane/waves/OrganizedWave.h"

using engine::GameObject;
using engine::Runtime;

namespace {

// A power of two is exact in binary, so the frame times add up without rounding: 32 frames are
// exactly half a second.
constexpr double kFrame = 1.0 / 64.0;

class InfiniteLevelFlowTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The prefab registry is shared by all tests in the program, so it is emptied both before
        // and after each one.
        engine::Prefabs::Clear();
        engine::Prefabs::Register("Grunt",
                                  [](GameObject& root) { root.AddComponent<engine::EmptyComponent>(); });
        // The index is used directly on the list below, which is why that list begins with an
        // empty entry for stage 0.
        data->gameData->SetInfiniteLevelIndex(1);
        // Stage 1: two waves of two, a second apart; stage 2: one wave of one.
        level->StartLevelsInfinite = {WaveCrateDataArray{},
                                      WaveCrateDataArray{{Entry(2, 1.0f), Entry(2, 1.0f)}},
                                      WaveCrateDataArray{{Entry(1, 1.0f)}}};
        level->firstInfiniteWaveDelay = 0.5f;
        hub->InfiniteStageStarted.AddListener(
            nullptr,
            [this](engine::Object*, const EventManager::IntEventArgs& e) { started.push_back(e.Value); });
        hub->InfiniteStageCompleted.AddListener(
            nullptr,
            [this](engine::Object*, const EventManager::IntEventArgs& e) { completed.push_back(e.Value); });
        hub->InfiniteLevelFailed.AddListener(nullptr,
                                             [this](engine::Object*, const EventArgs&) { ++failed; });
    }
    void TearDown() override {
        engine::Prefabs::Clear();
        LevelFixture::TearDown();
    }

    // Builds one wave entry around a template object. The template is inactive so that it does not
    // run as a wave itself, and the counter gives each one its own name.
    WaveCreationData Entry(int enemies, float next) {
        GameObject* go = GameObject::Create("Wave" + std::to_string(templates_++));
        go->SetActive(false);
        auto* wave = go->AddComponent<Corvane::OrganizedWave>();
        wave->enemy = engine::Prefabs::Get("Grunt");
        wave->Number = enemies;
        // Makes the wave's enemies count towards TotalEnemiesInStream: stage 1 gives 2 + 2 = 4.
        wave->DoesCountInEnemySum = true;
        WaveCreationData entry;
        entry.Wave = go;
        entry.TimeForNextWave = next;
        return entry;
    }
    // Empty as long as the container for waves has not been created.
    std::vector<engine::Transform*> Waves() const {
        return level->waveContainer ? level->waveContainer->transform().children()
                                    : std::vector<engine::Transform*>{};
    }
    // Destroys the enemies but not the wave objects, and the flow reacts in the frames that
    // follow, so each call is followed by a few frames.
    void KillAll() {
        for (engine::Transform* wave : Waves()) {
            for (engine::Transform* enemy : wave->children()) engine::Destroy(&enemy->gameObject());
        }
    }

    // The stage index of each start in order, so {1, 1} is a repeated stage and {1, 2} an advance.
    std::vector<int> started;
    std::vector<int> completed;
    int failed = 0;
    int templates_ = 0;
};

TEST_F(InfiniteLevelFlowTest, WavesComeOnTheClockAndAClearedWaveBringsTheNextAtOnce) {
    auto* flow = Make<InfiniteLevelFlow>("Flow");
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(flow->StagesStarted(), 0);  // the scene's own first frame comes first
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(flow->StagesStarted(), 1);
    EXPECT_TRUE(GameManager::CurrentStateIs<InfiniteLevelState>());
    EXPECT_EQ(level->TotalEnemiesInStream, 4);
    // The first wave comes after the first-wave delay, counted from the stage's first step.
    Runtime::RunFrames(15, kFrame);
    EXPECT_EQ(started, std::vector<int>{1});
    EXPECT_TRUE(Waves().empty());
    // With the 15 frames before, this makes 35 frames or about 0.55 seconds, just past the delay
    // of 0.5.
    Runtime::RunFrames(20, kFrame);
    ASSERT_EQ(Waves().size(), 1u);
    Runtime::RunFrames(5, kFrame);
    ASSERT_EQ(Waves().front()->children().size(), 2u);
    // Clearing it brings the second wave long before its second has passed.
    KillAll();
    // Four frames are about 0.06 seconds, far less than the second between waves. The one wave
    // left must be the second, as its final flag confirms.
    Runtime::RunFrames(4, kFrame);
    ASSERT_EQ(Waves().size(), 1u);
    EXPECT_TRUE(Waves().front()->gameObject().GetComponent<Corvane::Wave>()->IsFinalWave);
    EXPECT_EQ(level->WaveIndex, 2);
}

TEST_F(InfiniteLevelFlowTest, AReachedGoalCompletesTheStageAndTheNextStartsAfterThePause) {
    auto* flow = Make<InfiniteLevelFlow>("Flow");
    // One second lies after the first wave at about 0.5 and before the second would come by the
    // clock at about 1.5.
    Runtime::RunFrames(64, kFrame);
    KillAll();
    Runtime::RunFrames(8, kFrame);
    // Set before the last wave is cleared, since the result of the stage is decided at that
    // moment.
    level->LevelCompletionGoalReached = true;
    KillAll();
    Runtime::RunFrames(8, kFrame);
    EXPECT_EQ(completed, std::vector<int>{1});
    EXPECT_EQ(data->gameData->InfiniteLevelIndex(), 2);
    EXPECT_TRUE(GameManager::CurrentStateIs<InfinitePausedState>());
    // 368 frames are 5.75 seconds. Even with the 8 frames already run, the pause of six seconds is
    // not over; the 20 frames below carry it past the end.
    Runtime::RunFrames(6 * 64 - 16, kFrame);
    EXPECT_EQ(flow->StagesStarted(), 1);
    Runtime::RunFrames(20, kFrame);
    EXPECT_EQ(flow->StagesStarted(), 2);
    EXPECT_EQ(started, (std::vector<int>{1, 2}));
    EXPECT_EQ(level->TotalEnemiesInStream, 1);
    EXPECT_FALSE(level->LevelCompletionGoalReached);
    EXPECT_TRUE(GameManager::CurrentStateIs<InfiniteLevelState>());
}

// Clears both waves as in the test above but leaves the goal flag unset, so the stage fails and
// the index stays at 1.
TEST_F(InfiniteLevelFlowTest, AMissedGoalPlaysTheSameStageAgainAfterAShorterPause) {
    auto* flow = Make<InfiniteLevelFlow>("Flow");
    Runtime::RunFrames(64, kFrame);
    KillAll();
    Runtime::RunFrames(8, kFrame);
    KillAll();
    Runtime::RunFrames(8, kFrame);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(data->gameData->InfiniteLevelIndex(), 1);
    // 196 frames are just over three seconds, about half the wait after a completed stage.
    Runtime::RunFrames(3 * 64 + 4, kFrame);
    EXPECT_EQ(flow->StagesStarted(), 2);
    EXPECT_EQ(started, (std::vector<int>{1, 1}));
    EXPECT_EQ(level->TotalEnemiesInStream, 4);
}

}  // namespace
