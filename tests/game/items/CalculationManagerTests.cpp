/*
 * Follows item recalculations from the change that causes them to the one update the gun in the
 * level receives. Recalculating changes the records at once and leaves flags on the scheduler; a
 * later frame with a player present consumes the flags and hands the new stage to the gun. The
 * counting gun's stagesSet tells how often that happened. Most tests therefore load the user data,
 * run one frame and only then reset the counter.
 */
#include <gtest/gtest.h>

#include <string>

#include <engine/core/Runtime.h>

#include "game/data/EquipmentFixture.h"
#include "items/SkilltreeMod.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The scheduler over the shipped items, with the starting gun replaced by a counting one of its record.
class CalculationManagerTest : public EquipmentFixture {
protected:
    void SetUp() override {
        EquipmentFixture::SetUp();
        uid = AddWeapon(0);
        WeaponIngameData& w = *weapons->GetWeaponByUID(uid);
        w.isEquiped = true;
        w.playerShipType = ShipType::Ship0;
        w.TurretSlotID = 0;
        // The gun object carries the record's uid as its name and hangs under the player's weapon
        // parent, which ties the object in the level to the data changed below.
        gun =
            engine::GameObject::Create(uid, &player->WeaponParent->transform())->AddComponent<CountingGun>();
        gun->itemType = ItemType::ProjectileGun;
        player->AddWeaponToList(gun);
    }
    // Looks the record up on every call, because one test replaces the whole dictionary and a
    // stored reference would then dangle.
    WeaponIngameData& Record() { return *weapons->GetWeaponByUID(uid); }

    std::string uid;
    CountingGun* gun = nullptr;
};

TEST_F(CalculationManagerTest, ManyLocalRecalculationsInOneFrameGiveOneUpdateOfTheGunsInTheNextFrame) {
    hub->OnUserDataLoaded();
    engine::Runtime::RunFrames(1, kFrame);
    gun->stagesSet = 0;
    // Three requests fall into the same frame; the counter stays at 0 until a frame runs and then
    // goes to 1, not 3.
    for (int i = 0; i < 3; ++i) weapons->RecalcStatsOfAllWeapons();
    EXPECT_EQ(gun->stagesSet, 0);
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(gun->stagesSet, 1);
    EXPECT_FALSE(scheduler->UpdateWeaponStatsFlag);
    EXPECT_FALSE(scheduler->UpdateCorvaneWeaponsFlag);
    EXPECT_FLOAT_EQ(gun->Stages.Damage, Record().globalDamage);
    // Two more frames without a request would raise the counter if a flag had been left set.
    engine::Runtime::RunFrames(2, kFrame);
    EXPECT_EQ(gun->stagesSet, 1);
}

TEST_F(CalculationManagerTest, WithoutAPlayerAgentTheInLevelUpdatesWaitForTheFirstFrameWithOne) {
    hub->OnUserDataLoaded();
    engine::Runtime::RunFrames(1, kFrame);  // the gun applies its stage once when it starts
    data->PlayerComponent = nullptr;
    gun->stagesSet = 0;
    weapons->RecalcStatsOfAllWeapons();
    drones->RecalcStatsOfAllDrones();
    scheduler->UpdateCorvaneDronesFlag = true;
    // The flags must outlast several frames without a player, otherwise the update would be lost
    // and not merely late.
    engine::Runtime::RunFrames(3, kFrame);
    EXPECT_TRUE(scheduler->UpdateCorvaneWeaponsFlag);
    EXPECT_TRUE(scheduler->UpdateCorvaneDronesFlag);
    EXPECT_EQ(gun->stagesSet, 0);
    data->PlayerComponent = player;
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_FALSE(scheduler->UpdateCorvaneWeaponsFlag);
    EXPECT_FALSE(scheduler->UpdateCorvaneDronesFlag);
    EXPECT_EQ(gun->stagesSet, 1);
}

TEST_F(CalculationManagerTest, AllocatingASkillNodeChangesTheGunsDamageWithExactlyOneInLevelUpdate) {
    hub->OnUserDataLoaded();
    engine::Runtime::RunFrames(1, kFrame);
    const float before = gun->Stages.Damage;
    ASSERT_GT(before, 0.0f);
    gun->stagesSet = 0;
    SkilltreeMod mod;
    mod.modType = SkillModType::IncreasedDamage;
    // A value of 50 means 50 % more: the gun's 6 damage becomes 6 * 1.5 = 9.
    mod.modValue = 50;
    skills->AddModToSkillTreeDict(mod, 0);
    hub->OnSkillNodeAllocated(3);
    // The second frame gives a surplus update the chance to show in the counter.
    engine::Runtime::RunFrames(2, kFrame);
    EXPECT_EQ(gun->stagesSet, 1);
    EXPECT_FLOAT_EQ(gun->Stages.Damage, before * 1.5f);
    EXPECT_FLOAT_EQ(Record().globalDamage, before * 1.5f);
}

TEST_F(CalculationManagerTest, BeforeTheUserDataIsLoadedARecalculationTouchesOnlyTheLocalStats) {
    EXPECT_FALSE(scheduler->AllItemsAreInit);
    // The marker -1 is no result of a recalculation, so finding it again proves that the global
    // stats were left alone.
    Record().globalDamage = -1.0f;
    ItemCreatorManager::RecalcDataOfItem(*Record().compositeRef);
    EXPECT_FLOAT_EQ(Record().damage, 6.0f);
    EXPECT_FLOAT_EQ(Record().globalDamage, -1.0f);
    hub->OnUserDataLoaded();
    EXPECT_TRUE(scheduler->AllItemsAreInit);
    EXPECT_FLOAT_EQ(Record().globalDamage, 6.0f);
}

TEST_F(CalculationManagerTest, ARestoredItemsModsCountFromTheFirstRecalculationAndAreAttachedOnce) {
    // A record as the save game gives it: mods in its slots, no composite, no computed stats.
    WeaponIngameData restored = Record();
    restored.compositeRef.reset();
    restored.suffix1 = static_cast<ItemModType>(60);  // a plasma resistance mod of the fixture's pools
    restored.suffix1Value1 = 10;
    restored.damage = 0.0f;
    weapons->playerWeaponDict = WeaponDataDict();
    weapons->playerWeaponDict.Add(uid, std::move(restored));

    // The level's ship switch recalculates before the user data is announced.
    hub->OnRecalcActiveShipstats();
    // Resistance has to be 10 after this first pass and still 10 after the user data is announced;
    // a mod attached twice would give 20.
    EXPECT_EQ(ships->GetCurrenActiveShip()->plasmaResistance, 10);
    hub->OnUserDataLoaded();
    EXPECT_EQ(ships->GetCurrenActiveShip()->plasmaResistance, 10);
    EXPECT_FLOAT_EQ(Record().damage, 6.0f);
    EXPECT_FLOAT_EQ(Record().globalDamage, 6.0f);
}

}  // namespace
