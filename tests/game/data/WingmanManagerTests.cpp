/*
 * Checks the wingman rules without two games or a published offer: rating averages, tiers, prices,
 * payouts, the checks on ships and rows from other players, previews and the life of a hired
 * wingman. WingmanManagerTest builds a manager over the item fixture's tables, and ValidShip gives
 * a ship that passes CheckPublished, which tests then alter. A hire lives in data->gameData as a
 * ship, its list entry and an active flag, which tests set directly. The manager acts on them when
 * the hub raises its events, and running frames moves the spawned wingman through its states.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include <engine/core/Prefabs.h>
#include <engine/core/Runtime.h>
#include <engine/ui/RichText.h>

#include "data/AnotherPlayerData.h"
#include "data/FirebaseManager.h"
#include "data/WingmanManager.h"
#include "foundation/GlobalDebugManager.h"
#include "game/items/ItemStatsFixture.h"

namespace {

TEST(WingmanRatingTest, TheAverageFoldsInEachRatingAndZeroOnlyCountsTheMission) {
    struct Step {
        int rating;
        bool completed;
        float average;
        int count;
        int started;
        int finished;
    };
    // The average is weighted by its count: 4, then (4 x 1 + 2) / 2 = 3, then (3 x 2 + 5) / 3 =
    // 11/3. The 0 raises only the started missions, and the 5 counts although its mission was not
    // completed.
    const Step steps[] = {
        {4, true, 4.0f, 1, 1, 1},
        {2, true, 3.0f, 2, 2, 2},
        {0, false, 3.0f, 2, 3, 2},
        {5, false, 11.0f / 3.0f, 3, 4, 2},
    };
    WingmanRatingDictEntry row;
    row.SetUserID("pub");
    // 2.5 with a count of 0 carries no weight: the first rating of 4 gives 4.0 and not a mix of
    // the two.
    EXPECT_FLOAT_EQ(row.PlayerRating(), 2.5f);
    for (const Step& step : steps) {
        // WithMission returns a new row, which is assigned back, so each step builds on the ones
        // before it.
        row = row.WithMission(step.completed, step.rating);
        SCOPED_TRACE("rating " + std::to_string(step.rating));
        EXPECT_FLOAT_EQ(row.PlayerRating(), step.average);
        EXPECT_EQ(row.PlayerRatingsCount(), step.count);
        EXPECT_EQ(row.MissionsStarted(), step.started);
        EXPECT_EQ(row.MissionsCompleted(), step.finished);
    }
}

// Averaging over a count of -1 would divide by -1 + 1 = 0. The old rating of 1.0 must drop out
// wholly, leaving 4.0 from one rating.
TEST(WingmanRatingTest, ACountOfZeroOrLessStartsTheAverageAfresh) {
    for (int count : {0, -1, -5}) {
        WingmanRatingDictEntry row;
        row.SetPlayerRating(1.0f);
        row.SetPlayerRatingsCount(count);
        const WingmanRatingDictEntry next = row.WithMission(true, 4);
        EXPECT_FLOAT_EQ(next.PlayerRating(), 4.0f) << "count " << count;
        EXPECT_EQ(next.PlayerRatingsCount(), 1) << "count " << count;
    }
    WingmanRatingDictEntry full;
    // One more mission on INT_MAX would overflow a signed int, which is undefined in C++, so the
    // counter has to stay at its top value.
    full.SetMissionsStarted(INT_MAX);
    EXPECT_EQ(full.WithMission(false, 0).MissionsStarted(), INT_MAX) << "the counter never wraps";
}

// The manager's rules over the item-stat fixture's tables: weapon types 0 and 1, shield type 0, the
// shipped drones, the fixture's mod pools, ship 0 with four weapon places.
class WingmanManagerTest : public ItemStatsFixture {
protected:
    void SetUp() override {
        ItemStatsFixture::SetUp();
        wingmen = engine::GameObject::Create("Wingmen")->AddComponent<WingmanManager>();
        // Four places make weapon slots 0 to 3 valid, and the two drone places below make 0 and 1
        // valid; the forgery cases use 4 and 2, the first values past the end.
        ships->PlayerShipStats[0].shipModelData.weaponPos = {{0, 1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}};
        drones->DronePositions = {{2, 0, 0}, {-2, 0, 0}};
    }

    // Ship 0 at level 3 with a gun (a prefix mod 10 of 7) on slot 0, a drone on slot 1 and a shield.
    AnotherPlayerData ValidShip() {
        AnotherPlayerData ship;
        ship.ShipIngameData.shipType = ShipType::Ship0;
        ship.ShipIngameData.level = 3;
        ship.ShipIngameData.starRating = 1;
        ship.ShipIngameData.shipAlias = "Falcon";
        // An item needs its UID as its key, the equipped flag and the ship's own type;
        // CheckPublished refuses the ship when one of these is off.
        WeaponIngameData gun;
        gun.itemUID = "gun-1";
        gun.isEquiped = true;
        gun.playerShipType = ShipType::Ship0;
        gun.TurretSlotID = 0;
        gun.baseWeaponType = 0;
        gun.prefix1 = static_cast<ItemModType>(10);
        gun.prefix1Value1 = 7;
        ship.EquipedWeaponDataDict.Add(gun.itemUID, gun);
        DroneIngameData drone;
        drone.itemUID = "drone-1";
        drone.isEquiped = true;
        drone.playerShipType = ShipType::Ship0;
        drone.droneSlotID = 1;
        drone.baseDroneType = 0;
        drone.itemType = ItemType::AttackDrone;
        ship.EquipedDroneDataDict.Add(drone.itemUID, drone);
        ShieldIngameData shield;
        shield.itemUID = "shield-1";
        shield.isEquiped = true;
        shield.playerShipType = ShipType::Ship0;
        shield.ShieldSlotID = 0;
        shield.itemType = ItemType::Shield;
        ship.EquipedShieldDataDict.Add(shield.itemUID, shield);
        return ship;
    }

    WingmanManager* wingmen = nullptr;
};

TEST_F(WingmanManagerTest, TiersFollowThePowerThresholdsAndUnknownTiersHaveNoPrices) {
    struct Case {
        int power;
        WingmanTier tier;
    };
    // The limits are exclusive: at MaxPowerTier5 - 1 a ship is still in Tier5, at MaxPowerTier5 it
    // is in Tier4. Tier1 is the strongest, and at MaxPowerTier1 a ship has no tier any more.
    const Case cases[] = {
        {0, WingmanTier::Tier5},
        {wingmen->MaxPowerTier5 - 1, WingmanTier::Tier5},
        {wingmen->MaxPowerTier5, WingmanTier::Tier4},
        {wingmen->MaxPowerTier2, WingmanTier::Tier1},
        {wingmen->MaxPowerTier1 - 1, WingmanTier::Tier1},
        {wingmen->MaxPowerTier1, WingmanTier::None},
    };
    for (const Case& c : cases) {
        ShipIngameData ship;
        ship.power = c.power;
        EXPECT_EQ(wingmen->GetTierOfShip(ship), c.tier) << "power " << c.power;
    }
    EXPECT_EQ(wingmen->GetEnergyCostArrayWithTier(WingmanTier::Tier3), wingmen->Tier3EnergyCost);
    EXPECT_EQ(wingmen->GetUnlockLevelWithTier(WingmanTier::Tier3), wingmen->UnlockLevelTier3);
    // A cast can put any such number into a tier, so values without a tier of their own must give
    // an empty price array and the unlock level 99.
    for (WingmanTier outside :
         {WingmanTier::None, static_cast<WingmanTier>(5), static_cast<WingmanTier>(-1)}) {
        EXPECT_FALSE(wingmen->GetEnergyCostArrayWithTier(outside).has_value());
        EXPECT_EQ(wingmen->GetUnlockLevelWithTier(outside), 99);
    }
}

TEST_F(WingmanManagerTest, OnlyTheTiersEnergyPricesAndTheirGoldMultiplesAreOffered) {
    wingmen->Tier4EnergyCost = {5, 10};
    wingmen->GoldCostFactor = 20;
    struct Case {
        WingmanTier tier;
        int energy;
        int gold;
        bool offered;
    };
    // Energy must be 5 or 10, and gold 5 x 20 = 100 or 10 x 20 = 200, each judged by itself: 5
    // energy with 200 gold is offered, 99 gold is not.
    const Case cases[] = {
        {WingmanTier::Tier4, 5, 100, true},   {WingmanTier::Tier4, 10, 100, true},
        {WingmanTier::Tier4, 5, 200, true},   {WingmanTier::Tier4, 7, 100, false},
        {WingmanTier::Tier4, 5, 99, false},   {WingmanTier::Tier4, -5, 100, false},
        {WingmanTier::Tier4, 5, -100, false}, {WingmanTier::None, 5, 100, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wingmen->IsOfferedPrice(c.tier, c.energy, c.gold), c.offered)
            << "tier " << static_cast<int>(c.tier) << ", " << c.energy << " energy, " << c.gold << " gold";
    }
}

TEST_F(WingmanManagerTest, PayoutsArePriceTimesHiresIn64BitsAndCapped) {
    struct Case {
        int gold;
        int energy;
        int started;
        int paidGold;
        int paidEnergy;
    };
    const int cap = static_cast<int>(WingmanManager::MaxPayout);
    // INT_MAX x 100000 is about 2.1 x 10^14, far beyond an int but well within 64 bits, so the
    // product is exact before the cap cuts it. Negative prices or hire counts pay 0, and each
    // currency is worked out alone: -100 gold and 5 energy over 3 hires pay 0 and 15.
    const Case cases[] = {
        {100, 5, 3, 300, 15}, {100, 5, 0, 0, 0},  {INT_MAX, INT_MAX, 100000, cap, cap},
        {-100, 5, 3, 0, 15},  {100, 5, -3, 0, 0},
    };
    for (const Case& c : cases) {
        CombinedWingmanListEntry row;
        row.SetGoldCost(c.gold);
        row.SetEnergyCost(c.energy);
        row.SetMissionsStarted(c.started);
        const WingmanManager::WingmanPayout payout = wingmen->CalcWingmanPayout(row);
        EXPECT_EQ(payout.gold, c.paidGold) << c.gold << " x " << c.started;
        EXPECT_EQ(payout.energy, c.paidEnergy) << c.energy << " x " << c.started;
    }
}

TEST_F(WingmanManagerTest, APublishedShipIsCheckedWholeAndEveryForgeryNamesItsField) {
    // If the untouched ship failed, the forged ones could be refused for the same reason and the
    // cases would prove nothing.
    ASSERT_TRUE(ValidShip().CheckPublished()) << ValidShip().CheckPublished().error;
    struct Case {
        const char* what;
        void (*forge)(AnotherPlayerData&);
        // Text that the error must contain; without it a case could pass because of some other
        // refusal.
        const char* field;
    };
    const Case cases[] = {
        {"ship type", [](AnotherPlayerData& s) { s.ShipIngameData.shipType = static_cast<ShipType>(12); },
         "shipType"},
        {"ship type without asset", [](AnotherPlayerData& s) { s.ShipIngameData.shipType = ShipType::Ship5; },
         "shipType"},
        {"negative level", [](AnotherPlayerData& s) { s.ShipIngameData.level = -1; }, "level"},
        {"level above the tables", [](AnotherPlayerData& s) { s.ShipIngameData.level = 11; }, "level"},
        {"star rating", [](AnotherPlayerData& s) { s.ShipIngameData.starRating = 6; }, "starRating"},
        {"health", [](AnotherPlayerData& s) { s.ShipIngameData.currHP = -1.0f; }, "currHP"},
        {"absurd totals",
         [](AnotherPlayerData& s) { s.ShipIngameData.globalModTotals.increasedDamage = 1000000; },
         "increasedDamage"},
        {"weapon base type",
         [](AnotherPlayerData& s) { s.EquipedWeaponDataDict.TryGetValue("gun-1")->baseWeaponType = 7; },
         "baseWeaponType"},
        {"weapon slot",
         [](AnotherPlayerData& s) { s.EquipedWeaponDataDict.TryGetValue("gun-1")->TurretSlotID = 4; },
         "slot"},
        {"weapon slot twice",
         [](AnotherPlayerData& s) {
             // The copy gets its own UID and key, so the shared slot 0 is the one thing wrong with
             // it.
             WeaponIngameData second = *s.EquipedWeaponDataDict.TryGetValue("gun-1");
             second.itemUID = "gun-2";
             s.EquipedWeaponDataDict.Add("gun-2", second);
         },
         "slot"},
        {"drone slot",
         [](AnotherPlayerData& s) { s.EquipedDroneDataDict.TryGetValue("drone-1")->droneSlotID = 2; },
         "slot"},
        {"drone base type",
         [](AnotherPlayerData& s) { s.EquipedDroneDataDict.TryGetValue("drone-1")->baseDroneType = 999; },
         "baseDroneType"},
        {"shield base type",
         [](AnotherPlayerData& s) { s.EquipedShieldDataDict.TryGetValue("shield-1")->baseShieldType = 3; },
         "baseShieldType"},
        {"mod outside the pool",
         [](AnotherPlayerData& s) {
             // Set in prefix2, so the error has to name the field of the bad mod and not the valid
             // one in prefix1.
             s.EquipedWeaponDataDict.TryGetValue("gun-1")->prefix2 = static_cast<ItemModType>(28);
         },
         "prefix2"},
        {"mod value",
         [](AnotherPlayerData& s) { s.EquipedWeaponDataDict.TryGetValue("gun-1")->prefix1Value1 = 5000; },
         "prefix1"},
        {"item level",
         [](AnotherPlayerData& s) { s.EquipedWeaponDataDict.TryGetValue("gun-1")->itemLevel = -2; },
         "itemLevel"},
        {"not equipped",
         [](AnotherPlayerData& s) { s.EquipedWeaponDataDict.TryGetValue("gun-1")->isEquiped = false; },
         "isEquiped"},
        {"another ship's item",
         [](AnotherPlayerData& s) {
             // A wrong ship type is reported under isEquiped, the same field as an item that is
             // not equipped.
             s.EquipedShieldDataDict.TryGetValue("shield-1")->playerShipType = ShipType::Ship1;
         },
         "isEquiped"},
        {"key that is not the UID",
         [](AnotherPlayerData& s) { s.EquipedWeaponDataDict.TryGetValue("gun-1")->itemUID = "other"; },
         "itemUID"},
        {"more items than slots",
         [](AnotherPlayerData& s) {
             // Makes four shields in all, each with its own UID and key so that none replaces
             // another, and the error has to name the dictionary.
             for (int i = 0; i < 3; ++i) {
                 ShieldIngameData extra = *s.EquipedShieldDataDict.TryGetValue("shield-1");
                 extra.itemUID = "shield-x" + std::to_string(i);
                 s.EquipedShieldDataDict.Add(extra.itemUID, extra);
             }
         },
         "EquipedShieldDataDict"},
    };
    for (const Case& c : cases) {
        // A new ship for each case keeps the forgeries from adding up.
        AnotherPlayerData ship = ValidShip();
        c.forge(ship);
        const engine::JsonResult result = ship.CheckPublished();
        EXPECT_FALSE(result) << c.what;
        EXPECT_NE(result.error.find(c.field), std::string::npos) << c.what << ": " << result.error;
    }
}

TEST_F(WingmanManagerTest, AnotherPlayersTextsReachTheLabelsAsPlainTextAndCut) {
    AnotherPlayerData ship = ValidShip();
    ship.ShipIngameData.shipAlias = "<color=red>Boss</color><sprite index=3>";
    ship.EquipedWeaponDataDict.TryGetValue("gun-1")->itemName = "<b>Gun</b>";
    ship.EscapeTexts();
    EXPECT_EQ(ship.ShipIngameData.shipAlias,
              engine::RichText::Escape("<color=red>Boss</color><sprite index=3>"));
    // VisibleText gives what a reader sees, so equality with the raw input shows that the tags are
    // displayed as characters and not obeyed.
    EXPECT_EQ(engine::RichText::VisibleText(ship.ShipIngameData.shipAlias),
              "<color=red>Boss</color><sprite index=3>");
    EXPECT_EQ(engine::RichText::VisibleText(ship.EquipedWeaponDataDict.TryGetValue("gun-1")->itemName),
              "<b>Gun</b>");

    // 63 plain bytes and a two-byte letter: the cut may not split the letter.
    const std::string cut = AnotherPlayerData::PlainText(std::string(63, 'a') + "\xC3\xA4" + "tail");
    // The letter goes as a whole, which leaves 63 bytes; keeping just its first byte would make
    // invalid UTF-8.
    EXPECT_EQ(cut, engine::RichText::Escape(std::string(63, 'a')));
}

TEST_F(WingmanManagerTest, APublishedShipTakesOnlyTheItemsEquippedOnItsType) {
    WeaponDataDict weapons;
    // Just "a" meets both conditions: "b" is not equipped, and "c" is equipped on another ship
    // type.
    for (auto [uid, equipped, type] :
         {std::tuple{"a", true, ShipType::Ship0}, std::tuple{"b", false, ShipType::Ship0},
          std::tuple{"c", true, ShipType::Ship1}}) {
        WeaponIngameData w;
        w.itemUID = uid;
        w.isEquiped = equipped;
        w.playerShipType = type;
        weapons.Add(uid, w);
    }
    ShipIngameData ship;
    ship.shipType = ShipType::Ship0;
    const AnotherPlayerData published(ship, weapons, {}, {});
    ASSERT_EQ(published.EquipedWeaponDataDict.Count(), 1u);
    EXPECT_TRUE(published.EquipedWeaponDataDict.ContainsKey("a"));
}

TEST_F(WingmanManagerTest, APreviewComputesTheShipsOwnTotalsAndKeepsTheHiredWingman) {
    AnotherPlayerData hired = ValidShip();
    hired.ShipIngameData.shipAlias = "hired";
    // A hire stands beside the preview, which works on the same type of data and must not take its
    // place.
    data->gameData->HiredWingman() = std::move(hired);
    data->gameData->SetWingmanIsActive(true);

    AnotherPlayerData preview = ValidShip();
    // What the publisher claims is ignored.
    preview.ShipIngameData.combinedDPS = 999999;
    preview.ShipIngameData.defenseRating = 999999;
    preview.ShipIngameData.power = 999999;
    wingmen->CalcWingmanPreviewData(preview);

    ASSERT_TRUE(data->gameData->HiredWingman().has_value()) << "the paid hire was dropped by the preview";
    EXPECT_EQ(data->gameData->HiredWingman()->ShipIngameData.shipAlias, "hired");
    const WeaponIngameData& gun = *preview.EquipedWeaponDataDict.TryGetValue("gun-1");
    const DroneIngameData& drone = *preview.EquipedDroneDataDict.TryGetValue("drone-1");
    const ShieldIngameData& shield = *preview.EquipedShieldDataDict.TryGetValue("shield-1");
    ASSERT_NE(gun.compositeRef, nullptr);
    EXPECT_GT(gun.globalDamagePerSecond, 0.0f);
    EXPECT_GT(preview.ShipIngameData.maxHP, 0.0f);
    // Each DPS is cut to a whole number before adding: 10.6 and 5.7 give 10 + 5 = 15, not 16.
    EXPECT_EQ(preview.ShipIngameData.combinedDPS,
              static_cast<int>(gun.globalDamagePerSecond) + static_cast<int>(drone.globalDamagePerSecond));
    // The shield's points are cut first, then the sum with maxHP: 100.5 and 50.7 give 100.5 + 50 =
    // 150.5, so 150, where a single cut at the end would give 151.
    EXPECT_EQ(preview.ShipIngameData.defenseRating,
              static_cast<int>(preview.ShipIngameData.maxHP +
                               static_cast<float>(static_cast<int>(shield.GlobalHitpoints))));
    // GetTierOfShip reads the tier from power, so a claimed value that survived here could put the
    // ship in the wrong tier.
    EXPECT_EQ(preview.ShipIngameData.power,
              preview.ShipIngameData.combinedDPS + preview.ShipIngameData.defenseRating);
}

TEST_F(WingmanManagerTest, HiringTheOwnShipIsADevelopmentSwitchThatPlayersBuildsIgnore) {
    GlobalDebugManager* debug = engine::GameObject::Create("Debug")->AddComponent<GlobalDebugManager>();
    debug->globalDebug = true;
#ifdef NDEBUG
    EXPECT_FALSE(WingmanManager::MayHireOwnWingman());
#else
    EXPECT_TRUE(WingmanManager::MayHireOwnWingman());
#endif
    // With the flag off the answer is no in either build, so hiring the own ship takes both the
    // flag and a build without NDEBUG.
    debug->globalDebug = false;
    EXPECT_FALSE(WingmanManager::MayHireOwnWingman());
}

TEST_F(WingmanManagerTest, AHiredWingmanSpawnsAfterTheWarpJumpAndLeavesWhenDismissed) {
    engine::Prefabs::Register("Wingman", [](engine::GameObject& root) { root.AddComponent<WingmanAgent>(); });
    wingmen->WingmanPrefab = engine::Prefabs::Get("Wingman");
    // Gives the new components a frame before the first hub event reaches them.
    engine::Runtime::RunFrames(1);
    hub->OnWarpJumpFinished();
    EXPECT_FALSE(wingmen->WingmanInstance) << "spawned without a hire";

    data->gameData->HiredWingman() = ValidShip();
    // Completes the hire: ship, entry and flag belong together, and a default entry is enough for
    // spawning.
    data->gameData->HiredWingmanEntry().emplace();
    data->gameData->SetWingmanIsActive(true);
    hub->OnWarpJumpFinished();
    ASSERT_TRUE(wingmen->WingmanInstance);
    ASSERT_TRUE(wingmen->ActiveAgent);
    EXPECT_EQ(wingmen->ActiveAgent->State(), WingmanState::FlyIn);
    engine::Runtime::RunFrames(100);
    EXPECT_EQ(wingmen->ActiveAgent->State(), WingmanState::Patrol);

    // The hire is cleared at once, but the ship in the scene outlives it: it flies away, is in
    // Despawn after 100 frames and is gone after 180 more. Until then the agent has to manage
    // without the hire's data.
    wingmen->DisableWingman();
    EXPECT_FALSE(data->gameData->WingmanIsActive());
    EXPECT_FALSE(data->gameData->HiredWingman().has_value());
    EXPECT_FALSE(data->gameData->HiredWingmanEntry().has_value());
    EXPECT_EQ(wingmen->ActiveAgent->State(), WingmanState::FlyAway);
    engine::Runtime::RunFrames(100);
    EXPECT_EQ(wingmen->ActiveAgent->State(), WingmanState::Despawn);
    EXPECT_TRUE(wingmen->WingmanInstance) << "the wingman leaves before its flight away";
    engine::Runtime::RunFrames(180);
    EXPECT_FALSE(wingmen->WingmanInstance);
    EXPECT_FALSE(wingmen->ActiveAgent);
}

TEST_F(WingmanManagerTest, ARestoredHireIsRecomputedAtFullHealthAndAnIncompleteOneIsDropped) {
    data->gameData->HiredWingman() = ValidShip();
    data->gameData->HiredWingmanEntry().emplace();
    data->gameData->SetWingmanIsActive(true);
    engine::Runtime::RunFrames(1);
    hub->OnUserDataLoaded();
    ASSERT_TRUE(data->gameData->HiredWingman().has_value());
    // Refers into the stored hire, so it must not be used after the second load below drops that
    // hire.
    const ShipIngameData& ship = data->gameData->HiredWingman()->ShipIngameData;
    EXPECT_GT(ship.maxHP, 0.0f);
    EXPECT_EQ(ship.currHP, ship.maxHP);

    // The entry says whose wingman was hired. Without it the flag and the ship have to go as well,
    // instead of leaving half a hire behind.
    data->gameData->HiredWingmanEntry().reset();
    hub->OnUserDataLoaded();
    EXPECT_FALSE(data->gameData->WingmanIsActive());
    EXPECT_FALSE(data->gameData->HiredWingman().has_value());
}

TEST(WingmanRowTest, ListAndRatingRowsFromOtherPlayersAreBoundedAndOwnedByTheirField) {
    WingmanDictEntry offer;
    offer.SetUserID("pub");
    offer.SetWingmanTier(WingmanTier::Tier2);
    offer.SetGoldCost(100);
    offer.SetEnergyCost(5);
    // A true result means refused, so this EXPECT_FALSE is the accepted case. It comes first to
    // show that the row is good before the copies below each change one field.
    EXPECT_FALSE(FirebaseManager::RefuseWingmanRow("pub", offer));
    // The field name stands for the owner, so a row whose userID differs from it is refused even
    // when its content is good.
    EXPECT_TRUE(FirebaseManager::RefuseWingmanRow("other", offer)) << "a row in someone else's field";
    WingmanDictEntry negative = offer;
    negative.SetGoldCost(-100);
    EXPECT_TRUE(FirebaseManager::RefuseWingmanRow("pub", negative));
    WingmanDictEntry badShip = offer;
    badShip.SetShipType(static_cast<ShipType>(10));
    EXPECT_TRUE(FirebaseManager::RefuseWingmanRow("pub", badShip));
    WingmanDictEntry badTier = offer;
    badTier.SetWingmanTier(static_cast<WingmanTier>(7));
    EXPECT_TRUE(FirebaseManager::RefuseWingmanRow("pub", badTier));

    struct Case {
        int started;
        int completed;
        float rating;
        int count;
        bool refused;
    };
    // The refused rows each break one bound, such as one mission over the maximum or 3 completed
    // of 2 started. NaN needs its own case: ordered comparisons with it are false, so a plain
    // check for too low or too high would let it through.
    const Case cases[] = {
        {3, 2, 3.0f, 2, false}, {FirebaseManager::MaxWingmanMissions + 1, 0, 2.5f, 0, true},
        {-1, 0, 2.5f, 0, true}, {2, 3, 2.5f, 0, true},
        {0, 0, 7.0f, 0, true},  {0, 0, std::nanf(""), 0, true},
        {0, 0, 2.5f, -1, true},
    };
    for (const Case& c : cases) {
        WingmanRatingDictEntry row;
        row.SetUserID("pub");
        row.SetMissionsStarted(c.started);
        row.SetMissionsCompleted(c.completed);
        row.SetPlayerRating(c.rating);
        row.SetPlayerRatingsCount(c.count);
        EXPECT_EQ(FirebaseManager::RefuseRatingRow("pub", row).has_value(), c.refused)
            << c.started << "/" << c.completed << " rating " << c.rating << " count " << c.count;
    }
}

}  // namespace
