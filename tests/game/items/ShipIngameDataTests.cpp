/*
 * Pins down how a ship record is saved and loaded, and a few small rules it decides itself. Saving
 * writes progress and the mod totals but leaves out derived attributes such as maximum health and
 * speed, which therefore load as zero. Loading is all or nothing: a refused document leaves the
 * record as it was and names the offending key. The remaining tests cover piece-based readiness
 * and the event raised by a full heal.
 */
#include "items/ShipIngameData.h"

#include <gtest/gtest.h>

#include <engine/assets/Json.h>
#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>

#include "foundation/EventManager.h"

namespace {

// The key list is compared as a sequence, so adding, dropping or reordering a saved field fails
// here. maxHP, speed, weaponSlots and plasmaResistance get values to show that they stay out of
// the output even when set.
TEST(ShipIngameDataTest, SavedFormHoldsExactlyTheSavedKeysInOrder) {
    ShipIngameData ship;
    ship.shipType = ShipType::Ship3;
    ship.maxHP = 250;
    ship.speed = 7;
    ship.weaponSlots = 3;
    ship.plasmaResistance = 20;
    const nlohmann::ordered_json value = engine::Json::ToValue(ship);
    std::vector<std::string> keys;
    for (const auto& item : value.items()) keys.push_back(item.key());
    const std::vector<std::string> expected = {"shipType",
                                               "shipAlias",
                                               "currentlyActive",
                                               "totalExperience",
                                               "currentLevelExperience",
                                               "currentLevelExperienceRequirement",
                                               "storedExperience",
                                               "readyForLevelUp",
                                               "hasSkillpointAvailable",
                                               "level",
                                               "starRating",
                                               "piecesRequired",
                                               "piecesOwned",
                                               "currHP",
                                               "CustomDronePositions",
                                               "combinedDPS",
                                               "defenseRating",
                                               "globalModTotals"};
    EXPECT_EQ(keys, expected);
    // The enum is stored as its number, so renumbering ShipType would change the meaning of
    // existing saves.
    EXPECT_EQ(value["shipType"], 3);
    // The totals are written in full, including those at zero; a new saved total has to raise this
    // count.
    EXPECT_EQ(value["globalModTotals"].size(), 64u);
}

TEST(ShipIngameDataTest, RoundTripKeepsSavedFieldsAndLeavesDerivedOnesZero) {
    ShipIngameData ship;
    ship.shipType = ShipType::Ship9;
    ship.shipAlias = "Nightjar";
    ship.totalExperience = 5'000'000'000LL;  // beyond 32 bits
    ship.level = 12;
    ship.starRating = 2;
    // 87.5 and 0.5 have exact binary forms, so the loaded values can be compared with plain
    // equality.
    ship.currHP = 87.5f;
    ship.CustomDronePositions = {{1, 2, 3}};
    ship.globalModTotals.increasedGoldCollected = 15;
    ship.globalModTotals.addedHealthRegen = 0.5f;
    ship.globalModTotals.ModifyShieldsUnlocked = true;
    ship.maxHP = 300;
    ship.maneuverability = 4;
    ship.explosiveResistance = 30;

    // A fresh record, so the zeros checked at the end show that maxHP, maneuverability and
    // explosiveResistance were not carried over from 300, 4 and 30.
    ShipIngameData loaded;
    ASSERT_TRUE(engine::Json::FromJson(engine::Json::ToJson(ship), loaded));
    EXPECT_EQ(loaded.shipType, ShipType::Ship9);
    EXPECT_EQ(loaded.shipAlias, "Nightjar");
    EXPECT_EQ(loaded.totalExperience, 5'000'000'000LL);
    EXPECT_EQ(loaded.level, 12);
    EXPECT_EQ(loaded.starRating, 2);
    EXPECT_EQ(loaded.currHP, 87.5f);
    ASSERT_EQ(loaded.CustomDronePositions.size(), 1u);
    EXPECT_EQ(loaded.CustomDronePositions[0].z, 3.0f);
    EXPECT_EQ(loaded.globalModTotals.increasedGoldCollected, 15);
    EXPECT_EQ(loaded.globalModTotals.addedHealthRegen, 0.5f);
    EXPECT_TRUE(loaded.globalModTotals.ModifyShieldsUnlocked);
    EXPECT_EQ(loaded.maxHP, 0.0f);
    EXPECT_EQ(loaded.maneuverability, 0.0f);
    EXPECT_EQ(loaded.explosiveResistance, 0);
}

// Text where a number belongs fails the load. The message contains the key, and the earlier level
// 4 survives.
TEST(ShipIngameDataTest, ABadDocumentChangesNothing) {
    ShipIngameData ship;
    ship.level = 4;
    const engine::JsonResult result = engine::Json::FromJson(R"({"level": "high"})", ship);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("level"), std::string::npos);
    EXPECT_EQ(ship.level, 4);
}

// Number 42 matches no ship type. The valid level 9 in the same document is not applied either, so
// the refusal covers the whole document and not just the bad key. 9999 is accepted, because it is
// the stored form of ShipType::None.
TEST(ShipIngameDataTest, AnUnknownShipTypeIsRefused) {
    ShipIngameData ship;
    ship.level = 4;
    const engine::JsonResult result = engine::Json::FromJson(R"({"shipType": 42, "level": 9})", ship);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("shipType"), std::string::npos);
    EXPECT_EQ(ship.level, 4);
    EXPECT_TRUE(engine::Json::FromJson(R"({"shipType": 9999})", ship));
    EXPECT_EQ(ship.shipType, ShipType::None);
}

// Both checks need owned pieces to reach the required number, with equality enough. Unlocking also
// needs a star rating of 0, while evolving does not look at the rating in these cases, so a locked
// ship with 3 of 3 pieces is ready for both.
TEST(ShipIngameDataTest, UnlockAndEvolveReadiness) {
    struct Case {
        int stars, owned, required;
        bool unlock, evolve;
    };
    const Case cases[] = {
        {1, 5, 3, false, true},  // unlocked ship with enough pieces: evolve, not unlock
        {0, 3, 3, true, true},   // locked with exactly enough
        {0, 2, 3, false, false},
    };
    for (const Case& c : cases) {
        ShipIngameData ship;
        ship.starRating = c.stars;
        ship.piecesOwned = c.owned;
        ship.piecesRequired = c.required;
        // The streamed stars and pieces identify the failing row, since the loop sets no trace.
        EXPECT_EQ(ship.IsUnlockReady(), c.unlock) << c.stars << " " << c.owned;
        EXPECT_EQ(ship.IsEvolveReady(), c.evolve) << c.stars << " " << c.owned;
    }
}

struct HealthCounter {
    int count = 0;
    void Count(engine::Object*, const EventArgs&) { ++count; }
};

// The first call lifts 12 to 120 and the second changes nothing, yet two events are counted.
// Listeners can therefore rely on an event for each call, not on a change in health.
TEST(ShipIngameDataTest, RestoreFullHealthRaisesTheEventEvenAtFullHealth) {
    // There is no fixture here, so the test clears the scene itself before making its hub.
    engine::Runtime::Reset();
    auto* hub = engine::GameObject::Create("Hub")->AddComponent<EventManager>();
    HealthCounter counter;
    hub->PlayerHealthChanged.Subscribe(&counter, &HealthCounter::Count);
    ShipIngameData ship;
    ship.maxHP = 120;
    ship.currHP = 12;
    ship.RestoreFullHealth();
    EXPECT_EQ(ship.currHP, 120.0f);
    ship.RestoreFullHealth();
    EXPECT_EQ(counter.count, 2);
    // The hub holds a subscription to the local counter, so the scene is cleared while the counter
    // still exists.
    engine::Runtime::Reset();
}

}  // namespace
