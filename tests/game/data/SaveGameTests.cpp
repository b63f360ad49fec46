/*
 * Runs the game's data layer against a store in a temporary folder and checks what a save puts
 * there and what a later start gets back. A SaveGameRig plays one run of the game: a test builds
 * it, runs it until the data reports that it is initialised, changes the manager singletons,
 * saves, and flushes before it reads the stored documents. A second rig on the same folder plays
 * the next start. The clock has to be installed before a rig is built. Documents are compared as
 * ordered JSON, because the order of the keys is part of the saved form.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include <engine/core/Clock.h>
#include <engine/core/Log.h>
#include <engine/services/DocumentData.h>

#include "engine/services/ServiceTestSupport.h"
#include "game/data/SaveGameRig.h"

namespace {

using engine::LogType;
using Json = nlohmann::ordered_json;

// Fixed, so that the date of the first start can be compared exactly: a new game has to store the
// round-trip string of this moment.
const engine::DateTime kStart(2026, 3, 14, 9, 26, 53, engine::DateTimeKind::Utc);

// The keys of the game data record, in the order the save game keeps them.
const std::vector<std::string> kGameDataKeys = {"_infiniteLevelIndex",
                                                "_activeShipType",
                                                "_selectedShipType",
                                                "_activeTurretSlot",
                                                "_activeDroneSlot",
                                                "_activeShipAsteoridField",
                                                "_autoPilotIsActive",
                                                "_autoPilotUserActivated",
                                                "_autoPilotActiveStage",
                                                "_autoPilotUnlockedStage",
                                                "_autoPilotState",
                                                "_currSelectedWeaponIndex",
                                                "_currSelectedDroneIndex",
                                                "_totalPlayerExperience",
                                                "_currentLevelPlayerExperience",
                                                "_currentPlayerLevel",
                                                "_idleGoldIncome",
                                                "_idleEnergyIncome",
                                                "_idleXPIncome",
                                                "_currentSelectedWeaponUID",
                                                "_currentSelectedDroneUID",
                                                "_lastIdlePayout",
                                                "_activeGalaxyType",
                                                "_addressablesAreLoaded",
                                                "_nextDailyMissionResetTimeTicks",
                                                "_musicVolume",
                                                "_soundVolume",
                                                "_graphicQuality",
                                                "_powersaveIsOn",
                                                "_damagePopupsIsOn",
                                                "_selectedLanguage",
                                                "_hiredWingman",
                                                "_hiredWingmanEntry",
                                                "_shouldCheckWingmanRewards",
                                                "_wingmanIsActive",
                                                "_wingmanOfferIsLive",
                                                "_firstGameStartDate",
                                                "_day3PopupShown",
                                                "_week1PopupShown",
                                                "_daysPlayed",
                                                "_weaponMenuInfoShown",
                                                "_droneMenuInfoShown",
                                                "_shieldMenuInfoShown",
                                                "_versionCode",
                                                "_infinitePaused",
                                                "_activeShieldSlot",
                                                "_firstShipPieceWon",
                                                "_playerInputOffset",
                                                "_galaxyShopData",
                                                "unlockedShipSkills",
                                                "alreadyShownInfoPopups",
                                                "alreadyUnlockedGalaxies"};

// The saved form of a dictionary is two parallel arrays, where entry i of m_keys belongs to entry
// i of m_values. With no entries both arrays are still there.
const Json kEmptyDictionary = Json::parse(R"({"m_keys":[],"m_values":[]})");

// Returns the keys in the order the object holds them. That is a check of the stored order only
// because Json is ordered_json here; nlohmann's default type sorts its keys, and the stored order
// would be lost in parsing.
std::vector<std::string> KeysOf(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

// Gives each test a folder of its own and a clock standing at kStart. Both are members of the
// fixture, so they outlive the rigs, which the tests create as locals.
class SaveGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The time is set before the clock is installed, so that nothing reading the clock can see
        // another moment than kStart.
        clock.SetUtcNow(kStart);
        engine::Clock::SetClock(&clock);
    }
    // Runs before the fixture's members are destroyed, so the engine lets go of the fake clock
    // while that object still exists.
    void TearDown() override { engine::Clock::SetClock(nullptr); }

    // A first start on the folder: nobody is signed in, so a new game is built and saved.
    void NewGame(SaveGameRig& rig) {
        rig.Build();
        // A fatal assertion ends only this helper and records the failure, so the flush below is
        // reached only once the data is initialised.
        ASSERT_TRUE(rig.RunUntil([&] { return rig.data->InitFinished(); })) << "the new game never loaded";
        // Lets the writes of the first save finish before a test reads documents or counts writes.
        rig.Flush();
    }
    // A later start: the signed-in player's save game is downloaded and restored.
    void Restore(SaveGameRig& rig) {
        rig.Build();
        ASSERT_TRUE(rig.RunUntil([&] { return rig.data->InitFinished(); })) << "the save game never loaded";
    }
    // Number of writes to the player's userdata document that this rig's backend has counted. A
    // second rig counts from 0 again, which is how the restore test can tell that loading wrote
    // nothing.
    int UserdataWrites(SaveGameRig& rig) { return rig.backend->WritesTo(rig.UserPath() + "userdata"); }

    engine::services::testing::TempFolder folder;
    engine::FakeClock clock;
};

// Reads back the document of a first start. The parts of the game are stored as strings that hold
// JSON themselves, so they are parsed a second time before their values can be compared.
TEST_F(SaveGameTest, ANewGameWritesTheUserDocumentWithItsNewGameValuesInTheSavedForm) {
    SaveGameRig rig(folder.path());
    NewGame(rig);

    const auto read = rig.Read("userdata");
    ASSERT_TRUE(read.IsCompleted()) << read.error;
    ASSERT_TRUE(read.value.exists());
    const Json& doc = read.value.ToDictionary();
    // Compares names and order in one go: a field that is renamed, added, dropped or moved fails
    // here.
    EXPECT_EQ(KeysOf(doc), (std::vector<std::string>{"userID", "serverTimestamp", "gameData", "tutorialData",
                                                     "collecitonData", "shipSlots", "playerWeaponDict",
                                                     "playerDroneDict", "playerShieldDict", "collectableDict",
                                                     "missionDataDict", "tutorialLevelData"}));
    EXPECT_EQ(doc["userID"], rig.auth->CurrentUser()->userId);
    EXPECT_TRUE(engine::services::FieldValue::AsTimestamp(doc["serverTimestamp"]).has_value())
        << "the store puts in its own time: " << doc["serverTimestamp"].dump();

    const Json gameData = Json::parse(doc["gameData"].get<std::string>());
    EXPECT_EQ(KeysOf(gameData), kGameDataKeys);
    // Not the whole record: the keys missing from this list are covered by the comparison of the
    // key order above, and the language and the ship skills have checks of their own below. A null
    // is a stored value here, not a key left out.
    const std::vector<std::pair<std::string, Json>> newGame = {
        {"_infiniteLevelIndex", 1},
        {"_activeShipType", 0},
        {"_activeShipAsteoridField", -1},
        {"_autoPilotIsActive", false},
        {"_autoPilotActiveStage", 1},
        {"_idleGoldIncome", 10.0},
        {"_idleEnergyIncome", 1.0},
        {"_idleXPIncome", 5.0},
        {"_currentSelectedWeaponUID", ""},
        {"_currentSelectedDroneUID", nullptr},
        {"_lastIdlePayout", "Never"},
        {"_activeGalaxyType", 0},
        {"_addressablesAreLoaded", true},
        {"_nextDailyMissionResetTimeTicks", 0},
        {"_musicVolume", 1.0},
        {"_soundVolume", 1.0},
        {"_graphicQuality", 3},
        {"_powersaveIsOn", false},
        {"_damagePopupsIsOn", true},
        {"_hiredWingman", nullptr},
        {"_hiredWingmanEntry", nullptr},
        {"_firstGameStartDate", kStart.ToRoundTripString()},
        {"_versionCode", rig.data->VersionCode},
        {"_playerInputOffset", 1.5},
        {"_galaxyShopData", kEmptyDictionary},
        {"alreadyShownInfoPopups", kEmptyDictionary},
        {"alreadyUnlockedGalaxies", Json::parse(R"({"m_keys":[0],"m_values":[true]})")},
    };
    // nlohmann compares numbers by value across integer and floating point, so an expected 10.0
    // also accepts a stored 10.
    for (const auto& [key, value] : newGame) EXPECT_EQ(gameData[key], value) << key;
    const std::string language = gameData["_selectedLanguage"];
    // Either language passes, so the test does not depend on which of the two a run starts with.
    EXPECT_TRUE(language == "English" || language == "German") << language;
    // The size is asserted first, since the loop over an empty array would pass without checking
    // anything. Each of the 11 allocations starts with the entries 0 and 1 set to true.
    ASSERT_EQ(gameData["unlockedShipSkills"].size(), 11u);
    for (const Json& allocation : gameData["unlockedShipSkills"])
        EXPECT_EQ(allocation, Json::parse(R"({"m_keys":[0,1],"m_values":[true,true]})"));

    const Json tutorial = Json::parse(doc["tutorialData"].get<std::string>());
    // Pins the number of flags, so a flag added to the tutorial data has to be added here too. The
    // loop below visits the values of the object, not its keys.
    EXPECT_EQ(tutorial.size(), 23u);
    for (const auto& flag : tutorial) EXPECT_EQ(flag, false);
    EXPECT_EQ(doc["collecitonData"], "{}");
    // The new-game fleet: a record per ship type in type order, only ship 0 unlocked.
    const Json ships = Json::parse(doc["shipSlots"].get<std::string>());
    EXPECT_EQ(ships["m_keys"], Json::parse("[0,1,2,3,4,5,6,7,8,9]"));
    ASSERT_EQ(ships["m_values"].size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(ships["m_values"][i]["shipType"], i);
        // Compares two truth values: for ship 0 both sides are true, for ship 3 both are false. A
        // rating of 0 is what marks a ship as locked.
        EXPECT_EQ(ships["m_values"][i]["starRating"] != 0, i == 0) << "ship " << i;
    }
    for (const char* part : {"playerDroneDict", "playerShieldDict", "missionDataDict"})
        EXPECT_EQ(Json::parse(doc[part].get<std::string>()), kEmptyDictionary) << part;
    // One record per authored tutorial level: the starting point done, the rest still to be found.
    const Json tutorialLevels = Json::parse(doc["tutorialLevelData"].get<std::string>());
    ASSERT_EQ(tutorialLevels["m_keys"].size(), GalaxyManager::Instance()->tutorialLevelStats.size());
    // Entries 0 and 1 are read below, so there must be at least two.
    ASSERT_GE(tutorialLevels["m_keys"].size(), 2u);
    EXPECT_EQ(tutorialLevels["m_keys"][1], 1);
    // The status is stored as a number. 3 is Completed, the same pair that the test of a galaxy's
    // first entry checks in memory and in the document.
    EXPECT_EQ(tutorialLevels["m_values"][0]["completionStatus"], 3);
    EXPECT_EQ(tutorialLevels["m_values"][1]["completionStatus"], 0);
    // The new-game weapon: a plain gun of type 0, owned and equipped on ship 0's first turret.
    const Json weapons = Json::parse(doc["playerWeaponDict"].get<std::string>());
    ASSERT_EQ(weapons["m_values"].size(), 1u);
    const Json& gun = weapons["m_values"][0];
    // The dictionary is keyed by the weapon's own UID, so the key and the record have to agree.
    EXPECT_EQ(weapons["m_keys"][0], gun["itemUID"]);
    EXPECT_EQ(gun["baseWeaponType"], 0);
    EXPECT_EQ(gun["rarity"], 0);
    EXPECT_EQ(gun["playerShipType"], 0);
    EXPECT_EQ(gun["TurretSlotID"], 0);
    EXPECT_EQ(gun["isPlayerOwned"], true);
    EXPECT_EQ(gun["isEquiped"], true);
    // The new-game collectables: the balance's start gold, then its start energy.
    const Json collectables = Json::parse(doc["collectableDict"].get<std::string>());
    // The keys are the numbers of the collectable types, 24 for gold and 23 for energy, as the
    // counts below show. They do not ascend, so a dictionary sorted by type would fail here.
    EXPECT_EQ(collectables["m_keys"], Json::parse("[24,23]"));
    ASSERT_EQ(collectables["m_values"].size(), 2u);
    const BalanceValueManager* balance = BalanceValueManager::Instance();
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(collectables["m_values"][0]["itemCount"], balance->startGoldAmount);
    EXPECT_EQ(collectables["m_values"][1]["itemCount"], balance->startEnergyAmount);
    // Without this, a balance that holds 0 gold would match a stored 0, and the comparison above
    // would prove nothing.
    EXPECT_GT(balance->startGoldAmount, 0);

    // The tutorial galaxy has no document of its own; its data is loaded in the frame of UserDataLoaded.
    EXPECT_EQ(rig.backend->WritesTo(rig.UserPath() + "galaxy1"), 0);
    EXPECT_EQ(rig.userDataLoaded, 1);
    EXPECT_EQ(rig.galaxyDataLoaded, 1);
    EXPECT_EQ(rig.galaxyDataLoadedFrame, rig.userDataLoadedFrame);
}

// Changes ships, weapons, collectables, missions, the tutorial and the game data in one run, saves
// them, and compares them with what a second run restores. The expected JSON is taken while the
// first rig still exists, because after that the managers hold the restored data.
TEST_F(SaveGameTest, ASecondStartRestoresEveryPartAndRaisesUserDataLoadedOnce) {
    std::string savedShips;
    std::string savedWeapons;
    {
        // Lives in a block of its own so that it is gone before the second rig is built: both use
        // the same folder, and the managers are reached through Instance().
        SaveGameRig first(folder.path());
        NewGame(first);
        ShipIngameData& ship = ShipManager::Instance()->playerShipDict[ShipType::Ship0];
        ship.totalExperience = 1234;
        ship.currentLevelExperience = 34;
        ship.level = 3;
        ship.shipAlias = "Kestrel";
        ShipIngameData second;
        second.shipType = ShipType::Ship4;
        second.piecesOwned = 7;
        ShipManager::Instance()->playerShipDict.Add(ShipType::Ship4, second);
        // Removes the new game's gun so that w-2 becomes the first entry. With w-2 added before
        // w-1, the order of adding and the order by UID differ, and the later look at begin() can
        // tell them apart.
        WeaponManager::Instance()->playerWeaponDict.Clear();
        WeaponIngameData crafted;
        crafted.itemUID = "w-2";
        crafted.itemName = "Crafted Lance";
        crafted.prefix1 = static_cast<ItemModType>(12);
        crafted.prefix1Value1 = 15;
        crafted.suffix2 = static_cast<ItemModType>(56);
        crafted.suffix2Value1 = 4;
        WeaponManager::Instance()->playerWeaponDict.Add("w-2", crafted);
        WeaponIngameData base;
        base.itemUID = "w-1";
        base.itemName = "Base Gun";
        WeaponManager::Instance()->playerWeaponDict.Add("w-1", base);
        // Taken before the save, so the restored weapons are compared with the state the test
        // built.
        savedWeapons = engine::Json::ToJson(WeaponManager::Instance()->playerWeaponDict);
        CollectableManager::Instance()->SetItemCountOfType(CollectableType::Gold, 777);
        MissionProgressData mission;
        mission.missionType = 3;
        mission.progressValue = 40;
        MissionManager::Instance()->missionProgressDataDict.Add(3, mission);
        TutorialManager::Instance()->tutorialData.firstWeapon = true;
        first.data->gameData->SetInfiniteLevelIndex(7);
        first.data->SavePlayerData(false);
        first.Flush();
        savedShips = engine::Json::ToJson(ShipManager::Instance()->playerShipDict);
    }

    SaveGameRig second(folder.path());
    Restore(second);
    EXPECT_EQ(UserdataWrites(second), 0) << "restoring writes nothing";
    EXPECT_EQ(second.data->gameData->InfiniteLevelIndex(), 7);
    // The restored stage also becomes the lowest stage that a later save may carry; the next test
    // depends on this.
    EXPECT_EQ(second.data->SanityCheckInfiniteLevel, 7);
    const ShipDataDict& ships = ShipManager::Instance()->playerShipDict;
    EXPECT_EQ(engine::Json::ToJson(ships), savedShips);
    // TryGetValue answers with a pointer that is null for a missing key, so it is asserted before
    // the lines below go through it.
    ASSERT_NE(ships.TryGetValue(ShipType::Ship0), nullptr);
    EXPECT_EQ(ships.TryGetValue(ShipType::Ship0)->totalExperience, 1234);
    EXPECT_EQ(ships.TryGetValue(ShipType::Ship0)->shipAlias, "Kestrel");
    const WeaponDataDict& weapons = WeaponManager::Instance()->playerWeaponDict;
    ASSERT_EQ(weapons.Count(), 2u);
    // Iteration follows the order of adding, and that order has to survive the store as well as
    // the contents do.
    EXPECT_EQ(weapons.begin()->first, "w-2") << "the weapons keep the order they were added in";
    ASSERT_NE(weapons.TryGetValue("w-2"), nullptr);
    EXPECT_EQ(weapons.TryGetValue("w-2")->itemName, "Crafted Lance");
    EXPECT_EQ(weapons.TryGetValue("w-2")->prefix1, static_cast<ItemModType>(12));
    EXPECT_EQ(weapons.TryGetValue("w-2")->prefix1Value1, 15);
    EXPECT_EQ(weapons.TryGetValue("w-2")->suffix2, static_cast<ItemModType>(56));
    EXPECT_EQ(engine::Json::ToJson(weapons), savedWeapons);
    EXPECT_EQ(CollectableManager::Instance()->GetItemCountofType(CollectableType::Gold), 777);
    ASSERT_NE(MissionManager::Instance()->missionProgressDataDict.TryGetValue(3), nullptr);
    EXPECT_EQ(MissionManager::Instance()->missionProgressDataDict.TryGetValue(3)->progressValue, 40);
    EXPECT_TRUE(TutorialManager::Instance()->tutorialData.firstWeapon);

    // The condition is never true, so the rig runs on up to its limit of 30. An event raised a
    // second time after loading would then still be counted.
    second.RunUntil([] { return false; }, 30);
    EXPECT_EQ(second.userDataLoaded, 1);
    EXPECT_EQ(second.galaxyDataLoadedFrame, second.userDataLoadedFrame);
}

// A save has to pass two conditions: its stage is not below the restored one, and the idle income
// has been checked. With 7 restored, 7 and 8 are written and 6 is refused; 8 is refused too once
// the flag is off. The limit stays at 7 even after stage 8 has been written, since the last
// refusal still names 7.
TEST_F(SaveGameTest, TheSanityCheckRefusesASaveBelowTheRestoredStageOrBeforeTheIdleCheck) {
    {
        SaveGameRig first(folder.path());
        NewGame(first);
        first.data->gameData->SetInfiniteLevelIndex(7);
        first.data->SavePlayerData(false);
        first.Flush();
    }
    SaveGameRig rig(folder.path());
    Restore(rig);
    // The rows run in this order on one rig, so each starts from what the rows before it have
    // stored. The refusals are compared as they are logged, with no separator between the 7 and
    // the text after it.
    const struct {
        int stage;
        bool idleChecked;
        const char* refusal;  // null: written
    } cases[] = {
        {7, true, nullptr},
        {6, true,
         "not saving, sanity check failed: WasIdleIncomeChecked = True SanityCheckInfiniteLevel: "
         "7gameData.InfiniteLevelIndex = 6"},
        {8, true, nullptr},
        {8, false,
         "not saving, sanity check failed: WasIdleIncomeChecked = False SanityCheckInfiniteLevel: "
         "7gameData.InfiniteLevelIndex = 8"},
    };
    for (const auto& c : cases) {
        rig.data->gameData->SetInfiniteLevelIndex(c.stage);
        rig.data->SanityCheckWasIdleIncomeChecked = c.idleChecked;
        // Taken anew for each row, because earlier rows may have written. A refused save shows in
        // the count not moving.
        const int before = UserdataWrites(rig);
        // Lives for one row only, so a refusal logged by an earlier row cannot satisfy a later
        // one.
        engine::ScopedLogCapture log(true);
        rig.data->SavePlayerData(true);
        rig.Flush();
        if (c.refusal) {
            EXPECT_TRUE(log.Contains(LogType::Error, c.refusal)) << "stage " << c.stage;
            EXPECT_EQ(UserdataWrites(rig), before) << "stage " << c.stage;
        } else {
            EXPECT_EQ(UserdataWrites(rig), before + 1) << "stage " << c.stage;
            const auto read = rig.Read("userdata");
            // The count alone shows that something was written; reading the document back shows
            // that it carries the new stage.
            const Json gameData = Json::parse(read.value.ToDictionary()["gameData"].get<std::string>());
            EXPECT_EQ(gameData["_infiniteLevelIndex"], c.stage);
        }
    }
    // The idle payout check that runs when the data has loaded lets saves through again.
    rig.events->OnUserDataLoaded();
    // The last row left the flag off and the stage at 8. The event turns the flag on, and as 8 is
    // not below 7, the save that follows is written.
    EXPECT_TRUE(rig.data->SanityCheckWasIdleIncomeChecked);
    const int before = UserdataWrites(rig);
    rig.data->SavePlayerData(true);
    rig.Flush();
    EXPECT_EQ(UserdataWrites(rig), before + 1);
}

// This kind of save merges into the stored document. The test changes the inventories, the user
// and the stage in memory, and only the stage may arrive in the store.
TEST_F(SaveGameTest, SavingWithoutInventoriesLeavesTheStoredInventoriesUserAndTimeAsTheyWere) {
    SaveGameRig rig(folder.path());
    NewGame(rig);
    WeaponIngameData kept;
    kept.itemUID = "w-1";
    kept.itemName = "Kept";
    WeaponManager::Instance()->playerWeaponDict.Add("w-1", kept);
    // Stores the weapon first, so there is an inventory in the document that a wrong merge could
    // lose.
    rig.data->SavePlayerData(true);
    rig.Flush();
    const Json stored = rig.Read("userdata").value.ToDictionary();

    // Memory now differs from the store in both directions: the weapons are gone and a shield has
    // been added. Either change appearing in the document would mean that an inventory was
    // written.
    WeaponManager::Instance()->playerWeaponDict.Clear();
    ShieldIngameData shield;
    shield.itemUID = "s-1";
    ShieldManager::Instance()->playerShieldDict.Add("s-1", shield);
    rig.data->gameData->SetInfiniteLevelIndex(12);
    // The document is built as a full save; leaving the inventories out is the work of
    // SaveUserData, which is given the narrower type below.
    SaveType type = SaveType::AllData;
    std::optional<FirestoreUserData> document = rig.data->CreateFirestoreSavegame(type);
    ASSERT_TRUE(document.has_value());
    // A different user in the document must not replace the stored one, so this value has to be
    // missing from the merged result.
    document->userID = "someone else";
    rig.firebase->SaveUserData(*document, SaveType::AllDataWithoutInventories);
    rig.Flush();

    const Json merged = rig.Read("userdata").value.ToDictionary();
    for (const char* kept :
         {"userID", "serverTimestamp", "playerWeaponDict", "playerDroneDict", "playerShieldDict"})
        EXPECT_EQ(merged[kept], stored[kept]) << kept;
    EXPECT_EQ(Json::parse(merged["gameData"].get<std::string>())["_infiniteLevelIndex"], 12);
}

// Takes one galaxy through the cases of its save: no levels yet, a change, no change, and a write
// that fails. The count of writes is 0 after the first, 1 after the next two and 2 once the failed
// write has been made up for.
TEST_F(SaveGameTest, AGalaxyIsWrittenOnlyWhenItChangedAndAgainAfterAFailedWrite) {
    SaveGameRig rig(folder.path());
    NewGame(rig);
    GalaxyManager* galaxy = GalaxyManager::Instance();
    // The galaxy is made active but not loaded, so it has no levels yet. Saving it now would put
    // an empty galaxy over a stored one, and is refused with an error instead.
    rig.data->gameData->SetActiveGalaxyType(GalaxyType::FirstGalaxy);
    const std::string path = rig.UserPath() + "galaxy1";

    {
        engine::ScopedLogCapture log(true);
        rig.data->SaveActiveGalaxyData();
        rig.Flush();
        EXPECT_TRUE(log.Contains(LogType::Error, "GalaxyData not init, skip save overwrite"));
        EXPECT_EQ(rig.backend->WritesTo(path), 0);
    }
    GalaxyLevelData level;
    level.levelID = 4;
    galaxy->firstGalaxyLevelData.Add(4, level);
    rig.data->SaveActiveGalaxyData();
    // Called without a flush in between, so the second save has to be recognised as unchanged even
    // if the first write is still under way.
    rig.data->SaveActiveGalaxyData();
    rig.Flush();
    EXPECT_EQ(rig.backend->WritesTo(path), 1) << "two saves without a change write once";
    const Json written = rig.Read("galaxy1").value.ToDictionary();
    EXPECT_EQ(KeysOf(written), (std::vector<std::string>{"userID", "VersionCode", "galaxyLevelData"}));
    // Compared as text, so the order of the fields and the missing spaces count as well. A level
    // that was given only its ID is stored with status 0 and three loot flags that are false.
    EXPECT_EQ(
        written["galaxyLevelData"],
        R"({"m_keys":[4],"m_values":[{"levelID":4,"completionStatus":0,"lootRevealed":[false,false,false]}]})");

    // Gives the next save something to write. Without a change it would be skipped, and the
    // failing write would never be tried.
    level.levelID = 5;
    galaxy->firstGalaxyLevelData.Add(5, level);
    rig.backend->failWrites = true;
    {
        engine::ScopedLogCapture log(true);
        rig.data->SaveActiveGalaxyData();
        rig.Flush();
        EXPECT_TRUE(log.Contains(LogType::Error, "saving galaxy1 failed"));
    }
    rig.backend->failWrites = false;
    // Nothing has changed since the failed save, so this one writes only if the failure was not
    // remembered as a finished write.
    rig.data->SaveActiveGalaxyData();
    rig.Flush();
    EXPECT_EQ(rig.backend->WritesTo(path), 2) << "the failed write is made by the next save";
}

// Goes through four loads: a document at the version limit is used, one below it gives way to a
// generated galaxy, a first entry without a document generates one too, and a failed read of a
// galaxy entered before generates nothing.
TEST_F(SaveGameTest, AGalaxyDocumentIsLoadedUnlessTooOldAndAFirstEntryMakesTheGalaxyAnew) {
    SaveGameRig rig(folder.path());
    NewGame(rig);
    // Only smaller versions are reset: the document with version 3 below is kept, the one with
    // version 2 is not.
    rig.data->ResetGalaxyWhenVersionCodeSmallerAs = 3;
    GalaxyManager* galaxy = GalaxyManager::Instance();
    // The galaxy is made active first, because LoadActiveGalaxyData takes no argument and works on
    // the active one. The flush lets the load finish before the checks.
    auto load = [&](GalaxyType type) {
        rig.data->gameData->SetActiveGalaxyType(type);
        rig.data->LoadActiveGalaxyData();
        rig.Flush();
    };

    // Written straight into the store, not through a save. The levels 2 and 9 are a pair that
    // tells the stored document from a generated galaxy.
    ASSERT_TRUE(rig.Write("galaxy1", {{"userID", "u"},
                                      {"VersionCode", 3},
                                      {"galaxyLevelData",
                                       R"({"m_keys":[2,9],"m_values":[{"levelID":2},{"levelID":9}]})"}})
                    .IsCompleted());
    // The new game has already raised the event once, so only the difference counts.
    const int loadedBefore = rig.galaxyDataLoaded;
    load(GalaxyType::FirstGalaxy);
    EXPECT_EQ(rig.galaxyDataLoaded, loadedBefore + 1);
    ASSERT_EQ(galaxy->firstGalaxyLevelData.Count(), 2u);
    EXPECT_EQ(galaxy->firstGalaxyLevelData.begin()->first, 2);

    ASSERT_TRUE(rig.Write("galaxy106", {{"userID", "u"},
                                        {"VersionCode", 2},
                                        {"galaxyLevelData", R"({"m_keys":[1],"m_values":[{"levelID":1}]})"}})
                    .IsCompleted());
    load(GalaxyType::M106);
    EXPECT_TRUE(galaxy->GalaxyVersionIncompatible);
    // Too old: made anew from its generation record instead of the stored levels.
    EXPECT_EQ(galaxy->M106LevelData.Count(), galaxy->M106LevelStats.size());
    // The stored document held level 1 and nothing else; finding exactly that would mean the old
    // levels had been taken over.
    EXPECT_FALSE(galaxy->M106LevelData.ContainsKey(1) && galaxy->M106LevelData.Count() == 1u);

    // No document yet and never entered: the galaxy counts as entered and is made anew.
    load(GalaxyType::SmallMagellanicCloud);
    // 2 is the number of the galaxy just entered. A new game has only 0 in this dictionary, so the
    // load must have added it.
    EXPECT_TRUE(rig.data->gameData->AlreadyUnlockedGalaxies().ContainsKey(2));
    EXPECT_FALSE(galaxy->LoadingGalaxyDataFailed);
    // Entered before, but its document cannot be read: nothing is made that a save would write over it.
    galaxy->SmallMagellanicCloudLevelData = LevelDataDict();
    rig.backend->failReads = true;
    const int writesBefore = rig.backend->WritesTo(rig.UserPath() + "smallmagellaniccloud");
    // The same call as before, with the opposite result: the galaxy now counts as entered, so a
    // document that cannot be read is taken as a failure and not as a galaxy still to be made.
    load(GalaxyType::SmallMagellanicCloud);
    rig.backend->failReads = false;
    EXPECT_TRUE(galaxy->LoadingGalaxyDataFailed);
    EXPECT_TRUE(galaxy->SmallMagellanicCloudLevelData.empty());
    EXPECT_EQ(rig.backend->WritesTo(rig.UserPath() + "smallmagellaniccloud"), writesBefore);
}

// Follows a generated galaxy from memory into its document. The test never calls a save, so
// loading has to both generate the levels and write them.
TEST_F(SaveGameTest, AGalaxyEnteredForTheFirstTimeIsGeneratedAndSaved) {
    SaveGameRig rig(folder.path());
    NewGame(rig);
    GalaxyManager* galaxy = GalaxyManager::Instance();
    rig.data->gameData->SetActiveGalaxyType(GalaxyType::FirstGalaxy);
    rig.data->LoadActiveGalaxyData();
    rig.Flush();

    // The fixed map of the generation record: its starting point done, the next level open.
    const std::size_t count = galaxy->firstGalaxyLevelStats.size();
    // The checks below read the levels 0, 1 and 2.
    ASSERT_GE(count, 3u);
    ASSERT_EQ(galaxy->firstGalaxyLevelData.Count(), count);
    EXPECT_EQ(galaxy->firstGalaxyLevelData[0].CompletionStatus(), LevelCompletionStatus::Completed);
    EXPECT_EQ(galaxy->firstGalaxyLevelData[1].CompletionStatus(), LevelCompletionStatus::Available);
    EXPECT_EQ(galaxy->firstGalaxyLevelData[2].CompletionStatus(), LevelCompletionStatus::Hidden);
    for (const auto& [id, level] : galaxy->firstGalaxyLevelData) {
        ASSERT_TRUE(level.levelStats.has_value()) << id;
        // Each level has to carry the statistics of its own ID; a pairing shifted by one would
        // pass a check for mere presence.
        EXPECT_EQ(level.levelStats->levelID, id);
    }
    const Json written = rig.Read("galaxy1").value.ToDictionary();
    // Asserted before the access, since operator[] on a const JSON object requires that the key
    // exists.
    ASSERT_TRUE(written.contains("galaxyLevelData"));
    const Json levels = Json::parse(written["galaxyLevelData"].get<std::string>());
    EXPECT_EQ(levels["m_keys"].size(), count);
    // The same two states as in memory, now as stored numbers: 3 for Completed and 2 for
    // Available.
    EXPECT_EQ(levels["m_values"][0]["completionStatus"], 3);
    EXPECT_EQ(levels["m_values"][1]["completionStatus"], 2);
}

// Saves changed level states, empties the dictionary and loads the galaxy again within one run.
// Completion and loot flags have to come back from the document, the statistics from the
// generation record.
TEST_F(SaveGameTest, AGalaxysLevelStatesSurviveTheGalaxyDocument) {
    SaveGameRig rig(folder.path());
    NewGame(rig);
    GalaxyManager* galaxy = GalaxyManager::Instance();
    rig.data->gameData->SetActiveGalaxyType(GalaxyType::M106);
    rig.data->LoadActiveGalaxyData();
    rig.Flush();
    ASSERT_GE(galaxy->M106LevelData.Count(), 3u);
    galaxy->M106LevelData[2].SetCompletionStatus(LevelCompletionStatus::Automated);
    // A mixed pattern, so flags that all came back with one value would be noticed.
    galaxy->M106LevelData[1].lootRevealed = {true, false, true};
    rig.data->SaveActiveGalaxyData();
    rig.Flush();

    // The next start reads the document back into the dictionary and pairs it with the statistics again.
    galaxy->M106LevelData = LevelDataDict();
    rig.data->LoadActiveGalaxyData();
    rig.Flush();
    ASSERT_GE(galaxy->M106LevelData.Count(), 3u);
    EXPECT_EQ(galaxy->M106LevelData[2].CompletionStatus(), LevelCompletionStatus::Automated);
    EXPECT_EQ(galaxy->M106LevelData[1].lootRevealed, (std::array<bool, 3>{true, false, true}));
    // The test never touched level 0, so it has to return in the state it was generated with.
    EXPECT_EQ(galaxy->M106LevelData[0].CompletionStatus(), LevelCompletionStatus::Completed);
    ASSERT_TRUE(galaxy->M106LevelData[2].levelStats.has_value());
    // Comparing with entry 2 of the generation record shows that the reloaded level 2 was paired
    // with its own statistics, not just with any.
    EXPECT_EQ(galaxy->M106LevelData[2].levelStats->enemyLevel, galaxy->M106LevelStats[2].enemyLevel);
}

}  // namespace
