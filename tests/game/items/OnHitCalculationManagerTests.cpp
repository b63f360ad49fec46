/*
 * Checks the health a weapon hit gives back to the player's active ship and to the hired wingman's
 * ship. Both paths take a weapon stage, compare current with maximum health and add the gain to
 * the ship record, but only the player's path raises PlayerHealthChanged. The fixture makes Ship2
 * the active type without giving it a record, and counts the events.
 */
#include "items/OnHitCalculationManager.h"

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>

#include "data/DataManager.h"
#include "data/ShipManager.h"
#include "data/WingmanManager.h"
#include "foundation/EventManager.h"
#include "ship/WingmanAgent.h"

using engine::GameObject;
using engine::Runtime;

namespace {

class OnHitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        GameObject* managers = GameObject::Create("Managers");
        hub = managers->AddComponent<EventManager>();
        data = managers->AddComponent<DataManager>();
        ships = managers->AddComponent<ShipManager>();
        wingmen = managers->AddComponent<WingmanManager>();
        data->gameData = std::make_unique<GameData>();
        data->gameData->SetActiveShipType(ShipType::Ship2);
        hub->PlayerHealthChanged.Subscribe(this, &OnHitTest::CountHealthEvent);
    }
    void TearDown() override { Runtime::Reset(); }
    void CountHealthEvent(engine::Object*, const EventArgs&) { ++healthEvents; }

    // Indexing creates the record if needed. The reference points into the dictionary, so tests
    // see the manager's changes through it.
    ShipIngameData& ActiveShip(float curr, float max) {
        ShipIngameData& ship = ships->playerShipDict[ShipType::Ship2];
        ship.currHP = curr;
        ship.maxHP = max;
        return ship;
    }
    static Corvane::WeaponStageData Gain(float hp) {
        Corvane::WeaponStageData stage;
        stage.HPGainedOnHit = hp;
        return stage;
    }

    EventManager* hub = nullptr;
    DataManager* data = nullptr;
    ShipManager* ships = nullptr;
    WingmanManager* wingmen = nullptr;
    int healthEvents = 0;
};

// The maximum is a condition on the health before the hit, not a limit on the result: 99.5 is
// below 100, so all 5 points are added and the ship ends at 104.5.
TEST_F(OnHitTest, PlayerBelowMaxGainsTheWholeAmountUncapped) {
    ShipIngameData& ship = ActiveShip(99.5f, 100);
    OnHitCalculationManager::ApplyOnHitEffectsofWeaponPlayer(Gain(5));
    EXPECT_FLOAT_EQ(ship.currHP, 104.5f);
    EXPECT_EQ(healthEvents, 1);
}

// Health equal to the maximum already blocks the gain. Zero and negative gains are skipped too, so
// -3 does not drain a ship standing at 50.
TEST_F(OnHitTest, PlayerAtMaxOrWithoutGainGetsNothing) {
    ShipIngameData& ship = ActiveShip(100, 100);
    OnHitCalculationManager::ApplyOnHitEffectsofWeaponPlayer(Gain(5));
    EXPECT_EQ(ship.currHP, 100.0f);
    ship.currHP = 50;
    OnHitCalculationManager::ApplyOnHitEffectsofWeaponPlayer(Gain(0));
    OnHitCalculationManager::ApplyOnHitEffectsofWeaponPlayer(Gain(-3));
    EXPECT_EQ(ship.currHP, 50.0f);
    EXPECT_EQ(healthEvents, 0);
}

// Ship0 at 1 of 100 would qualify for healing, which makes a wrong choice of ship visible.
TEST_F(OnHitTest, PlayerWithoutActiveShipRecordIsLeftAlone) {
    ships->playerShipDict[ShipType::Ship0].currHP = 1;  // not the active type
    ships->playerShipDict[ShipType::Ship0].maxHP = 100;
    OnHitCalculationManager::ApplyOnHitEffectsofWeaponPlayer(Gain(5));
    EXPECT_EQ(ships->playerShipDict[ShipType::Ship0].currHP, 1.0f);
    EXPECT_EQ(healthEvents, 0);
}

// The gain needs both a hired wingman and an active agent. With both, 40 + 5 gives 45 even though
// the maximum is 42, and the next hit then adds nothing.
TEST_F(OnHitTest, WingmanGainsOnItsHiredShipWithoutAnEvent) {
    data->gameData->HiredWingman().emplace();
    ShipIngameData& hired = data->gameData->HiredWingman()->ShipIngameData;
    hired.currHP = 40;
    hired.maxHP = 42;
    auto* agent = GameObject::Create("Wingman")->AddComponent<WingmanAgent>();
    OnHitCalculationManager::ApplyOnHitEffectsofWeaponWingman(Gain(5));  // no active agent yet
    EXPECT_EQ(hired.currHP, 40.0f);
    wingmen->ActiveAgent = agent;
    OnHitCalculationManager::ApplyOnHitEffectsofWeaponWingman(Gain(5));
    EXPECT_EQ(hired.currHP, 45.0f);
    OnHitCalculationManager::ApplyOnHitEffectsofWeaponWingman(Gain(5));  // now above its maximum
    EXPECT_EQ(hired.currHP, 45.0f);
    EXPECT_EQ(healthEvents, 0);
}

}  // namespace
