// The sign-in flows: the first start's choice, Google sign-in and linking, the overwrite question, the
// offline roads and a database that comes up late.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Scene.h>
#include <engine/core/World.h>
#include <engine/i18n/Localization.h>
#include <engine/render/Camera.h>
#include <engine/render/Screen.h>
#include <engine/render/SortingLayer.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/UITestInput.h>

#include "app/MainSceneUI.h"
#include "engine/services/ServiceTestSupport.h"
#include "game/data/SaveGameRig.h"
#include "game/data/TimeServer.h"
#include "screens/InfoPopupPrefab.h"
#include "ui/PauseMenu.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {

using engine::LogType;
using engine::services::GoogleSignInAccount;
using engine::services::TaskValue;

// Rigs built with this account act as devices of one player; a rig built without it has no local
// Google account.
constexpr const char* kAccount = "pilot@example.com";

// Passes Google sign-ins on to the local bridge and counts them.
class CountingGoogleSignIn : public engine::services::GoogleSignInBridge {
public:
    // Keeps only a reference, so the wrapped bridge has to outlive this object.
    explicit CountingGoogleSignIn(engine::services::GoogleSignInBridge& inner) : inner_(inner) {}
    void SetConfiguration(const engine::services::GoogleSignInConfiguration& c) override {
        inner_.SetConfiguration(c);
    }
    const engine::services::GoogleSignInConfiguration& configuration() const override {
        return inner_.configuration();
    }
    void SignInAsync(engine::services::GoogleSignInCallback done) override {
        // Counted before the call is passed on, so a sign-in that fails or is cancelled counts as
        // well.
        ++signIns;
        inner_.SignInAsync(std::move(done));
    }
    void SignOut() override { inner_.SignOut(); }
    int signIns = 0;

private:
    engine::services::GoogleSignInBridge& inner_;
};

// Runs the sign-in code on rigs that simulate one start of the game each. Rigs given the same
// folder share what is stored in it, which is how a test plays a restart or a second device.
class SignInTest : public ::testing::Test {
protected:
    void TearDown() override {
        // BuildInterface changes prefabs and screen settings that are static and would carry over
        // into the next test.
        engine::Prefabs::Clear();
        engine::Screen::Reset();
    }

    // The level scene's interface over the rig's managers: the popup manager with its info popup and the
    // overwrite question, and the start screen, which FirebaseManager then uses.
    static void BuildInterface(SaveGameRig& rig) {
        engine::Screen::SetVirtualSize(720, 1280);
        engine::SortingLayer::Reset();
        engine::Prefabs::Clear();
        // The interface goes into the active scene and the code below reaches into the rig's
        // screen and data, so the tests call this after rig.Build().
        engine::Scene& scene = engine::SceneManager::GetActiveScene();
        engine::GameObject::CreateIn(scene, "EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* cameraObject = engine::GameObject::CreateIn(scene, "Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 0, -10});
        starwake::BuildMainSceneUI(scene, *cameraObject->AddComponent<engine::Camera>());
        // The interface's start screen takes over from the rig's; as in the level scene, the start screen's
        // hold on closing menus is off.
        rig.screen->gameObject().SetActive(false);
        rig.data->startScreenActive = false;
    }

    // A new game on the rig, by the start screen's button.
    static std::string NewGame(SaveGameRig& rig) {
        // Drives frames until the game has loaded; unless takeNewGame is off, the rig presses the
        // new game button by itself. This is an EXPECT because an ASSERT cannot be used in a
        // function that returns a value; on failure the caller still gets an id, possibly an empty
        // one.
        EXPECT_TRUE(rig.RunUntil([&] { return rig.data->InitFinished(); })) << "the new game never loaded";
        // Lets outstanding work finish, so callers can read the stored save or take a count of
        // reads from a settled state.
        rig.Flush();
        return rig.auth->CurrentUser() ? rig.auth->CurrentUser()->userId : std::string();
    }

    // The stored save game's endless stage.
    static int StoredStage(SaveGameRig& rig) {
        const auto snapshot = rig.Read("userdata");
        // A read that did not complete and a document that does not exist both give -1, which no
        // test expects as a stage.
        if (!snapshot.IsCompleted() || !snapshot.value.exists()) return -1;
        // The document keeps the game data as JSON text inside a string field, hence the second
        // parse.
        const auto gameData =
            nlohmann::json::parse(snapshot.value.ToDictionary()["gameData"].get<std::string>());
        return gameData["_infiniteLevelIndex"].get<int>();
    }

    static int Count(const engine::ScopedLogCapture& log, const std::string& text) {
        int n = 0;
        // Adds 0 or 1 per entry: the result is the number of log entries holding the text, not the
        // number of times it occurs.
        for (const auto& e : log.Entries()) n += e.message.find(text) != std::string::npos;
        return n;
    }

    static std::string OpenInfoPopupTitle() {
        const InfoPopupPrefab* popup = engine::FindObjectOfType<InfoPopupPrefab>();
        // An empty title means that no info popup was found, and the tests wait on it both to see
        // a popup open and to see it gone.
        return popup && popup->TitleText ? popup->TitleText->text() : std::string();
    }

    // One folder per test, shared by the rigs built in it, so a later rig finds the credential and
    // saves of an earlier one.
    engine::services::testing::TempFolder folder;
};

TEST_F(SignInTest, AFreshFolderOffersANewGameWhoseAnonymousUserIsDownloadedOnTheNextStart) {
    std::string uid;
    {
        // The inner scope ends the first run completely before a second rig opens the same folder.
        SaveGameRig first(folder.path());
        // The rig must not press the button here, since the test first checks that nothing starts
        // without a choice.
        first.takeNewGame = false;
        engine::ScopedLogCapture log(true);
        first.Build();
        ASSERT_TRUE(first.RunUntil([&] { return first.screen->IsNewUser(); }, 10));
        EXPECT_FALSE(first.data->InitFinished()) << "nothing starts before the player chooses";
        first.screen->StartNewGameButtonClicked();
        uid = NewGame(first);
        ASSERT_FALSE(uid.empty());
        EXPECT_TRUE(first.auth->CurrentUser()->isAnonymous);
        // Stage 1 in the store, and not -1, shows that the save was written without any call to
        // SavePlayerData by the test.
        EXPECT_EQ(StoredStage(first), 1) << "the new game is saved at once";
        EXPECT_EQ(Count(log, "auth change detected"), 0) << "a new anonymous user has nothing to download";
    }
    SaveGameRig second(folder.path());
    engine::ScopedLogCapture log(true);
    // takeNewGame is left alone this time, so newGamePressed would reveal a choice offered by
    // mistake.
    second.Build();
    ASSERT_TRUE(second.RunUntil([&] { return second.data->InitFinished(); }));
    EXPECT_FALSE(second.newGamePressed) << "a signed-in player is not offered a new game";
    EXPECT_EQ(second.auth->CurrentUser()->userId, uid);
    // The log and the store's read counter are both checked, so a second download shows even if
    // only one of them records it.
    EXPECT_EQ(Count(log, "Savegame with userID: " + uid + " downloaded"), 1);
    EXPECT_EQ(second.backend->reads.load(), 1) << "one download for one user";
}

TEST_F(SignInTest, LinkingShowsInfoPopup15AndTheGoogleButtonOfALinkedUserStartsNoSignIn) {
    SaveGameRig rig(folder.path(), "document-cache.db", "credential.json", kAccount);
    rig.Build();
    BuildInterface(rig);
    CountingGoogleSignIn google(*rig.google);
    // Put in place after the rig is built and before the first sign-in, so the count starts from
    // zero and misses no attempt.
    rig.firebase->GoogleSignIn = &google;
    const std::string uid = NewGame(rig);
    // Taken after the new game has settled, so a later difference can only come from linking.
    const int readsBefore = rig.backend->reads.load();

    rig.firebase->UserClickedOnSignIn();
    ASSERT_TRUE(rig.RunUntil([&] { return !OpenInfoPopupTitle().empty(); }, 30));
    // Compared through the translation table, so the check does not depend on the wording or the
    // language.
    EXPECT_EQ(OpenInfoPopupTitle(), engine::Localization::Translate("InfoPopupTitle15"));
    EXPECT_EQ(google.signIns, 1);
    ASSERT_TRUE(rig.auth->CurrentUser().has_value());
    EXPECT_EQ(rig.auth->CurrentUser()->userId, uid) << "linking keeps the user and its save game";
    EXPECT_FALSE(rig.firebase->signedInUser->isAnonymous);
    EXPECT_EQ(rig.backend->reads.load(), readsBefore) << "the same user is not downloaded again";

    // The popup has to be closed before the next step, or the wait for the second popup would be
    // met by the first one.
    ASSERT_TRUE(engine::UITestInput::Click("OK Button"));
    rig.Frame();
    ASSERT_TRUE(OpenInfoPopupTitle().empty());
    // The settings screen's Google button, which also shows the user id.
    UIManager::Instance()->ToggleSettingsScreen();
    rig.Frame();
    EXPECT_EQ(engine::FindObjectOfType<PauseMenu>()->UserID->text(), "UserID: " + uid);
    ASSERT_TRUE(engine::UITestInput::Click("Google Sign-in Button"));
    ASSERT_TRUE(rig.RunUntil([&] { return !OpenInfoPopupTitle().empty(); }, 30));
    EXPECT_EQ(OpenInfoPopupTitle(), engine::Localization::Translate("InfoPopupTitle15"));
    // The count is still 1: for a linked user the button leads to the same popup without asking
    // Google again.
    EXPECT_EQ(google.signIns, 1) << "no second Google sign-in for a linked user";

    // A saved game goes on being written for the linked user.
    rig.data->gameData->SetInfiniteLevelIndex(4);
    rig.data->SavePlayerData(false);
    rig.Flush();
    EXPECT_EQ(StoredStage(rig), 4);
}

TEST_F(SignInTest, WithoutAConnectionTheGoogleButtonShowsInfoPopup14) {
    // Declared before the rig, so it is still there when the rig is torn down.
    TimeServer server;
    SaveGameRig rig(folder.path(), "document-cache.db", "credential.json", kAccount);
    // The new game is started with a server that answers; the connection is taken away only
    // afterwards.
    rig.servers = {server.Url()};
    rig.Build();
    BuildInterface(rig);
    CountingGoogleSignIn google(*rig.google);
    rig.firebase->GoogleSignIn = &google;
    NewGame(rig);
    // Replaces only the servers used for the reachability check with an address that accepts no
    // connection, while the user stays signed in.
    rig.firebase->ReachabilityServers = std::vector<std::string>{ClosedLoopbackAddress()};
    rig.firebase->UserClickedOnSignIn();
    ASSERT_TRUE(rig.RunUntil([&] { return !OpenInfoPopupTitle().empty(); }, 30));
    EXPECT_EQ(OpenInfoPopupTitle(), engine::Localization::Translate("InfoPopupTitle14"));
    // Zero sign-ins show that the connection is checked before Google is asked.
    EXPECT_EQ(google.signIns, 0);
}

// A second device of the player: its anonymous game meets a Google account that already holds a save game.
TEST_F(SignInTest, AFailedLinkAsksBeforeLoadingTheAccountsSaveAndNeverWritesTheDeviceGameOverIt) {
    std::string accountUid;
    {
        // Each device gets a document cache of its own, while folder and account are shared, so
        // the second one can meet the first one's save.
        SaveGameRig first(folder.path(), "first-device.db", "credential.json", kAccount);
        first.Build();
        BuildInterface(first);
        accountUid = NewGame(first);
        first.firebase->LinkWithGoogle();
        ASSERT_TRUE(first.RunUntil([&] { return !first.auth->CurrentUser()->isAnonymous; }, 30));
        // Different stages mark whose game is loaded: 9 for the account, 3 for the second device,
        // and 10 for play after the switch.
        first.data->gameData->SetInfiniteLevelIndex(9);
        first.data->SavePlayerData(false);
        first.Flush();
        ASSERT_EQ(StoredStage(first), 9);
        // The second device starts without this device's kept sign-in.
        first.auth->SignOut();
        first.Flush();
    }
    // The account's document path, used to count writes to it from the second device.
    const std::string accountSave = "player_savegames/" + accountUid + "/private/userdata";
    SaveGameRig rig(folder.path(), "second-device.db", "credential.json", kAccount);
    rig.Build();
    BuildInterface(rig);
    const std::string deviceUid = NewGame(rig);
    // With equal ids there would be no account in the way, and the link would not fail.
    ASSERT_NE(deviceUid, accountUid);
    rig.data->gameData->SetInfiniteLevelIndex(3);
    rig.data->SavePlayerData(false);
    rig.Flush();

    engine::ScopedLogCapture log(true);
    rig.firebase->UserClickedOnSignIn();
    PopupManager* popups = PopupManager::Instance();
    // The link has to fail first: the question opens only once the account turns out to belong to
    // another user.
    ASSERT_TRUE(rig.RunUntil([&] { return popups->OverwriteGooglePopup->activeSelf(); }, 30));
    EXPECT_TRUE(log.Contains(LogType::Error, "LinkWithCredentialAsync encountered an error: "));
    // The question names the account and the game it replaces.
    const std::string question = popups->OverwriteGoogleText->text();
    EXPECT_NE(question.find(kAccount), std::string::npos) << question;
    EXPECT_NE(question.find("stage 3"), std::string::npos) << question;
    // While it is asked, saving goes on for the device's own user only.
    rig.data->SavePlayerData(false);
    rig.Flush();
    // Each rig has its own backend counter, so the first device's writes to this path are not
    // included.
    EXPECT_EQ(rig.backend->WritesTo(accountSave), 0);
    EXPECT_EQ(rig.auth->CurrentUser()->userId, deviceUid);

    ASSERT_TRUE(engine::UITestInput::Click("Overwrite Confirm Button"));
    // The user changes first and the save game follows some frames later; the checks below use the
    // gap between the two.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.auth->CurrentUser()->userId == accountUid; }, 30));
    // Signed in as the account but its save game not restored yet: a save now would write the device's game
    // over the account's save, so it is refused.
    ASSERT_EQ(rig.data->gameData->InfiniteLevelIndex(), 3) << "the download takes frames of its own";
    rig.data->SavePlayerData(false);
    EXPECT_TRUE(log.Contains(LogType::Error, "not saving userdata"));
    // The stage going from 3 to 9 marks the end of the download, after which saving is allowed
    // again.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.data->gameData->InfiniteLevelIndex() == 9; }, 30))
        << "the account's save game replaces the device's game";
    EXPECT_FALSE(popups->OverwriteGooglePopup->activeSelf());
    // Still zero after the restore: loading the account's save does not write it back.
    EXPECT_EQ(rig.backend->WritesTo(accountSave), 0);
    EXPECT_EQ(StoredStage(rig), 9);
    // From now on the account's save game is the one played and saved.
    rig.data->gameData->SetInfiniteLevelIndex(10);
    rig.data->SavePlayerData(false);
    rig.Flush();
    EXPECT_EQ(StoredStage(rig), 10);
}

TEST_F(SignInTest, RetrievingProgressDownloadsTheAccountsSaveOnceWhicheverSignalComesFirst) {
    std::string accountUid;
    {
        SaveGameRig first(folder.path(), "first-device.db", "credential.json", kAccount);
        first.Build();
        accountUid = NewGame(first);
        first.firebase->LinkWithGoogle();
        ASSERT_TRUE(first.RunUntil([&] { return !first.auth->CurrentUser()->isAnonymous; }, 30));
        first.data->gameData->SetInfiniteLevelIndex(6);
        first.data->SavePlayerData(false);
        first.Flush();
        // Signing out removes the kept credential, so the second rig starts with nobody signed in
        // although it uses the same file.
        first.auth->SignOut();
        first.Flush();
    }
    SaveGameRig rig(folder.path(), "second-device.db", "credential.json", kAccount);
    rig.takeNewGame = false;
    engine::ScopedLogCapture log(true);
    rig.Build();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.screen->IsNewUser(); }, 10));
    // Takes the Google route straight from the start screen, so this device never has an anonymous
    // game and no overwrite question arises.
    rig.screen->RetrieveProgressButtonClicked();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.data->InitFinished(); }));
    EXPECT_EQ(rig.data->gameData->InfiniteLevelIndex(), 6);
    EXPECT_FALSE(rig.screen->IsNewUser());
    EXPECT_EQ(rig.firebase->signedInUser->userId, accountUid);
    // The sign-in's own answer and the client's event both report the new user; one download follows.
    rig.auth->StateChanged.Raise();
    // Gives a second download, if the extra event had started one, time to finish before the
    // counts are read.
    rig.Flush();
    EXPECT_EQ(Count(log, "auth change detected"), 1);
    EXPECT_EQ(Count(log, "Savegame with userID: " + accountUid + " downloaded"), 1);
    // This rig has made no other read, so the single one is the account's save.
    EXPECT_EQ(rig.backend->reads.load(), 1);
}

TEST_F(SignInTest, ACancelledRetrieveProgressOffersTheFirstStartsChoiceAgain) {
    // No local Google account: the sign-in is cancelled, as when the player closes the account picker.
    SaveGameRig rig(folder.path());
    rig.takeNewGame = false;
    rig.Build();
    BuildInterface(rig);
    // Taken from the start screen that FirebaseManager now uses, because BuildInterface switched
    // the rig's own screen off.
    engine::GameObject* newGame = rig.firebase->StartScreen->NewGameButton.get();
    ASSERT_NE(newGame, nullptr);
    ASSERT_TRUE(rig.RunUntil([&] { return newGame->activeSelf(); }, 10));
    engine::ScopedLogCapture log(true);
    ASSERT_TRUE(engine::UITestInput::Click("Retrieve Progress Button"));
    ASSERT_TRUE(rig.RunUntil([&] { return newGame->activeSelf(); }, 20));
    EXPECT_TRUE(log.Contains(LogType::Error, "Login canceled"));
    EXPECT_TRUE(rig.firebase->StartScreen->RetrieveProgressButton->activeSelf());
    // A cancelled sign-in leaves no user behind, not even an anonymous one.
    EXPECT_FALSE(rig.auth->CurrentUser().has_value());
    // And the new game is still there to be taken.
    ASSERT_TRUE(engine::UITestInput::Click("New Game Button"));
    // The rig does not press anything here, so the game can only load through the click above.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.data->InitFinished(); }));
}

TEST_F(SignInTest, OfflineWithASignedInUserTheSaveGameComesFromTheCache) {
    TimeServer server;
    {
        SaveGameRig first(folder.path());
        first.servers = {server.Url()};
        first.Build();
        NewGame(first);
        // Stage 5 differs from the 1 of a new game, so finding it later proves that the save was
        // restored and not started over.
        first.data->gameData->SetInfiniteLevelIndex(5);
        first.data->SavePlayerData(false);
        first.Flush();
    }
    SaveGameRig rig(folder.path());
    // Both the connection check and the store fail in this run, which leaves the document cache in
    // the shared folder as the only source.
    rig.servers = {ClosedLoopbackAddress()};
    rig.backend->unavailable = true;
    rig.Build();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.data->InitFinished(); }));
    EXPECT_EQ(rig.data->gameData->InfiniteLevelIndex(), 5);
    EXPECT_EQ(rig.backend->reads.load(), 0) << "offline, the store is not asked";
    EXPECT_FALSE(rig.screen->InternetRequiredPopup->activeSelf());
}

TEST_F(SignInTest, WithNobodySignedInOnlyAMissingConnectionAsksForTheInternet) {
    const struct {
        const char* name;
        bool serverConfigured;
        bool reachable;
        bool internetRequired;
    } cases[] = {
        {"no server configured: the game is its own server", false, false, false},
        {"a server that answers", true, true, false},
        {"a server out of reach", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so a user kept by one case cannot sign in during the next.
        engine::services::testing::TempFolder fresh;
        TimeServer server;
        SaveGameRig rig(fresh.path());
        rig.takeNewGame = false;
        // Without a configured server the rig's list is left as it is and no connection is
        // required.
        if (c.serverConfigured) rig.servers = {c.reachable ? server.Url() : ClosedLoopbackAddress()};
        engine::ScopedLogCapture log(true);
        rig.Build();
        // The return value is not used: the wait ends on either outcome, and the checks below
        // decide whether it was the right one.
        rig.RunUntil(
            [&] { return rig.screen->IsNewUser() || rig.screen->InternetRequiredPopup->activeSelf(); }, 20);
        EXPECT_EQ(rig.screen->InternetRequiredPopup->activeSelf(), c.internetRequired);
        // The two outcomes exclude each other: the choice is offered exactly when the internet
        // popup is not shown.
        EXPECT_EQ(rig.screen->IsNewUser(), !c.internetRequired);
        EXPECT_EQ(log.Contains(LogType::Error, "Error. Check internet connection!"), c.internetRequired);
        EXPECT_FALSE(rig.data->InitFinished());
    }
}

TEST_F(SignInTest, TheDownloadWaitsFiveSecondsForTheDatabaseAndThenGivesUpWithoutANewGame) {
    {
        // Leaves a signed-in user with a save in the folder, so each later start has something to
        // download.
        SaveGameRig first(folder.path());
        first.Build();
        NewGame(first);
    }
    const struct {
        const char* name;
        double availableAfter;  // seconds; negative: the check fails
        bool loads;
    } cases[] = {{"after 3 s", 3.0, true}, {"after 6 s", 6.0, false}, {"a failed check", -1.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveGameRig rig(folder.path());
        rig.Build();
        engine::services::DependencyCallback answer;
        // Keeps the callback instead of answering it, so the loop below decides when the database
        // becomes available and with what status.
        rig.firebase->CheckDependencies = [&](engine::services::DependencyCallback done) { answer = done; };
        engine::ScopedLogCapture log(true);
        double elapsed = 0.0;
        bool answered = false;
        // 80 frames of 0.1 s give 8 s, enough to pass both the five-second limit and the 6 s
        // answer; the loop stops earlier once the game loads or the read is given up.
        for (int i = 0; i < 80 && !rig.data->InitFinished() && !rig.firebase->SavegameReadFailed; ++i) {
            rig.Frame(0.1);
            elapsed += 0.1;
            // The callback is empty until the check has been asked for. With 3.0 the answer comes
            // after about 30 frames, within the limit; with 6.0 the wait is given up at about 5 s,
            // before the answer is due; a negative value answers at once with a failure.
            if (!answered && answer && (c.availableAfter < 0 || elapsed >= c.availableAfter)) {
                answered = true;
                answer(c.availableAfter < 0 ? engine::services::DependencyStatus::UnavailableOther
                                            : engine::services::DependencyStatus::Available);
            }
        }
        EXPECT_EQ(rig.data->InitFinished(), c.loads);
        EXPECT_EQ(rig.firebase->SavegameReadFailed, !c.loads);
        EXPECT_EQ(log.Contains(LogType::Error, "logged in but no DB something failed"), !c.loads);
        EXPECT_EQ(
            log.Contains(LogType::Error, "Could not resolve all Firebase dependencies: UnavailableOther"),
            c.availableAfter < 0);
        // The data stays null after a failure, so there is no new game that a later save could
        // write over the stored one.
        EXPECT_EQ(rig.data->gameData != nullptr, c.loads) << "no new game replaces the save";
        if (!c.loads) {
            EXPECT_TRUE(rig.screen->SavegameReadFailedPopup->activeSelf());
        }
    }
}

TEST_F(SignInTest, UnlinkingLogsEachProviderAndLinksAgain) {
    SaveGameRig rig(folder.path(), "document-cache.db", "credential.json", kAccount);
    rig.Build();
    BuildInterface(rig);
    const std::string uid = NewGame(rig);
    // The user needs a linked provider first, or there would be nothing to unlink.
    rig.firebase->LinkWithGoogle();
    ASSERT_TRUE(rig.RunUntil([&] { return !rig.auth->CurrentUser()->isAnonymous; }, 30));
    // Capturing starts after the first link, so the success message awaited below can only come
    // from the second one.
    engine::ScopedLogCapture log(true);
    rig.firebase->UnlinkAccount();
    // UnlinkAccount goes on to link again by itself; the new link is the last step, so waiting for
    // its message covers the unlinking too.
    ASSERT_TRUE(
        rig.RunUntil([&] { return log.Contains(LogType::Log, "Credentials successfully linked"); }, 40));
    EXPECT_TRUE(log.Contains(LogType::Log, "try to unlink providerID: google.com"));
    EXPECT_TRUE(log.Contains(LogType::Log, "Credentials successfully unlinked from user:"));
    // The same id after the round trip means that the save game still belongs to this player.
    EXPECT_EQ(rig.auth->CurrentUser()->userId, uid);
    EXPECT_FALSE(rig.auth->CurrentUser()->isAnonymous);
    rig.firebase->CheckUserInfo();
    EXPECT_TRUE(log.Contains(LogType::Log, "Infos for provider: google.com"));
}

}  // namespace
