/*
 * Follows buffs from being applied until they end, by time or with the level. Each test applies
 * them through BuffManager, lets frames or the hub's level end pass, and then reads the active
 * list, the summed degeneration and the number of stat recalculations requested through the hub.
 */
#include "ship/BuffManager.h"

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>

#include "foundation/EventManager.h"

using engine::LogType;
using engine::Runtime;

namespace {

// A power of two, so the frame time is exact in binary and 320 steps take 5 s down to exactly 0.
constexpr double kFrame = 1.0 / 64.0;

class BuffManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        hub = engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
        buffs = engine::GameObject::Create("Buffs")->AddComponent<BuffManager>();
        hub->RecalcActiveShipStats.AddListener(nullptr,
                                               [this](engine::Object*, const EventArgs&) { ++recalcs; });
        Runtime::RunFrames(1, kFrame);
    }
    void TearDown() override { Runtime::Reset(); }
    // Adds up what the manager reports for each active degeneration buff; with none active the sum
    // stays 0.
    float Degeneration() const {
        float sum = 0.0f;
        buffs->SubscribeTemporalModifiersToActiveShip([&sum](float v) { sum += v; });
        return sum;
    }

    EventManager* hub = nullptr;
    BuffManager* buffs = nullptr;
    int recalcs = 0;
};

TEST_F(BuffManagerTest, ATimedBuffGoesInTheFirstFrameItsTimeFallsBelowZero) {
    engine::ScopedLogCapture log(true);
    buffs->DebugDegenBuff10Sec();
    EXPECT_TRUE(log.Contains(LogType::Log, "buff: HealthDegenerationstarted"));
    EXPECT_EQ(recalcs, 1);
    EXPECT_FLOAT_EQ(Degeneration(), 2.0f);
    // 5 s are 320 frames; the frame that takes the time to exactly 0 keeps it.
    Runtime::RunFrames(320, kFrame);
    EXPECT_EQ(buffs->activePlayerBuffList.size(), 1u);
    EXPECT_EQ(recalcs, 1);
    Runtime::RunFrames(1, kFrame);
    EXPECT_TRUE(buffs->activePlayerBuffList.empty());
    EXPECT_EQ(recalcs, 2);
    EXPECT_TRUE(log.Contains(LogType::Log, "buff: HealthDegenerationstopped"));
}

TEST_F(BuffManagerTest, ALevelBuffLastsUntilTheLevelEndsWhileATimedOneKeepsRunning) {
    buffs->ApplyGalaxyLevelMod(BuffType::HealthDegeneration, 3.0f);
    // A whole minute passes, to show that time does not end a level buff.
    Runtime::RunFrames(64 * 60, kFrame);
    buffs->ApplyPlayerMod(BuffType::HealthDegeneration, 2, 10.0f);
    EXPECT_FLOAT_EQ(Degeneration(), 5.0f);  // buffs stack, they never merge
    // Cleared so that just the recalculation caused by the level end is counted.
    recalcs = 0;
    hub->OnGalaxyLevelEnd();
    ASSERT_EQ(buffs->activePlayerBuffList.size(), 1u);
    EXPECT_FALSE(buffs->activePlayerBuffList[0].levelWide);
    EXPECT_EQ(recalcs, 1);
    EXPECT_FLOAT_EQ(Degeneration(), 2.0f);
}

TEST_F(BuffManagerTest, KindsWithoutAnEffectMakeNoBuff) {
    // Neither way of applying such a kind may add an entry or ask for a recalculation.
    for (BuffType type : {BuffType::Unused0, BuffType::Unused2}) {
        buffs->ApplyPlayerMod(type, 5, 3.0f);
        buffs->ApplyGalaxyLevelMod(type, 5.0f);
    }
    EXPECT_TRUE(buffs->activePlayerBuffList.empty());
    EXPECT_EQ(recalcs, 0);
}

}  // namespace
