#include "flow/StateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <engine/core/Log.h>
#include <engine/core/Routine.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>

#include "../corvane/LevelFixture.h"
#include "flow/GameManager.h"

namespace {

// A state that writes what happens to it into a shared journal and may run an action from its Enter or
// Tick; after the action it writes into itself again, which the sanitizer catches when the machine has
// freed it meanwhile.
class JournalState : public GameStateInterface {
public:
    JournalState(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}
    std::function<void()> onEnter;
    std::function<void()> onTick;

    void Enter() override {
        journal_.push_back("enter " + name_);
        if (onEnter) onEnter();
        ++calls_;
    }
    void Exit() override { journal_.push_back("exit " + name_); }
    void Tick() override {
        journal_.push_back("tick " + name_);
        if (onTick) onTick();
        ++calls_;
    }

private:
    std::string name_;
    std::vector<std::string>& journal_;
    int calls_ = 0;
};

TEST(StateMachineTest, AChangeFromInsideEnterExitsTheRunningStateOnceAndEntersTheLastOnce) {
    StateMachine machine;
    std::vector<std::string> journal;
    auto first = std::make_unique<JournalState>("A", journal);
    first->onEnter = [&] {
        auto second = std::make_unique<JournalState>("B", journal);
        second->onEnter = [&] { machine.ChangeState(std::make_unique<JournalState>("C", journal)); };
        machine.ChangeState(std::move(second));
    };
    machine.ChangeState(std::move(first));
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "exit A", "enter B", "exit B", "enter C"}));
    auto* current = dynamic_cast<JournalState*>(machine.currentState());
    ASSERT_NE(current, nullptr);
    machine.UpdateState();
    EXPECT_EQ(journal.back(), "tick C");
}

TEST(StateMachineTest, AChangeFromInsideTickKeepsTheTickingStateAliveUntilItReturns) {
    StateMachine machine;
    std::vector<std::string> journal;
    auto ticking = std::make_unique<JournalState>("A", journal);
    ticking->onTick = [&] { machine.ChangeState(std::make_unique<JournalState>("B", journal)); };
    machine.ChangeState(std::move(ticking));
    machine.UpdateState();
    machine.UpdateState();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "tick A", "exit A", "enter B", "tick B"}));
}

TEST(StateMachineTest, WithoutAStateNothingRunsAndAnEmptyStateIsRefused) {
    StateMachine machine;
    machine.UpdateState();
    EXPECT_EQ(machine.currentState(), nullptr);
    std::vector<std::string> journal;
    machine.ChangeState(std::make_unique<JournalState>("A", journal));
    engine::ScopedLogCapture log(true);
    machine.ChangeState(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no new state"));
    EXPECT_NE(machine.currentState(), nullptr);
    EXPECT_EQ(journal, std::vector<std::string>{"enter A"});
}

class GameManagerTest : public LevelFixture {};

engine::Routine SetAfterHalfASecond(bool& flag) {
    co_await engine::WaitForSeconds{0.5f};
    flag = true;
}

TEST_F(GameManagerTest, NoStateRunsBeforeTheDataHasLoadedAndEachLoadEntersAFreshBeginState) {
    engine::Runtime::RunFrames(5);
    EXPECT_EQ(game->Gamestate().currentState(), nullptr);
    hub->OnUserDataLoaded();
    EXPECT_TRUE(GameManager::CurrentStateIs<BeginGameState>());

    // A second load while a galaxy level runs: the level's exit first, then a new begin state.
    EnterState<GalaxyLevelState>();
    int levelEnds = 0;
    hub->GalaxyLevelEnd.AddListener(nullptr, [&](engine::Object*, const EventArgs&) { ++levelEnds; });
    engine::ScopedLogCapture log(true);
    hub->OnUserDataLoaded();
    EXPECT_EQ(levelEnds, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "exiting GalaxyLevel State"));
    // The log is captured from the second load on, so this Enter is the fresh begin state's (comparing
    // addresses would not tell: the new state may be allocated where the freed one was).
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "entering BeginGameState"));
    EXPECT_TRUE(GameManager::CurrentStateIs<BeginGameState>());
}

TEST_F(GameManagerTest, ARoutineStartedForAStateOutlivesIt) {
    hub->OnUserDataLoaded();
    bool finished = false;
    game->StartCoroutineWithDelegate([&finished] { return SetAfterHalfASecond(finished); });
    EnterState<InfinitePausedState>();
    engine::Runtime::RunFrames(40, 1.0 / 64.0);
    EXPECT_TRUE(finished);
}

}  // namespace
