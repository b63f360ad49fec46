/*
 * Checks how the player's ships gain experience, level up, are unlocked, evolved and switched, and
 * how a fleet is turned into JSON and back. Most tests put a ship's record into a chosen state,
 * call the ship manager, then read the record and count the events raised on the hub. The expected
 * numbers rest on the progression and the two ship assets of the fixture, so a change there moves
 * the values here. The two JSON tests work on dictionaries of their own and leave the fixture's
 * fleet alone.
 */
#include "data/ShipManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/World.h>
#include <engine/i18n/Localization.h>

#include "game/items/ShipStatsFixture.h"

namespace {

// Adds a counter for each of the two hub events that a gain of experience can raise. Tests that
// read the counters set them to 0 right before the call they measure.
class ShipRosterTest : public ShipStatsFixture {
protected:
    void SetUp() override {
        // The hub comes from the base fixture, so this has to run before listeners can be added to
        // it.
        ShipStatsFixture::SetUp();
        hub->ReadyForShipLevelUp.AddListener(nullptr, [this](engine::Object*, const EventArgs&) { ++ready; });
        hub->StartAnimatingShipXP.AddListener(nullptr,
                                              [this](engine::Object*, const EventArgs&) { ++animated; });
    }
    int ready = 0;
    int animated = 0;
};

TEST_F(ShipRosterTest, ANewGameHasOneLockedRecordPerAssetButTheFirst) {
    ASSERT_EQ(ships->playerShipDict.Count(), 2u);
    std::vector<ShipType> order;
    for (const auto& entry : ships->playerShipDict) order.push_back(entry.first);
    EXPECT_EQ(order, (std::vector<ShipType>{ShipType::Ship0, ShipType::Ship1}));
    const ShipIngameData& first = Ship(ShipType::Ship0);
    const ShipIngameData& second = Ship(ShipType::Ship1);
    EXPECT_TRUE(first.currentlyActive);
    EXPECT_EQ(first.starRating, 1);
    EXPECT_FALSE(second.currentlyActive);
    EXPECT_EQ(second.starRating, 0);
    // Locked or not, both ships start with the same level, requirements and base stats.
    for (const ShipIngameData* ship : {&first, &second}) {
        EXPECT_EQ(ship->level, 0);
        EXPECT_EQ(ship->currentLevelExperienceRequirement, 100);
        EXPECT_EQ(ship->piecesRequired, 99);
        EXPECT_EQ(ship->currHP, 100.0f);
        EXPECT_EQ(ship->speed, 5.5f);
        EXPECT_EQ(ship->maneuverability, 4.0f);
        EXPECT_EQ(ship->weaponSlots, 2);
    }
    EXPECT_EQ(first.shipAlias, engine::Localization::Translate("shipName0"));
    // If Translate handed back the bare key, the line above would still match; this one rules that
    // out.
    EXPECT_NE(first.shipAlias, "shipName0");
}

// The total is filled up to what the next level needs and the rest is stored. From 20, a gain of
// 200 credits 130 to reach 150 and leaves 70 waiting. Once something is stored, a further gain
// goes straight there without an event: 5 and 10 make 15.
TEST_F(ShipRosterTest, ExperienceIsCreditedUpToTheLevelAndTheRestWaits) {
    struct Case {
        std::string name;
        std::int64_t totalBefore, storedBefore, xp;
        std::int64_t total, stored;
        bool readyFlag;
        int readyEvents, animations;
    };
    // Level 1 needs 150 in total.
    const std::vector<Case> cases = {
        {"short of the level", 0, 0, 40, 40, 0, false, 0, 1},
        {"exactly the need", 0, 0, 150, 150, 0, true, 1, 1},
        {"beyond the need", 20, 0, 200, 150, 70, true, 1, 1},
        // Ready with nothing stored: the need is 0, so the whole gain is stored and ready is raised again.
        {"ready with nothing stored", 150, 0, 30, 150, 30, true, 1, 1},
        {"waiting for the level-up", 150, 5, 10, 150, 15, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShipIngameData& ship = Ship(ShipType::Ship0);
        ship.totalExperience = c.totalBefore;
        ship.currentLevelExperience = c.totalBefore;
        ship.storedExperience = c.storedBefore;
        // Cleared for each case, so where true is expected, the call must set it from the
        // experience alone, even for a ship that already stands at 150.
        ship.readyForLevelUp = false;
        ready = animated = 0;
        ships->AddExperience(c.xp);
        EXPECT_EQ(ship.totalExperience, c.total);
        EXPECT_EQ(ship.currentLevelExperience, c.total);
        EXPECT_EQ(ship.storedExperience, c.stored);
        EXPECT_EQ(ship.readyForLevelUp, c.readyFlag);
        EXPECT_EQ(ready, c.readyEvents);
        EXPECT_EQ(animated, c.animations);
    }
    // Only the active ship gains.
    EXPECT_EQ(Ship(ShipType::Ship1).totalExperience, 0);
}

// With 10 stored, 4 are credited to reach 225 and 6 stay behind, so the ship is ready again at
// once. With 3 stored, all are credited, the total stops at 224 and no event is raised. The
// level's own experience starts from 0, so it ends at the credited 4 or 3.
TEST_F(ShipRosterTest, ALevelUpCreditsStoredExperienceUpToTheNextLevel) {
    struct Case {
        std::int64_t stored;
        std::int64_t total, storedAfter, levelExperience;
        bool readyFlag;
        int readyEvents;
    };
    // At level 1 the next level needs 225 in total; the ship stands at 221, 4 short.
    for (const Case& c : {Case{10, 225, 6, 4, true, 1}, Case{3, 224, 0, 3, false, 0}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        ShipIngameData& ship = Ship(ShipType::Ship0);
        ship.level = 0;
        ship.totalExperience = 221;
        ship.storedExperience = c.stored;
        ship.readyForLevelUp = true;
        ready = 0;
        ships->LevelUpSelectedShip();
        EXPECT_EQ(ship.level, 1);
        // The requirement is the distance between the totals of two levels, here 75, not the total
        // itself.
        EXPECT_EQ(ship.currentLevelExperienceRequirement, 225 - 150);
        EXPECT_EQ(ship.totalExperience, c.total);
        EXPECT_EQ(ship.storedExperience, c.storedAfter);
        EXPECT_EQ(ship.currentLevelExperience, c.levelExperience);
        EXPECT_EQ(ship.readyForLevelUp, c.readyFlag);
        EXPECT_EQ(ready, c.readyEvents);
        // The selected ship was recalculated at the new level.
        EXPECT_EQ(ship.maxHP, 100.0f * progressions->GetPlayerShipHealthFactorAtLevel(1));
    }
}

// The pairs fit (level - 10) / 5 + 1 in integer division, held at 5: level 15 gives 2, and level
// 40 would give 7 but stays at 5. Division cuts toward zero, so level 6 gives 0 + 1 = 1 and level
// 4 gives -1 + 1 = 0.
TEST_F(ShipRosterTest, TheMaximumStageGrowsEveryFiveLevelsFromTheRequirement) {
    const std::vector<std::pair<int, int>> cases = {{10, 1}, {14, 1}, {15, 2}, {30, 5},
                                                    {40, 5}, {6, 1},  {4, 0}};
    for (const auto& [level, stage] : cases) {
        EXPECT_EQ(ships->GetMaxStageForShipTypeAtLevel(ShipType::Ship1, level), stage) << "level " << level;
    }
    engine::ScopedLogCapture log(true);
    // A ship type without an asset has no stages: the answer is 0, with an error in the log.
    EXPECT_EQ(ships->GetMaxStageForShipTypeAtLevel(ShipType::Ship7, 20), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no ship stats asset for ship type 7"));
}

// With a factor of 0.5 a level adds 50 to the base health of 100, so level 2 has 200 and level 3
// has 250. The preview returns the 250, and afterwards the record must stand at level 2 with 200
// again.
TEST_F(ShipRosterTest, ThePreviewReadsTheNextLevelsHealthAndRestoresTheShip) {
    progressions->PlayerShipHPIncreaseFactor = 0.5f;
    ShipIngameData& ship = Ship(ShipType::Ship0);
    ship.level = 2;
    // Brings the record in line with the new factor first, so the values compared after the
    // preview have a known starting point.
    stats->RecalcShipStats(ship);
    ASSERT_EQ(ship.maxHP, 200.0f);
    EXPECT_EQ(ships->GetNextLevelStatsOfSelectedShip(), 250.0f);
    EXPECT_EQ(ship.level, 2);
    EXPECT_EQ(ship.maxHP, 200.0f);
}

// Unlocking sets the rating it is given, evolving adds one to it. The three calls update the menu
// three times in all, but ShipUnlocked is raised once.
TEST_F(ShipRosterTest, EvolvingUnlockingAndRenamingTellTheMenus) {
    int menus = 0, unlocked = 0;
    hub->UpdateShipMenu.AddListener(nullptr, [&](engine::Object*, const EventArgs&) { ++menus; });
    hub->ShipUnlocked.AddListener(nullptr, [&](engine::Object*, const EventArgs&) { ++unlocked; });
    data->gameData->SetSelectedShipType(ShipType::Ship1);
    // With 3 of 3 pieces the ship is ready for the next step. Which step that is depends on the
    // rating: unlocking while it is 0, evolving after that.
    Ship(ShipType::Ship1).piecesRequired = 3;
    Ship(ShipType::Ship1).piecesOwned = 3;
    EXPECT_TRUE(ships->IsAnyShipUnlockReady());
    ships->UnlockSelectedShip(2);
    EXPECT_EQ(Ship(ShipType::Ship1).starRating, 2);
    EXPECT_FALSE(ships->IsAnyShipUnlockReady());
    EXPECT_TRUE(ships->IsAnyShipEvolveReady());
    ships->EvolveSelectedShip();
    EXPECT_EQ(Ship(ShipType::Ship1).starRating, 3);
    // Recalculated at its new rating: entries 0 and 1 of the weapon bonus.
    EXPECT_EQ(Ship(ShipType::Ship1).weaponSlots, 4);
    ships->SetShipAlias("Nightjar", ShipType::Ship1);
    EXPECT_EQ(Ship(ShipType::Ship1).shipAlias, "Nightjar");
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(menus, 3);
}

TEST_F(ShipRosterTest, SwitchingTheShipMakesItActiveAndRecalculatesIt) {
    int switched = 0;
    hub->PlayerShipSwitched.AddListener(nullptr, [&](engine::Object*, const EventArgs&) { ++switched; });
    // Written to the record without a recalculation, so the additional weapon slot can only appear
    // if the switch recalculates the ship.
    Ship(ShipType::Ship1).starRating = 2;
    ships->SetShipTypeToPlayerShip(ShipType::Ship1);
    EXPECT_EQ(data->gameData->ActiveShipType(), ShipType::Ship1);
    // Compares addresses: the answer is the record in the fleet itself, so changes made through it
    // reach the fleet.
    EXPECT_EQ(ships->GetCurrenActiveShip(), &Ship(ShipType::Ship1));
    EXPECT_EQ(switched, 1);
    // A rating of 2 counts one entry of the weapon bonus, which takes the 2 slots of a new ship to
    // 3.
    EXPECT_EQ(Ship(ShipType::Ship1).weaponSlots, 3);
    EXPECT_EQ(ships->GetStarRatingForActiveShip(), 2);
}

TEST_F(ShipRosterTest, AMissingRecordIsLoggedOnceAndAnswersNone) {
    engine::ScopedLogCapture log(true);
    data->gameData->SetActiveShipType(ShipType::Ship5);
    EXPECT_EQ(ships->GetCurrenActiveShip(), nullptr);
    // Asked a second time on purpose: the answer is null again, but the log must still hold a
    // single error.
    EXPECT_EQ(ships->GetCurrenActiveShip(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no record of ship type 5"));
    // Experience for a ship that is not there goes nowhere, and breaks nothing.
    ships->AddExperience(50);
    EXPECT_EQ(Ship(ShipType::Ship0).totalExperience, 0);
}

TEST_F(ShipRosterTest, WithoutTheProgressionTheRosterSaysSo) {
    engine::Destroy(progressions);
    // Runs a frame so that the destruction has taken effect before the roster looks for the
    // manager.
    engine::Runtime::RunFrames(1, 1.0 / 60.0);
    engine::ScopedLogCapture log(true);
    ships->AddExperience(10);
    ships->AddExperience(10);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "ProgressionsManager is missing"));
}

TEST_F(ShipRosterTest, TheFleetIsSavedInInsertionOrderAsKeyAndValueArrays) {
    ShipDataDict fleet;
    // Ship3 goes in before Ship1, so the order of adding differs from the order by number and a
    // sorted result would fail.
    fleet[ShipType::Ship3].level = 3;
    fleet[ShipType::Ship1].level = 1;
    const nlohmann::ordered_json value = engine::Json::ToValue(fleet);
    ASSERT_TRUE(value.contains("m_keys"));
    EXPECT_EQ(value["m_keys"], nlohmann::ordered_json::parse("[3, 1]"));
    ASSERT_EQ(value["m_values"].size(), 2u);
    EXPECT_EQ(value["m_values"][0]["level"], 3);
    ShipDataDict back;
    ASSERT_TRUE(engine::Json::FromValue(value, back));
    std::vector<ShipType> order;
    for (const auto& entry : back) order.push_back(entry.first);
    EXPECT_EQ(order, (std::vector<ShipType>{ShipType::Ship3, ShipType::Ship1}));
    EXPECT_EQ(back.TryGetValue(ShipType::Ship1)->level, 1);
}

// Each text breaks the form in a different way, and the error has to name the place or the
// mismatch. A failed read must leave the target as it was, with no entry taken over from the text.
TEST_F(ShipRosterTest, AFleetInAnyOtherFormIsRefusedAndTheOldOneKept) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[]", "expected object"},
        {R"({"keys": [0], "values": [{}]})", "m_keys"},
        {R"({"m_keys": [0, 1], "m_values": [{}]})", "2 keys and 1 values"},
        {R"({"m_keys": [0, 0], "m_values": [{}, {}]})", "m_keys[1]: the key occurs a second time"},
        {R"({"m_keys": [0], "m_values": [{"shipType": 42}]})", "m_values[0].shipType: unknown ship type 42"},
        {R"({"m_keys": ["a"], "m_values": [{}]})", "m_keys[0]"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        ShipDataDict fleet;
        // No text holds this ship, so a read that cleared or partly filled the fleet would show in
        // the count or the level.
        fleet[ShipType::Ship2].level = 7;
        const engine::JsonResult result = engine::Json::FromJson(text, fleet);
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find(message), std::string::npos) << result.error;
        ASSERT_EQ(fleet.Count(), 1u);
        EXPECT_EQ(fleet.TryGetValue(ShipType::Ship2)->level, 7);
    }
}

}  // namespace
