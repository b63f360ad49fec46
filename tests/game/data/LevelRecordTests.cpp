// The lookups of the small save records: a level reward slot's icon and a mission's asset.
#include <gtest/gtest.h>

#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/World.h>

#include "data/CollectableManager.h"
#include "data/LevelRewardStats.h"
#include "data/MissionProgressData.h"
#include "flow/MissionManager.h"
#include "game/data/EquipmentFixture.h"

namespace {

using engine::LogType;
using engine::ScopedLogCapture;

class RewardIconTest : public EquipmentFixture {
protected:
    void SetUp() override {
        EquipmentFixture::SetUp();
        collectables = engine::GameObject::Create("Collectables")->AddComponent<CollectableManager>();
        ASSERT_TRUE(collectables->LoadAuthoredValues());
    }

    static LevelRewardStats Reward(int type, int item) {
        LevelRewardStats r;
        r.rewardType = type;
        r.weaponType = r.droneType = r.shieldType = r.collectableType = item;
        return r;
    }

    CollectableManager* collectables = nullptr;
};

// Each reward type answers the icon of its own kind of item: the slot holds the same number in every
// type field, so a type that looked at the wrong field would show another kind's icon.
TEST_F(RewardIconTest, EachRewardTypeShowsTheIconOfItsKindOfItem) {
    const std::string weapon = weapons->GetWeaponStats(1)->IconSprite;
    const std::string drone = drones->GetDroneStats(1)->iconSprite;
    const std::string shield = shields->GetShieldStats(1)->IconSprite;
    const std::string collectable = collectables->GetStats(static_cast<CollectableType>(1))->iconSprite;
    ASSERT_FALSE(weapon.empty());
    ASSERT_FALSE(drone.empty());
    ASSERT_FALSE(shield.empty());
    ASSERT_FALSE(collectable.empty());
    // The four kinds have icons of their own, so a mix-up cannot pass unseen.
    ASSERT_NE(weapon, drone);
    ASSERT_NE(weapon, shield);
    ASSERT_NE(drone, collectable);

    const struct {
        int rewardType;
        std::string icon;
    } cases[] = {
        {0, ""},          {1, weapon},      {2, weapon},      {3, drone}, {4, collectable}, {5, collectable},
        {6, collectable}, {7, collectable}, {8, collectable}, {9, drone}, {10, shield},     {11, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rewardType);
        EXPECT_EQ(Reward(c.rewardType, 1).GetRewardIcon(), c.icon);
    }
}

TEST_F(RewardIconTest, AnUnrolledOrMissingItemTypeHasNoIcon) {
    ScopedLogCapture log(true);
    EXPECT_EQ(Reward(1, LevelRewardStats::kNone).GetRewardIcon(), "");
    EXPECT_EQ(Reward(10, -3).GetRewardIcon(), "");
    engine::Destroy(drones);
    engine::Runtime::RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(Reward(3, 1).GetRewardIcon(), "");
    EXPECT_TRUE(log.Contains(LogType::Error, "DroneManager"));
}

class MissionStatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        missions = engine::GameObject::Create("Missions")->AddComponent<MissionManager>();
        MissionStatsSO daily;
        daily.MissionName = "dailyKills";
        daily.missionGroup = 1;
        daily.amountRequired = 50;
        missions->missionsSOArray.resize(4);
        missions->missionsSOArray[2] = daily;
    }
    void TearDown() override { engine::Runtime::Reset(); }

    static MissionProgressData Progress(int type) {
        MissionProgressData p;
        p.missionType = type;
        return p;
    }

    MissionManager* missions = nullptr;
};

TEST_F(MissionStatsTest, AMissionFindsItsAssetByType) {
    const MissionStatsSO* stats = Progress(2).GetMissionStats();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats, &*missions->missionsSOArray[2]);
    EXPECT_EQ(stats->MissionName, "dailyKills");
}

// A save game's mission type is outside input: the types the table does not hold answer none, and only
// type 0 (no mission) does so without a word.
TEST_F(MissionStatsTest, TypesTheTableDoesNotHoldAnswerNone) {
    const struct {
        int type;
        bool logged;
    } cases[] = {{0, false}, {1, true}, {3, true}, {4, true}, {79, true}, {-1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ScopedLogCapture log(true);
        EXPECT_EQ(Progress(c.type).GetMissionStats(), nullptr);
        EXPECT_EQ(log.Contains(LogType::Error, "no mission stats for mission type " + std::to_string(c.type)),
                  c.logged);
    }
    engine::Destroy(missions);
    engine::Runtime::RunFrames(1, 1.0f / 60.0f);
    ScopedLogCapture log(true);
    EXPECT_EQ(Progress(2).GetMissionStats(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "MissionManager"));
}

}  // namespace
