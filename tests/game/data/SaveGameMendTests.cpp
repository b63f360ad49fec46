// What a failing store, a broken document or a bad value in a save game must never do: start a new game over
// the stored save, restore half of it, or save over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <engine/core/Clock.h>
#include <engine/core/Log.h>

#include "engine/services/ServiceTestSupport.h"
#include "game/data/SaveGameRig.h"
#include "game/data/TimeServer.h"

namespace {

using engine::LogType;
using Json = nlohmann::ordered_json;

// Tests start of the game over a save that cannot be read, is broken or holds bad values, and what
// may then be written. The fixture first plays one short run in a temporary folder and keeps the
// resulting document in `stored`. A test then opens new rigs on that folder, each standing for the
// next start, sets the backend switches or rewrites the document, and runs frames until the load
// ends. Rigs share the global runtime and managers, so an earlier one must be gone before the next
// is built. The cache test works without the fixture, because it needs a folder with no save game
// in it.
class SaveGameMendTest : public ::testing::Test {
protected:
    // A fatal assertion here makes gtest skip the test body, so no test runs against a folder
    // without the expected save.
    void SetUp() override {
        clock.SetUtcNow(engine::DateTime(2026, 5, 2, 18, 0, 0, engine::DateTimeKind::Utc));
        engine::Clock::SetClock(&clock);
        // A first start that saves a game at stage 7 with one ship of experience 900.
        SaveGameRig first(folder.path());
        first.Build();
        ASSERT_TRUE(first.RunUntil([&] { return first.data->InitFinished(); }));
        first.data->gameData->SetInfiniteLevelIndex(7);
        // The level index goes into the `gameData` part and the experience into `shipSlots`, so
        // checking 7 and 900 later covers two separately stored parts.
        ShipManager::Instance()->playerShipDict[ShipType::Ship0].totalExperience = 900;
        first.data->SavePlayerData(false);
        // Each frame of the flush waits for pending client work first, so the write has been made
        // before the document is read back.
        first.Flush();
        stored = first.Read("userdata").value.ToDictionary();
        ASSERT_FALSE(stored.empty());
    }
    // The global clock points at a member of the fixture and must be cleared before that member is
    // destroyed.
    void TearDown() override { engine::Clock::SetClock(nullptr); }

    // The stored save game as it is now, read straight from the store.
    Json Stored(SaveGameRig& rig) {
        // This also ends the simulated outage for the rest of the test, and the read itself runs
        // game frames. `failWrites` stays as it is.
        rig.backend->failReads = false;
        rig.backend->unavailable = false;
        return rig.Read("userdata").value.ToDictionary();
    }

    engine::services::testing::TempFolder folder;
    engine::FakeClock clock;
    // The reference copy from the end of `SetUp`. Tests change copies of it, not the member
    // itself.
    Json stored;
};

TEST_F(SaveGameMendTest, AReadThatKeepsFailingNeverStartsANewGameAndThePlayerCanRetry) {
    const struct {
        const char* name;
        bool refused;     // the store answers with an error
        bool outOfReach;  // the store cannot be reached and the offline cache is gone
    } cases[] = {{"refused", true, false}, {"out of reach", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rig of the previous pass has already been destroyed, so the cache file is removed
        // between two starts, before the new rig is given its path.
        if (c.outOfReach) std::filesystem::remove(folder.path() / "document-cache.db");
        SaveGameRig rig(folder.path());
        rig.backend->failReads = c.refused;
        rig.backend->unavailable = c.outOfReach;
        engine::ScopedLogCapture log(true);
        rig.Build();
        // Game time for every retry: 1 + 2 + 4 + 8 s of pauses.
        rig.RunUntil([&] { return rig.firebase->SavegameReadFailed; }, 200, 0.25);
        // The wait allows up to 200 * 0.25 = 50 s of game time against 15 s of pauses. Its result
        // is dropped, so this line is what fails when the flag is not set in time.
        EXPECT_TRUE(rig.firebase->SavegameReadFailed);
        // The backend counts a read before it looks at its switches, so refused and unreachable
        // attempts both count. Check this before calling `Stored`, which reads again.
        EXPECT_EQ(rig.backend->reads.load(), FirebaseManager::MaxSavegameReadAttempts);
        EXPECT_TRUE(log.Contains(LogType::Error, "no new game is started"));
        EXPECT_EQ(rig.data->gameData, nullptr) << "no new game";
        EXPECT_FALSE(rig.data->InitFinished());
        // A save asked for meanwhile (focus loss, quit) writes nothing.
        rig.data->SavePlayerData(false);
        rig.Flush();
        EXPECT_TRUE(
            log.Contains(LogType::Error, "not saving: no save game has been downloaded or created yet"));
        // Writes are not switched to fail here, so a count of 0 means that no write reached the
        // backend at all, not that one was refused.
        EXPECT_EQ(rig.backend->WritesTo(rig.UserPath() + "userdata"), 0);
        EXPECT_EQ(Stored(rig), stored);
        // The player is told, and retries through the popup.
        EXPECT_TRUE(rig.screen->SavegameReadFailedPopup->activeSelf());
        // The retry can succeed because `Stored` above has switched the read failures off. It
        // happens in the same run, without building the managers again.
        rig.screen->ClickRetryLoadButton();
        EXPECT_FALSE(rig.screen->SavegameReadFailedPopup->activeSelf());
        ASSERT_TRUE(rig.RunUntil([&] { return rig.data->InitFinished(); }));
        EXPECT_EQ(rig.data->gameData->InfiniteLevelIndex(), 7);
        EXPECT_EQ(ShipManager::Instance()->playerShipDict[ShipType::Ship0].totalExperience, 900);
    }
}

TEST(SaveGameCacheTest, AnOfflineCacheThatOnlyRemembersNoSaveGameIsAskedAgainNotTakenForANewPlayer) {
    engine::services::testing::TempFolder folder;
    {
        // This device signs in and looks for a save game before there is one: its cache remembers none.
        SaveGameRig device(folder.path());
        bool signedIn = false;
        // The managers are not built on this rig, so it has to sign in by itself. `Read` needs the
        // current user's id for the document path.
        device.auth->SignInAnonymouslyAsync(
            [&](const engine::services::TaskValue<engine::services::AuthUser>& r) {
                signedIn = r.IsCompleted();
            });
        ASSERT_TRUE(device.RunUntil([&] { return signedIn; }, 20));
        ASSERT_FALSE(device.Read("userdata").value.exists());
    }
    {
        // The same player starts a game on another device.
        SaveGameRig other(folder.path(), "other-device-cache.db");
        // The credential file is the same as before, so this is the same player and the same
        // document path. Only the cache differs, which leaves the first device's cache unaware of
        // the new save.
        other.Build();
        ASSERT_TRUE(other.RunUntil([&] { return other.data->InitFinished(); }));
        other.data->gameData->SetInfiniteLevelIndex(5);
        other.data->SavePlayerData(true);
        other.Flush();
    }
    // Back on the first device, with the store out of reach: the cache's "none" is no reason for a new game.
    SaveGameRig rig(folder.path());
    rig.backend->unavailable = true;
    engine::ScopedLogCapture log(true);
    rig.Build();
    rig.RunUntil([&] { return rig.firebase->SavegameReadFailed; }, 200, 0.25);
    EXPECT_TRUE(rig.firebase->SavegameReadFailed);
    int retries = 0;
    // Entries are matched by a literal piece of the message, so rewording that log text would
    // bring the count down to 0.
    for (const auto& entry : log.Entries())
        if (entry.message.find("GetSnapshotreturned null, retry") != std::string::npos) ++retries;
    EXPECT_EQ(retries, FirebaseManager::MaxEmptyReads);
    EXPECT_EQ(rig.data->gameData, nullptr) << "no new game";
    rig.data->SavePlayerData(false);
    rig.Flush();
    EXPECT_EQ(rig.backend->WritesTo(rig.UserPath() + "userdata"), 0);

    rig.backend->unavailable = false;
    rig.firebase->RetryLoadUserData();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.data->InitFinished(); }));
    // The 5 was written by the other device, so the retry took the store's answer over the
    // remembered absence.
    EXPECT_EQ(rig.data->gameData->InfiniteLevelIndex(), 5);
}

TEST_F(SaveGameMendTest, OneUnreadablePartRefusesTheWholeRestoreNamesThePartAndBlocksSaving) {
    const struct {
        const char* part;
        // The parts are strings inside the document that hold JSON of their own. A broken part
        // therefore still leaves a document that the store accepts, and the fault shows when the
        // game reads the part.
        const char* text;
    } cases[] = {
        {"gameData", R"({"_infiniteLevelIndex":"seven"})"},
        {"tutorialData", "{not json"},
        {"collecitonData", "[1,2]"},
        // The general dictionary's form is not the saved one: it must not read as an empty fleet.
        {"shipSlots", R"({"keys":[0],"values":[{"shipType":0}]})"},
        {"playerWeaponDict", R"({"m_keys":["a","b"],"m_values":[{}]})"},
        {"playerDroneDict", R"({"m_keys":["a","a"],"m_values":[{},{}]})"},
        {"playerShieldDict", ""},
        {"collectableDict", R"({"m_keys":[24],"m_values":[{"itemCount":"many"}]})"},
        {"missionDataDict", R"({"m_values":[]})"},
        {"tutorialLevelData", R"({"m_keys":[1],"m_values":[7]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        // All passes share one folder. Starting from `stored` each time keeps the broken part of
        // the previous case out of this one.
        Json broken = stored;
        broken[c.part] = c.text;
        {
            // The writer puts the document in the store without building the managers, so no game
            // code touches it. The rig under test has its own backend, whose write count starts at
            // 0.
            SaveGameRig writer(folder.path());
            ASSERT_TRUE(writer.Write("userdata", broken).IsCompleted());
        }
        SaveGameRig rig(folder.path());
        engine::ScopedLogCapture log(true);
        rig.Build();
        // A refused load has no finished state to wait for, so the condition is never met and all
        // 20 frames run.
        rig.RunUntil([] { return false; }, 20);
        EXPECT_TRUE(
            log.Contains(LogType::Error, std::string("save game part \"") + c.part + "\" cannot be read"));
        EXPECT_TRUE(rig.data->SavegameRefused());
        EXPECT_EQ(rig.data->gameData, nullptr);
        // In most cases `shipSlots` itself is intact. An empty fleet there shows that readable
        // parts are held back too when another part fails.
        EXPECT_EQ(ShipManager::Instance()->playerShipDict.Count(), 0u) << "no part is handed over";
        EXPECT_FALSE(rig.data->InitFinished());
        rig.data->SavePlayerData(false);
        rig.Flush();
        EXPECT_TRUE(log.Contains(LogType::Error, "the downloaded save game was refused"));
        EXPECT_EQ(rig.backend->WritesTo(rig.UserPath() + "userdata"), 0);
        Json after = Stored(rig);
        // The timestamp is left out on both sides of the comparison; all other fields must match
        // what the writer stored.
        after.erase("serverTimestamp");
        broken.erase("serverTimestamp");
        EXPECT_EQ(after, broken) << "the stored document is left as it is";
    }
}

// Unlike an unreadable part, a readable part with values out of range does not stop the load.
// Single values fall back to a default, bad dictionary entries are dropped, and each case is
// logged.
TEST_F(SaveGameMendTest, ValuesThatIndexTablesAreCheckedAtLoadAndReplacedByTheirDefaults) {
    Json bad = stored;
    // The part is text, so it is parsed, edited and dumped back into a string before it is stored.
    Json gameData = Json::parse(bad["gameData"].get<std::string>());
    gameData["_activeShipType"] = 42;
    gameData["_selectedShipType"] = -1;
    gameData["_activeGalaxyType"] = 17;
    gameData["_graphicQuality"] = 9;
    gameData["unlockedShipSkills"] = Json::parse(R"([{"m_keys":[-3,2],"m_values":[true,true]}])");
    gameData["alreadyUnlockedGalaxies"] = Json::parse(R"({"m_keys":[0,8],"m_values":[true,true]})");
    bad["gameData"] = gameData.dump();
    bad["shipSlots"] =
        R"({"m_keys":[0,55],"m_values":[{"shipType":0,"totalExperience":900},{"shipType":9999}]})";
    bad["missionDataDict"] = R"({"m_keys":[0,4],"m_values":[{"missionType":0},{"missionType":4}]})";
    bad["collectableDict"] = R"({"m_keys":[-1,24],"m_values":[{"itemCount":1},{"itemCount":5}]})";
    {
        SaveGameRig writer(folder.path());
        ASSERT_TRUE(writer.Write("userdata", bad).IsCompleted());
    }
    SaveGameRig rig(folder.path());
    engine::ScopedLogCapture log(true);
    rig.Build();
    // The lambda after `<<` runs only when the assertion fails, and then prints the whole captured
    // log.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.data->InitFinished(); })) << [&] {
        std::string all;
        for (const auto& entry : log.Entries()) all += entry.message + "\n";
        return all;
    }();
    const GameData& g = *rig.data->gameData;
    EXPECT_EQ(g.ActiveShipType(), ShipType::Ship0);
    EXPECT_EQ(g.SelectedShipType(), ShipType::Ship0);
    EXPECT_EQ(g.ActiveGalaxyType(), GalaxyType::Tutorial);
    EXPECT_EQ(g.GraphicQuality(), 3);
    // The save holds one skill dictionary, yet 11 are expected: the first keeps key 2 and loses
    // -3, and the missing ones are filled in, the last with key 1 unlocked.
    ASSERT_EQ(g.UnlockedShipSkills().size(), 11u);
    EXPECT_FALSE(g.UnlockedShipSkills()[0].ContainsKey(-3));
    EXPECT_TRUE(g.UnlockedShipSkills()[0].ContainsKey(2));
    EXPECT_TRUE(g.UnlockedShipSkills()[10].ContainsKey(1));
    EXPECT_FALSE(g.AlreadyUnlockedGalaxies().ContainsKey(8));
    // Key 0 stays and key 55 is dropped, which leaves one ship of the two stored.
    EXPECT_EQ(ShipManager::Instance()->playerShipDict.Count(), 1u);
    // For missions 0 is not a valid key, although it is one for ships. Key 4 is the entry that
    // remains.
    EXPECT_EQ(MissionManager::Instance()->missionProgressDataDict.Count(), 1u);
    // The 5 was stored under key 24, so this shows that the valid entry survives next to the
    // dropped key -1.
    EXPECT_EQ(CollectableManager::Instance()->GetItemCountofType(CollectableType::Gold), 5);
    EXPECT_EQ(CollectableManager::Instance()->collectableItemDict.Count(), 1u);
    for (const char* field :
         {"_activeShipType", "_selectedShipType", "_activeGalaxyType", "_graphicQuality",
          "unlockedShipSkills", "alreadyUnlockedGalaxies key", "\"shipSlots\" has the invalid key 55",
          "\"missionDataDict\" has the invalid key 0", "\"collectableDict\" has the invalid key -1"})
        EXPECT_TRUE(log.Contains(LogType::Error, field)) << field;
}

TEST_F(SaveGameMendTest, TheIdlePayoutTimeIsRoundTripTextAndOnlyStampedWhenTheClockIsTrusted) {
    // Declared before the rig so that it is destroyed after it: the rig's destructor still waits
    // for pending HTTP work.
    TimeServer timeServer;
    SaveGameRig rig(folder.path());
    // `Build` copies the address into the online manager, so setting it later would have no
    // effect.
    rig.timeServer = timeServer.Url();
    rig.Build();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.data->InitFinished(); }));
    const std::string before = rig.data->gameData->LastIdlePayout();
    EXPECT_EQ(before, "Never");
    clock.Advance(engine::TimeSpan::FromMinutes(90));
    rig.data->UpdateLastIdlePayout();
    EXPECT_EQ(rig.data->gameData->LastIdlePayout(), before) << "the device clock is not trusted yet";

    // The time server agrees with the device clock.
    timeServer.Answer(200, engine::Clock::UtcNow().ToRoundTripString());
    rig.online->StartCoroutine(rig.online->RequesteServerTime());
    ASSERT_TRUE(rig.RunUntil([&] { return rig.online->LocalTimeIsInSync(); }, 60));
    // The clock is in sync by now, so this flag alone must hold the stamp back.
    OfflineProgressManager::Instance()->IdleIncomeNotGranted = true;
    rig.data->UpdateLastIdlePayout();
    EXPECT_EQ(rig.data->gameData->LastIdlePayout(), before) << "income is waiting to be granted";

    OfflineProgressManager::Instance()->IdleIncomeNotGranted = false;
    // Pausing the game stamps the time.
    OfflineProgressManager::Instance()->OnApplicationPause(true);
    const auto parsed = engine::DateTime::ParseRoundTrip(rig.data->gameData->LastIdlePayout());
    ASSERT_TRUE(parsed.has_value()) << rig.data->gameData->LastIdlePayout();
    // Equal to the tick because the test clock is not advanced between the stamp and this check,
    // and the text form keeps full precision.
    EXPECT_EQ(parsed->ticks, engine::Clock::UtcNow().ticks);
    // Only the format of the start date is checked here, not its value.
    const auto started = engine::DateTime::ParseRoundTrip(rig.data->gameData->FirstGameStartDate());
    ASSERT_TRUE(started.has_value()) << rig.data->gameData->FirstGameStartDate();
}

TEST_F(SaveGameMendTest, LosingFocusSavesAndAFailedWriteIsLoggedAndMadeByTheNextSave) {
    SaveGameRig rig(folder.path());
    rig.Build();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.data->InitFinished(); }));
    // The path contains the user id, so it is built after the load has signed the player in.
    const std::string path = rig.UserPath() + "userdata";
    rig.data->gameData->SetInfiniteLevelIndex(9);

    rig.backend->failWrites = true;
    {
        engine::ScopedLogCapture log(true);
        OfflineProgressManager::Instance()->OnApplicationFocus(false);
        rig.Flush();
        EXPECT_TRUE(log.Contains(LogType::Error, "saving userdata failed"));
    }
    // `Stored` leaves `failWrites` on and asks the server, so the 7 from `SetUp` shows that the
    // refused save did not reach the store.
    EXPECT_EQ(Json::parse(Stored(rig)["gameData"].get<std::string>())["_infiniteLevelIndex"], 7);

    rig.backend->failWrites = false;
    // Nothing has changed in the game data since the failed save. The second focus loss must write
    // all the same, so a failed write may not count as saved.
    OfflineProgressManager::Instance()->OnApplicationFocus(false);
    rig.Flush();
    // A refused write returns before it is counted, so the 1 is the second save alone. It also
    // shows that loading the game wrote nothing to this document.
    EXPECT_EQ(rig.backend->WritesTo(path), 1);
    EXPECT_EQ(Json::parse(Stored(rig)["gameData"].get<std::string>())["_infiniteLevelIndex"], 9);
    // Regaining focus without the idle income popup open saves nothing.
    OfflineProgressManager::Instance()->OnApplicationFocus(true);
    rig.Flush();
    EXPECT_EQ(rig.backend->WritesTo(path), 1);
}

}  // namespace
