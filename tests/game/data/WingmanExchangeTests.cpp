/*
 * Plays the wingman exchange between two players' games from end to end: one publishes a ship, the
 * other lists, hires, rates and dismisses it, and the first collects the pay. Start builds a game,
 * Publish puts its offer into the store, Listed and Hire take the hirer's path through
 * WingmanManager, and RatingRow and Write go straight to the stored documents to check or forge
 * them. The Instance() lookups are expected to reach the game started last, so the tests take a
 * fresh manager pointer and fresh gold and energy counts after a Start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include <engine/core/Clock.h>
#include <engine/services/DocumentDatabase.h>
#include <engine/ui/RichText.h>

#include "data/FirestoreWingmanShipData.h"
#include "data/WingmanManager.h"
#include "engine/services/ServiceTestSupport.h"
#include "game/data/SaveGameRig.h"
#include "items/CalculationManager.h"
#include "items/ItemStatsCalculationManager.h"
#include "items/ModpoolManager.h"
#include "items/ShipStatsCalculationManager.h"

namespace {

using engine::services::DocumentData;
using engine::services::SetOptions;
using engine::services::TaskResult;
using Json = nlohmann::ordered_json;

const engine::DateTime kStart(2026, 12, 30, 9, 0, 0, engine::DateTimeKind::Utc);
constexpr CollectableType kGold = CollectableType::Gold;
constexpr CollectableType kEnergy = CollectableType::Energy;

// Players on one embedded store, each with their own sign-in and offline cache; one game runs at a time,
// as on separate devices that take turns.
class WingmanExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock.SetUtcNow(kStart);
        engine::Clock::SetClock(&clock);
    }
    // Detaches the clock while it still exists: it is a member of the fixture, and the games,
    // being locals of the test body, are gone by now.
    void TearDown() override { engine::Clock::SetClock(nullptr); }

    // Starts the player's game (a new game the first time, the restored one afterwards) with the managers
    // wingmen need; every tier asks 5 or 10 energy, and gold is 20 times that.
    WingmanManager* Start(SaveGameRig& rig) {
        rig.Build();
        engine::GameObject& managers = rig.data->gameObject();
        managers.AddComponent<ModpoolManager>()->LoadAuthoredValues();
        managers.AddComponent<ShipStatsCalculationManager>()->LoadAuthoredValues();
        managers.AddComponent<ItemStatsCalculationManager>();
        managers.AddComponent<CalculationManager>();
        WingmanManager* wingmen = managers.AddComponent<WingmanManager>();
        // All five tiers get the same prices, so the tests need not know which tier the starting
        // ship's power puts it in.
        for (auto* prices : {&wingmen->Tier1EnergyCost, &wingmen->Tier2EnergyCost, &wingmen->Tier3EnergyCost,
                             &wingmen->Tier4EnergyCost, &wingmen->Tier5EnergyCost})
            *prices = {5, 10};
        // Makes 5 x 20 = 100 and 10 x 20 = 200 the gold prices on offer; Publish uses 5 energy and
        // 100 gold.
        wingmen->GoldCostFactor = 20;
        if (DroneManager* drones = DroneManager::Instance()) drones->DronePositions = {{2, 0, 0}, {-2, 0, 0}};
        EXPECT_TRUE(rig.RunUntil([&] { return rig.data->InitFinished(); })) << "the game never loaded";
        return wingmen;
    }

    static std::string Uid(SaveGameRig& rig) { return rig.auth->CurrentUser()->userId; }

    // The active ship with one gun (a "Sharp" prefix of 7) on its first place.
    static AnotherPlayerData OwnShip() {
        // Takes the ship from the running game, so the result belongs to whoever was started last:
        // the publisher in Publish, the forger in the forgery test.
        ShipIngameData* ship = ShipManager::Instance()->GetCurrenActiveShip();
        EXPECT_NE(ship, nullptr);
        WeaponIngameData gun;
        gun.itemUID = "gun-of-publisher";
        gun.itemName = "Ion <b>Lance</b>";
        gun.isEquiped = true;
        // Type and equipped flag have to fit the ship, because the AnotherPlayerData constructor
        // keeps just the items equipped on its ship type.
        gun.playerShipType = ship->shipType;
        gun.TurretSlotID = 0;
        gun.baseWeaponType = 0;
        gun.prefix1 = static_cast<ItemModType>(10);
        gun.prefix1Value1 = 7;
        WeaponDataDict weapons;
        weapons.Add(gun.itemUID, gun);
        return AnotherPlayerData(*ship, weapons, {}, {});
    }

    // Publishes the active ship at 5 energy and 100 gold and waits until the store has all three rows.
    void Publish(SaveGameRig& rig, WingmanManager& wingmen) {
        AnotherPlayerData ship = OwnShip();
        // The preview goes first: it fills in the ship's power, and GetTierOfShip picks the tier
        // from that.
        wingmen.CalcWingmanPreviewData(ship);
        const WingmanTier tier = wingmen.GetTierOfShip(ship.ShipIngameData);
        ASSERT_TRUE(wingmen.SaveWingmanData(ship, 5, 100, tier));
        const std::string uid = Uid(rig);
        // A true result from SaveWingmanData does not show that the rows have arrived, so this
        // polls the stored documents until the player's field is in both.
        ASSERT_TRUE(rig.RunUntil([&] {
            return Read(rig, "rating_list/ratingDoc").contains(uid) &&
                   Read(rig, "highscores/wingmanDoc").contains(uid);
        }));
    }

    // The document as stored (an empty object when missing or unreadable).
    static DocumentData Read(SaveGameRig& rig, const std::string& path) {
        std::optional<engine::services::TaskValue<engine::services::DocumentSnapshot>> result;
        // Asks for the server's copy, because the player's offline cache may not hold what the
        // other player wrote.
        rig.db->Document(path).GetSnapshotAsync(
            engine::services::Source::Server,
            [&](const engine::services::TaskValue<engine::services::DocumentSnapshot>& r) { result = r; });
        // Waits for at most 20 frames. A failed or late read looks the same as a missing document,
        // so a caller that must have the row polls, as Publish does.
        for (int i = 0; i < 20 && !result; ++i) rig.Frame();
        return result && result->IsCompleted() ? result->value.ToDictionary() : DocumentData::object();
    }
    static Json RatingRow(SaveGameRig& rig, const std::string& uid) {
        // The document holds a field for each player, named by the UID, with the row as JSON text
        // inside; hence the second parse. A missing field gives a null Json.
        const DocumentData doc = Read(rig, "rating_list/ratingDoc");
        return doc.contains(uid) ? Json::parse(doc[uid].get<std::string>()) : Json();
    }
    // Writes past WingmanManager and its checks, so the answer comes from the store's own rules.
    static TaskResult Write(SaveGameRig& rig, const std::string& path, DocumentData data,
                            SetOptions options) {
        std::optional<TaskResult> result;
        rig.db->Document(path).SetAsync(std::move(data), std::move(options),
                                        [&](const TaskResult& r) { result = r; });
        EXPECT_TRUE(rig.RunUntil([&] { return result.has_value(); }, 20));
        // A write without an answer counts as a failure, yet it cannot pass for a refusal: the
        // EXPECT above has already failed the test.
        return result.value_or(TaskResult::Failure("never finished"));
    }

    // The pointer leads into the manager's list, so use it before the list is fetched again or
    // another game starts. Null means no such row, or no list at all, which also fails the test.
    static const CombinedWingmanListEntry* Listed(SaveGameRig& rig, WingmanManager& wingmen,
                                                  const std::string& uid) {
        wingmen.GetCombinedWingmanDict(true);
        EXPECT_TRUE(rig.RunUntil([&] { return wingmen.CombinedWingmanDict().has_value(); }));
        return wingmen.CombinedWingmanDict() ? wingmen.CombinedWingmanDict()->TryGetValue(uid) : nullptr;
    }

    static bool Hire(SaveGameRig& rig, WingmanManager& wingmen, const CombinedWingmanListEntry& entry) {
        std::optional<bool> hired;
        wingmen.HireWingman(entry, [&](bool ok) { hired = ok; });
        EXPECT_TRUE(rig.RunUntil([&] { return hired.has_value(); })) << "the hire never finished";
        return hired.value_or(false);
    }

    // One level with the publisher's wingman: hired from the current list, rated, dismissed.
    static void FlyWith(SaveGameRig& rig, WingmanManager& wingmen, const std::string& publisher, int rating,
                        bool completed) {
        const CombinedWingmanListEntry* entry = Listed(rig, wingmen, publisher);
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(Hire(rig, wingmen, *entry));
        // Rating has to come before the dismissal, because DisableWingman clears the hired ship
        // and its list entry.
        wingmen.RateActiveWingman(rating, completed);
        wingmen.DisableWingman();
        rig.Flush();
    }

    static std::int64_t Count(CollectableType type) {
        return CollectableManager::Instance()->GetItemCountofType(type);
    }

    // Both players' rigs get this folder but their own cache and credential names, which gives
    // them one store and two identities. As a fixture member it outlives the rigs.
    engine::services::testing::TempFolder folder;
    engine::FakeClock clock;
};

// Three hires at 100 gold and 5 energy are followed from both sides: the hirer pays 300 and 15,
// and the publisher receives the same amounts.
TEST_F(WingmanExchangeTest, APublisherIsHiredRatedAndPaidForTheHiresOfAnotherPlayer) {
    SaveGameRig a(folder.path(), "cache-a.db", "credential-a.json");
    SaveGameRig b(folder.path(), "cache-b.db", "credential-b.json");
    WingmanManager* wingmen = Start(a);
    const std::string publisher = Uid(a);
    ASSERT_NO_FATAL_FAILURE(Publish(a, *wingmen));
    const Json published = RatingRow(a, publisher);
    EXPECT_EQ(published["_missionsStarted"], 0);
    EXPECT_FLOAT_EQ(published["_playerRating"].get<float>(), 2.5f);

    wingmen = Start(b);
    ASSERT_NE(Uid(b), publisher);
    CollectableManager::Instance()->AddItemOfType(kGold, 1000);
    CollectableManager::Instance()->AddItemOfType(kEnergy, 100);
    const std::int64_t startGold = Count(kGold);
    const std::int64_t startEnergy = Count(kEnergy);
    const CombinedWingmanListEntry* offer = Listed(b, *wingmen, publisher);
    ASSERT_NE(offer, nullptr) << "the published ship is not listed";
    EXPECT_EQ(offer->GoldCost(), 100);
    EXPECT_EQ(offer->EnergyCost(), 5);
    EXPECT_FLOAT_EQ(offer->PlayerRating(), 2.5f);
    EXPECT_EQ(offer->PlayerRatingCount(), 0);

    ASSERT_TRUE(Hire(b, *wingmen, *offer));
    const GameData& game = *b.data->gameData;
    ASSERT_TRUE(game.WingmanIsActive());
    ASSERT_TRUE(game.HiredWingman().has_value());
    EXPECT_EQ(game.HiredWingmanEntry()->UserID(), publisher);
    const AnotherPlayerData& hired = *game.HiredWingman();
    ASSERT_TRUE(hired.EquipedWeaponDataDict.ContainsKey("gun-of-publisher"));
    // Expects exactly one escape of the published name: raw tags fail here, and so does a name
    // escaped twice.
    EXPECT_EQ(hired.EquipedWeaponDataDict.TryGetValue("gun-of-publisher")->itemName,
              engine::RichText::Escape("Ion <b>Lance</b>"));
    EXPECT_GT(hired.ShipIngameData.maxHP, 0.0f);
    EXPECT_GT(hired.ShipIngameData.combinedDPS, 0);
    EXPECT_EQ(Count(kGold), startGold - 100);
    EXPECT_EQ(Count(kEnergy), startEnergy - 5);
    wingmen->RateActiveWingman(4, true);
    wingmen->DisableWingman();
    b.Flush();
    EXPECT_FALSE(game.WingmanIsActive());
    EXPECT_FALSE(game.HiredWingman().has_value());
    ASSERT_NO_FATAL_FAILURE(FlyWith(b, *wingmen, publisher, 2, true));
    // A rating of 0 counts the mission as started and leaves the average alone.
    ASSERT_NO_FATAL_FAILURE(FlyWith(b, *wingmen, publisher, 0, false));
    EXPECT_EQ(Count(kGold), startGold - 300);
    EXPECT_EQ(Count(kEnergy), startEnergy - 15);
    const Json rated = RatingRow(b, publisher);
    // Ratings 4, 2 and 0 leave (4 + 2) / 2 = 3.0 from two ratings, with three missions started and
    // two completed.
    EXPECT_EQ(rated["_missionsStarted"], 3);
    EXPECT_EQ(rated["_missionsCompleted"], 2);
    EXPECT_FLOAT_EQ(rated["_playerRating"].get<float>(), 3.0f);
    EXPECT_EQ(rated["_playerRatingsCount"], 2);

    wingmen = Start(a);
    const std::int64_t gold = Count(kGold);
    const std::int64_t energy = Count(kEnergy);
    wingmen->OpenWingmanRewardPopup();
    ASSERT_TRUE(a.RunUntil([&] { return wingmen->RewardEntry.has_value(); }));
    EXPECT_EQ(wingmen->RewardEntry->MissionsStarted(), 3);
    EXPECT_EQ(wingmen->RewardEntry->MissionsCompleted(), 2);
    wingmen->CollectWingmanRewards(*wingmen->RewardEntry);
    // The pay may arrive some frames after the call, so the test waits for the gold to change
    // before it checks the amount.
    ASSERT_TRUE(a.RunUntil([&] { return Count(kGold) != gold; }));
    // Paid by missions started, not completed: 3 x 100 gold and 3 x 5 energy, including the failed
    // mission.
    EXPECT_EQ(Count(kGold), gold + 300);
    EXPECT_EQ(Count(kEnergy), energy + 15);
    EXPECT_FALSE(a.data->gameData->WingmanOfferIsLive());
    const Json collected = RatingRow(a, publisher);
    // The mission counters go back to zero, so the same hires are not paid again, while the rating
    // and its count stay.
    EXPECT_EQ(collected["_missionsStarted"], 0);
    EXPECT_EQ(collected["_missionsCompleted"], 0);
    EXPECT_FLOAT_EQ(collected["_playerRating"].get<float>(), 3.0f);
    EXPECT_EQ(collected["_playerRatingsCount"], 2);
}

// Publishing again resets the mission counters, which are the measure of the pay, so the old hires
// have to be paid as part of it. Two were flown, one rated 5 and one unrated: 2 x 100 gold are
// due, and the rating stays 5.0 from one vote.
TEST_F(WingmanExchangeTest, RepublishingPaysWhatTheEarlierOfferEarnedBeforeTheMissionsStartAgain) {
    SaveGameRig a(folder.path(), "cache-a.db", "credential-a.json");
    SaveGameRig b(folder.path(), "cache-b.db", "credential-b.json");
    WingmanManager* wingmen = Start(a);
    const std::string publisher = Uid(a);
    ASSERT_NO_FATAL_FAILURE(Publish(a, *wingmen));
    wingmen = Start(b);
    CollectableManager::Instance()->AddItemOfType(kGold, 1000);
    CollectableManager::Instance()->AddItemOfType(kEnergy, 100);
    ASSERT_NO_FATAL_FAILURE(FlyWith(b, *wingmen, publisher, 5, true));
    ASSERT_NO_FATAL_FAILURE(FlyWith(b, *wingmen, publisher, 0, false));

    wingmen = Start(a);
    const std::int64_t gold = Count(kGold);
    ASSERT_NO_FATAL_FAILURE(Publish(a, *wingmen));
    ASSERT_TRUE(a.RunUntil([&] { return Count(kGold) != gold; })) << "the earlier hires were never paid";
    EXPECT_EQ(Count(kGold), gold + 200);
    const Json row = RatingRow(a, publisher);
    EXPECT_EQ(row["_missionsStarted"], 0);
    EXPECT_FLOAT_EQ(row["_playerRating"].get<float>(), 5.0f) << "republishing keeps the rating";
    EXPECT_EQ(row["_playerRatingsCount"], 1);
}

// Refusals happen at two points: the store turns down writes to another player's rows or ship,
// while forged content in the forger's own documents is stored and has to be caught by the reading
// game.
TEST_F(WingmanExchangeTest, AHirerCannotWriteThePublishersRowsOrShipAndForgeriesAreRefusedOrNeutralised) {
    SaveGameRig a(folder.path(), "cache-a.db", "credential-a.json");
    SaveGameRig b(folder.path(), "cache-b.db", "credential-b.json");
    WingmanManager* wingmen = Start(a);
    const std::string publisher = Uid(a);
    ASSERT_NO_FATAL_FAILURE(Publish(a, *wingmen));

    wingmen = Start(b);
    const std::string forger = Uid(b);
    WingmanDictEntry cheap;
    cheap.SetUserID(publisher);
    cheap.SetGoldCost(0);
    EXPECT_TRUE(Write(b, "highscores/wingmanDoc", {{publisher, engine::Json::ToJson(cheap)}},
                      SetOptions::MergeFields({publisher}))
                    .IsFaulted());
    // Here the field is the forger's own, but an overwrite replaces the whole document and would
    // wipe the other players' rows.
    EXPECT_TRUE(Write(b, "highscores/wingmanDoc", {{forger, "{}"}}, SetOptions::Overwrite()).IsFaulted());
    // Started missions set the payout, so a count of 500 would claim the pay of 500 hires.
    EXPECT_TRUE(Write(b, "rating_list/ratingDoc", {{publisher, R"({"_missionsStarted":500})"}},
                      SetOptions::MergeAll())
                    .IsFaulted());
    EXPECT_TRUE(
        Write(b, "wingman_ships/" + publisher, {{"userID", forger}}, SetOptions::Overwrite()).IsFaulted());
    EXPECT_EQ(RatingRow(b, publisher)["_missionsStarted"], 0);

    // The forger's own documents: a ship with a gun on a place the ship does not have, a list row with a
    // negative price, then one with a rich-text alias.
    AnotherPlayerData forged = OwnShip();
    // Changes nothing but the slot, so the place the ship does not have is what the hire has to
    // stumble over.
    forged.EquipedWeaponDataDict.TryGetValue("gun-of-publisher")->TurretSlotID = 40;
    FirestoreWingmanShipData document;
    document.userID = forger;
    document.ShipIngameData = engine::Json::ToJson(forged.ShipIngameData);
    document.EquipedWeaponDataDict = engine::Json::ToJson(forged.EquipedWeaponDataDict);
    document.EquipedDroneDataDict = engine::Json::ToJson(forged.EquipedDroneDataDict);
    document.EquipedShieldDataDict = engine::Json::ToJson(forged.EquipedShieldDataDict);
    ASSERT_TRUE(
        Write(b, "wingman_ships/" + forger, engine::services::ToDocument(document), SetOptions::Overwrite())
            .IsCompleted());
    WingmanDictEntry row;
    row.SetUserID(forger);
    row.SetWingmanAlias("<color=red>Admin</color>");
    row.SetWingmanTier(WingmanTier::Tier5);
    row.SetEnergyCost(5);
    row.SetGoldCost(-100);
    ASSERT_TRUE(Write(b, "highscores/wingmanDoc", {{forger, engine::Json::ToJson(row)}},
                      SetOptions::MergeFields({forger}))
                    .IsCompleted());

    wingmen = Start(a);
    EXPECT_EQ(Listed(a, *wingmen, forger), nullptr) << "a row with a negative price is listed";
    // At 100 gold and 5 energy the price is one on offer, so the row gets listed and the forged
    // ship can be tried. The row belongs to the forger, so the forger's game has to run for this
    // write.
    row.SetGoldCost(100);
    wingmen = Start(b);
    ASSERT_TRUE(Write(b, "highscores/wingmanDoc", {{forger, engine::Json::ToJson(row)}},
                      SetOptions::MergeFields({forger}))
                    .IsCompleted());
    wingmen = Start(a);
    const CombinedWingmanListEntry* listed = Listed(a, *wingmen, forger);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->WingmanAlias(), engine::RichText::Escape("<color=red>Admin</color>"));
    // No rating row of the forger exists: the row is listed unrated instead of ending the list.
    EXPECT_FLOAT_EQ(listed->PlayerRating(), 2.5f);
    EXPECT_EQ(listed->PlayerRatingCount(), 0);
    // One odd row must not cost the other players their place in the list.
    EXPECT_NE(wingmen->CombinedWingmanDict()->TryGetValue(publisher), nullptr);

    // Enough to pay the price, so the refusal must come from the ship and not from a lack of gold.
    CollectableManager::Instance()->AddItemOfType(kGold, 1000);
    CollectableManager::Instance()->AddItemOfType(kEnergy, 100);
    const std::int64_t gold = Count(kGold);
    EXPECT_FALSE(Hire(a, *wingmen, *listed)) << "a ship with a gun on place 40 was hired";
    EXPECT_FALSE(a.data->gameData->WingmanIsActive());
    EXPECT_FALSE(a.data->gameData->HiredWingman().has_value());
    EXPECT_EQ(Count(kGold), gold) << "a refused hire took the price";
}

TEST_F(WingmanExchangeTest, APlayerCannotHireTheirOwnWingman) {
    SaveGameRig a(folder.path(), "cache-a.db", "credential-a.json");
    WingmanManager* wingmen = Start(a);
    ASSERT_NO_FATAL_FAILURE(Publish(a, *wingmen));
    CollectableManager::Instance()->AddItemOfType(kGold, 1000);
    CollectableManager::Instance()->AddItemOfType(kEnergy, 100);
    const CombinedWingmanListEntry* own = Listed(a, *wingmen, Uid(a));
    // The player's own row does appear in the list; it is the hire that is refused, and no started
    // mission may be counted for it.
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(Hire(a, *wingmen, *own));
    EXPECT_EQ(RatingRow(a, Uid(a))["_missionsStarted"], 0);
}

}  // namespace
