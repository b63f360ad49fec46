// Engine layers plug into the frame as systems; a system may add or remove systems from inside its
// own step (a one-shot system removes itself, a layer registers its partner on first use).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Runtime.h>

using namespace engine;

namespace {

// Registers lambdas as systems of one frame phase and compares the order in which they ran. Each
// test changes the set of systems from inside a running step, by removing the caller, adding one
// ahead of it or removing a later one. The fixture's resets keep systems from reaching the next
// test.
class RuntimeSystemsTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
    std::vector<std::string> ran;
};

TEST_F(RuntimeSystemsTest, SystemRemovingItselfDoesNotSkipTheNextOne) {
    int oneShot = 0;
    // The id is captured by reference because it is known only after AddSystem returns, before the
    // first frame runs the lambda.
    oneShot = Runtime::AddSystem(FramePhase::EarlyUpdate, [&] {
        ran.push_back("once");
        Runtime::RemoveSystem(oneShot);
    });
    Runtime::AddSystem(FramePhase::EarlyUpdate, [&] { ran.push_back("every"); });
    Runtime::RunFrames(2, 0.02);
    EXPECT_EQ(ran, (std::vector<std::string>{"once", "every", "every"}));
}

TEST_F(RuntimeSystemsTest, SystemAddedEarlierInTheOrderDuringAStepDoesNotRerunTheCaller) {
    bool added = false;
    Runtime::AddSystem(
        FramePhase::EarlyUpdate,
        [&] {
            ran.push_back("adder");
            if (added) return;
            added = true;
            // Order -10 sorts before the running system's 0, so the new one misses this frame and
            // goes first in the next.
            Runtime::AddSystem(
                FramePhase::EarlyUpdate, [&] { ran.push_back("early"); }, -10);
        },
        0);
    Runtime::RunFrames(1, 0.02);
    EXPECT_EQ(ran, (std::vector<std::string>{"adder"}));
    Runtime::RunFrames(1, 0.02);
    EXPECT_EQ(ran, (std::vector<std::string>{"adder", "early", "adder"}));
}

TEST_F(RuntimeSystemsTest, SystemRemovedByAnEarlierOneDoesNotRunThatFrame) {
    int victim = 0;
    Runtime::AddSystem(
        FramePhase::EarlyUpdate, [&] { Runtime::RemoveSystem(victim); }, 0);
    victim = Runtime::AddSystem(
        FramePhase::EarlyUpdate, [&] { ran.push_back("victim"); }, 1);
    Runtime::RunFrames(1, 0.02);
    EXPECT_TRUE(ran.empty());
}

}  // namespace
