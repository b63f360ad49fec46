/*
 * Drives the endless mode frame by frame: from the begin state through a pause into a stage and,
 * once that stage is won or lost, through another pause into the one that follows. EndlessFlowTest
 * lays a small stage table over FlowFixture, and StageEndTest runs one body for a won and for a
 * lost stage. Movement, kills and hub events go in; the current state, the recorded events and the
 * level's counters are compared. Stage data has to be in place before the stage that uses it
 * starts.
 */
#include <gtest/gtest.h>

#include <vector>

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>

#include "FlowFixture.h"
#include "flow/GalaxyManager.h"
#include "flow/OfflineProgressManager.h"
#include "screens/BlendInfoManager.h"

using engine::LogType;
using engine::Runtime;

namespace {

// Row 0 of the stage table is left empty because stages count from 1, so the stage index held in
// the game data is also the row.
class EndlessFlowTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // Stage 1: one wave of ten; stage 2: one wave of one.
        level->StartLevelsInfinite = {WaveCrateDataArray{}, WaveCrateDataArray{{Entry(10, 1.0f)}},
                                      WaveCrateDataArray{{Entry(1, 1.0f)}}};
        // Half a second keeps the first wave well inside the three-second limit that
        // StartFirstStage allows for its enemies.
        level->firstInfiniteWaveDelay = 0.5f;
    }
    // From the data's arrival through the first movement into stage 1, with its ten enemies out.
    void StartFirstStage() {
        // The helper returns void because a fatal ASSERT leaves the function it stands in by a
        // plain return.
        hub->OnUserDataLoaded();
        Move(3.0f, 4.0f);
        ASSERT_TRUE(RunUntil([] { return GameManager::CurrentStateIs<InfiniteLevelState>(); }, 0.25));
        ASSERT_TRUE(RunUntil([this] { return Alive().size() == 10u; }, 3.0));
    }
};

TEST_F(EndlessFlowTest, TheFirstMovementAtTheThresholdLeadsThroughThePauseIntoTheStage) {
    struct Case {
        float x, y;
        bool moves;
    };
    // Lengths 0.49 and 0.5 (a 0.3-0.4-0.5 triangle).
    const Case cases[] = {{0.294f, 0.392f, false}, {0.3f, 0.4f, true}};
    // The order matters: the moving case sets playerMovedAlready and nothing in this loop sets it
    // back, so the case that stays put has to come first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        int firstMoves = 0;
        const int listener = hub->PlayerMovedShipFirstTime.AddListener(
            nullptr, [&firstMoves](engine::Object*, const EventArgs&) { ++firstMoves; });
        engine::ScopedLogCapture log(true);
        hub->OnUserDataLoaded();
        Runtime::RunFrames(3, kFrame);
        EXPECT_TRUE(GameManager::CurrentStateIs<BeginGameState>());
        // The threshold is inclusive: a length of 0.49 leaves the begin state in place, and 0.5 is
        // already enough to leave it.
        Move(c.x, c.y);
        Runtime::RunFrames(3, kFrame);
        EXPECT_EQ(GameManager::CurrentStateIs<InfiniteLevelState>(), c.moves);
        EXPECT_EQ(GameManager::CurrentStateIs<BeginGameState>(), !c.moves);
        EXPECT_EQ(firstMoves, c.moves ? 1 : 0);
        EXPECT_EQ(data->playerMovedAlready, c.moves);
        EXPECT_TRUE(log.Contains(LogType::Log, "entering BeginGameState"));
        // Three frames cover the whole chain, so on a first movement the pause is only passed
        // through and does not hold the player up. Without the movement none of the four lines may
        // appear.
        for (const char* line : {"exiting BeginGameState", "entering InfinitePausedState",
                                 "exiting InfinitePausedState", "entering Infinite state"}) {
            EXPECT_EQ(log.Contains(LogType::Log, line), c.moves) << line;
        }
        // The listener holds a reference to firstMoves, which ends with this iteration, so it has
        // to be removed before the next case raises the event again.
        hub->PlayerMovedShipFirstTime.RemoveListener(listener);
    }
}

TEST_F(EndlessFlowTest, APlayerWhoMovedAlreadyLandsInAHeldPauseAndTheStartScreenHoldsTheBeginState) {
    hub->OnUserDataLoaded();
    data->startScreenActive = true;
    // A direction of length 5 is far above the threshold, so only the start screen can be what
    // keeps the begin state for the whole second.
    Move(3.0f, 4.0f);
    RunSeconds(1.0);
    EXPECT_TRUE(GameManager::CurrentStateIs<BeginGameState>());
    EXPECT_FALSE(data->playerMovedAlready);

    data->startScreenActive = false;
    data->playerMovedAlready = true;
    // The direction is zeroed before another frame runs, which leaves the flag, and not a
    // movement, as the reason for the change of state.
    Move(0.0f, 0.0f);
    Runtime::RunFrames(1, kFrame);
    ASSERT_NE(Current<InfinitePausedState>(), nullptr);
    // A delay of 0 marks a pause that does not end by itself, unlike the positive delays after a
    // finished stage.
    EXPECT_FLOAT_EQ(Current<InfinitePausedState>()->Delay, 0.0f);
    EXPECT_TRUE(data->gameData->InfinitePaused());
    // Held: no delay routine, so no stage until a continue.
    RunSeconds(10.0);
    EXPECT_TRUE(GameManager::CurrentStateIs<InfinitePausedState>());
    EXPECT_TRUE(started.empty());
}

// One outcome of a ten-enemy stage: how many are killed, whether that wins, the stage index
// expected afterwards and the expected pause in seconds.
struct StageCase {
    int kills;
    bool won;
    int stageAfter;
    float pause;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class StageEndTest : public EndlessFlowTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageEndTest, EightOfTenKillsCompleteTheStageAndSevenFailIt) {
    const StageCase c = GetParam();
    StartFirstStage();
    EXPECT_EQ(started, std::vector<int>{1});
    EXPECT_EQ(level->TotalEnemiesInStream, 10);
    EXPECT_EQ(level->GetCurrentLevelCompletionGoal(), LevelCompletionGoal::DestroyEnemies);
    // The field is emptied in both cases. With 7 kills the other three enemies leave without
    // reward, so the stage ends but the kill counter stays at 7.
    Clear(c.kills);
    EXPECT_EQ(level->DestroyedEnemiesinStream, c.kills);
    // Checked before another frame runs: the goal is decided while the enemies are being
    // destroyed, not by a later update.
    EXPECT_EQ(level->LevelCompletionGoalReached, c.won);

    ASSERT_TRUE(RunUntil([] { return GameManager::CurrentStateIs<InfinitePausedState>(); }, 0.5));
    EXPECT_FLOAT_EQ(Current<InfinitePausedState>()->Delay, c.pause);
    EXPECT_EQ(completed, c.won ? std::vector<int>{1} : std::vector<int>{});
    EXPECT_EQ(failed, c.won ? 0 : 1);
    // The index has already moved on, or stayed at 1 after a loss, when the pause begins; the next
    // start only reads it.
    EXPECT_EQ(data->gameData->InfiniteLevelIndex(), c.stageAfter);
    EXPECT_EQ(level->GetCurrentLevelCompletionGoal(), LevelCompletionGoal::None);

    // The next stage starts by itself once the pause is over, not before.
    RunSeconds(c.pause - 0.1);
    EXPECT_TRUE(GameManager::CurrentStateIs<InfinitePausedState>());
    // For the 6 second pause the first run is 377 whole frames, about 5.89 s, and these 16 frames
    // bring it to about 6.14 s, just past the end.
    RunSeconds(0.25);
    EXPECT_TRUE(GameManager::CurrentStateIs<InfiniteLevelState>());
    EXPECT_EQ(started, (std::vector<int>{1, c.stageAfter}));
    // The new stage has to start with a clean result, or the 8 kills of the last one would count
    // towards it.
    EXPECT_FALSE(level->LevelCompletionGoalReached);
    EXPECT_EQ(level->DestroyedEnemiesinStream, 0);
}

INSTANTIATE_TEST_SUITE_P(Kills, StageEndTest,
                         ::testing::Values(StageCase{8, true, 2, 6.0f}, StageCase{7, false, 1, 3.0f}));

TEST_F(EndlessFlowTest, ThePauseWaitsForTheIdleIncomePopupAndLeavesAShownOverlayToItsButtons) {
    auto* idle = Make<OfflineProgressManager>("Idle");
    idle->IdleIncomePopup = engine::GameObject::Create("IdleIncomePopup");
    auto* overlays = Make<BlendInfoManager>("Overlays");
    // The canvas has no child yet, so in the first half of the test no overlay is shown and only
    // the popup can hold the stage back.
    overlays->ContinueCanvas =
        engine::GameObject::Create("ContinueCanvas")->AddComponent<engine::CanvasGroup>();

    // The popup is open when the delay ends: the stage waits until it has closed.
    game->Gamestate().ChangeState(std::make_unique<InfinitePausedState>(2.0f));
    // Five seconds is well past the delay of 2, so the state is held by the open popup and not by
    // the clock.
    RunSeconds(5.0);
    EXPECT_TRUE(GameManager::CurrentStateIs<InfinitePausedState>());
    idle->IdleIncomePopup->SetActive(false);
    Runtime::RunFrames(2, kFrame);
    EXPECT_TRUE(GameManager::CurrentStateIs<InfiniteLevelState>());

    // A continue overlay is up when the delay ends: its buttons decide, the routine changes nothing.
    engine::GameObject::Create("StageCompletedInfo", &overlays->ContinueCanvas->transform());
    // The info object is put under the canvas before this pause starts, so it is already there
    // when the delay of 1 second runs out.
    game->Gamestate().ChangeState(std::make_unique<InfinitePausedState>(1.0f));
    RunSeconds(3.0);
    EXPECT_TRUE(GameManager::CurrentStateIs<InfinitePausedState>());
    // Closing the overlay does not bring the spent delay routine back: three more seconds pass and
    // the pause still stands.
    overlays->CloseAllInfos();
    RunSeconds(3.0);
    EXPECT_TRUE(GameManager::CurrentStateIs<InfinitePausedState>());
}

TEST_F(EndlessFlowTest, AStageWhoseLastEntryMakesNoWaveStillEnds) {
    // The second entry is default-made and has no wave object, so it puts no enemies on the field
    // but still takes a place in the stream.
    level->StartLevelsInfinite[1] = WaveCrateDataArray{{Entry(2, 1.0f), WaveCreationData{}}};
    hub->OnUserDataLoaded();
    Move(3.0f, 4.0f);
    ASSERT_TRUE(RunUntil([this] { return Alive().size() == 2u; }, 3.0));
    // The kills wait until the index has passed the empty entry. From then on no later wave can
    // end the stage, so the end has to come from these two enemies.
    ASSERT_TRUE(RunUntil([this] { return level->WaveIndex == 2; }, 3.0));
    Clear(2);
    ASSERT_TRUE(RunUntil([] { return GameManager::CurrentStateIs<InfinitePausedState>(); }, 0.5));
    EXPECT_EQ(completed, std::vector<int>{1});
    EXPECT_EQ(data->gameData->InfiniteLevelIndex(), 2);
}

TEST_F(EndlessFlowTest, AGalaxyLevelsBossTotalDoesNotLingerIntoTheEndlessStages) {
    GalaxyLevelData galaxyLevel;
    galaxyLevel.levelStats.emplace();
    // The boss wave is left out of the ordinary enemy sum and shows up in the boss total instead,
    // which is 1 here.
    galaxyLevel.levelStats->Waves = {Entry(1, 5.0f, "Boss", true)};
    level->SetCurrentLevelData(&galaxyLevel);
    EnterState<GalaxyLevelState>();
    EXPECT_EQ(level->TotalBossEnemiesInStream, 1);

    level->SetCurrentLevelData(nullptr);
    EnterState<InfiniteLevelState>();
    EXPECT_EQ(level->TotalBossEnemiesInStream, 0);
    // This kill would match a leftover boss total of 1 and could finish the stage; with the total
    // back at 0 it is not even counted.
    Corvane::Enemy* boss = MakeEnemy({0, 0, 0});
    boss->IsBoss = true;
    boss->StartDestroy();
    EXPECT_EQ(level->DestroyedBossEnemiesinStream, 0);
    EXPECT_FALSE(level->LevelCompletionGoalReached);
}

TEST_F(EndlessFlowTest, AShipWithoutSpeedLeavesTheWaveClockAndGivesTheReferenceCountdown) {
    struct Case {
        float speed;
        float factor;
        float countdown;
        bool logged;
    };
    // The first case has to run first: it sets the factor to 10 / 20 = 0.5, and the two unusable
    // speeds must leave that value alone. Their countdown falls back to 60 seconds, the same as
    // 600 / 10.
    const Case cases[] = {{20.0f, 0.5f, 30.0f, false}, {0.0f, 0.5f, 60.0f, true}, {-5.0f, 0.5f, 60.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        engine::ScopedLogCapture log(true);
        // The ship's own field and the event carry the same speed, so the wave factor and the
        // countdown cannot disagree about it.
        ActiveShip().speed = c.speed;
        hub->OnPlayerSpeedChanged(c.speed);
        EXPECT_FLOAT_EQ(level->TimeBetweenLevelsFactor, c.factor);
        level->SetLevelCompletionGoal(LevelCompletionGoal::Survive);
        EXPECT_FLOAT_EQ(level->SurviveDefendDuration, c.countdown);
        EXPECT_EQ(log.Contains(LogType::Error, "no usable speed"), c.logged);
    }
}

TEST_F(EndlessFlowTest, ResetInfiniteStageGoesBackToStageOneAfterAPause) {
    StartFirstStage();
    // Set after the stage has started, so the running stage is still stage 1 and only the stored
    // index has to be brought back from 7.
    data->gameData->SetInfiniteLevelIndex(7);
    int switchedBack = 0;
    hub->SwitchBackToInfiniteLevel.AddListener(nullptr,
                                               [&](engine::Object*, const EventArgs&) { ++switchedBack; });
    level->ResetInfiniteStage();
    EXPECT_EQ(data->gameData->InfiniteLevelIndex(), 1);
    // No frame has run since the reset, so the pause is entered inside the call itself.
    ASSERT_NE(Current<InfinitePausedState>(), nullptr);
    EXPECT_FLOAT_EQ(Current<InfinitePausedState>()->Delay, 4.0f);
    EXPECT_EQ(switchedBack, 1);
    // The ten enemies from StartFirstStage get two frames to leave the field.
    Runtime::RunFrames(2, kFrame);
    EXPECT_TRUE(Alive().empty());
}

}  // namespace
