/*
 * Signs the player in and moves the save game and galaxy documents between the game and the
 * document database, through clients that answer later by callback. A change of user raises
 * loadGeneration_ and starts a coroutine that waits for the database, checks the connection and
 * reads the userdata document; the answer ends in a retry, a new game, a given-up read or the
 * OnlineUserDataLoaded event. Saves go out once savegameOwner_ names the signed-in user, which
 * happens right before a new game starts or the event is raised. Start has to run before the
 * sign-in methods, because it fills in the clients they use.
 */
#include "data/FirebaseManager.h"

#include <string>
#include <utility>
#include <vector>

#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/services/Analytics.h>
#include <engine/services/AuthClient.h>
#include <engine/services/DocumentDatabase.h>
#include <engine/services/GoogleSignIn.h>
#include <engine/services/HttpClient.h>
#include <engine/services/Services.h>

#include "data/DataManager.h"
#include "flow/GalaxyManager.h"
#include "screens/StartScreen.h"

namespace {

using engine::services::DocumentSnapshot;
using engine::services::TaskResult;
using engine::services::TaskValue;

// Types without a case of their own share "galaxy1", so a caller that writes has to turn such
// types away first, as SaveGalaxyLevelData does.
const char* GalaxyDocumentId(GalaxyType type) {
    switch (type) {
        case GalaxyType::M106:
            return "galaxy106";
        case GalaxyType::SmallMagellanicCloud:
            return "smallmagellaniccloud";
        default:
            return "galaxy1";
    }
}

// Used for log texts. Without a default case, a value outside the enum reaches the last line and
// is shown as its number, for example "42".
std::string GalaxyTypeName(GalaxyType type) {
    switch (type) {
        case GalaxyType::Tutorial:
            return "Tutorial";
        case GalaxyType::FirstGalaxy:
            return "FirstGalaxy";
        case GalaxyType::SmallMagellanicCloud:
            return "SmallMagellanicCloud";
        case GalaxyType::M106:
            return "M106";
        case GalaxyType::None:
            return "None";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace

void FirebaseManager::Awake() {
    Singleton<FirebaseManager>::Awake();
    // The web client id is a setting of the deployment, never a value of the code.
    if (GoogleWebAPI.empty() && engine::services::Services::isStarted())
        GoogleWebAPI = engine::services::Services::Settings().googleWebClientId;
    googleConfiguration_ = {GoogleWebAPI, true, true, false};
}

// Fills in just the clients left null. When all four are given it returns before touching
// Services, so such a scene does not need them started. A single missing client is enough to set
// usesDefaultServices_, which ties ClientsAlive to the services' lifetime, and to take the
// reachability timeout from the settings.
void FirebaseManager::TakeDefaultClients() {
    namespace services = engine::services;
    if (Auth && Database && GoogleSignIn && Http) return;
    usesDefaultServices_ = true;
    if (!Auth) Auth = &services::Services::Auth();
    if (!Database) Database = &services::Services::Database();
    if (!GoogleSignIn) GoogleSignIn = &services::Services::GoogleSignIn();
    if (!Http) Http = &services::Services::Http();
    if (!ReachabilityServers) ReachabilityServers = services::Services::Settings().ConfiguredServers();
    ReachabilityTimeoutSeconds = services::Services::Settings().httpTimeoutSeconds;
}

void FirebaseManager::Start() {
    TakeDefaultClients();
    // The configuration was built in Awake; this carries over an id that was set between Awake and
    // Start.
    if (!GoogleWebAPI.empty()) googleConfiguration_.webClientId = GoogleWebAPI;
    // Subscribed before the current user is read below, so a sign-in cannot slip through between
    // the two steps.
    Auth->StateChanged.Subscribe(this, &FirebaseManager::OnAuthStateChanged);
    // A kept sign-in is known at once; the client's first state-changed event may have been raised before
    // this manager listened, and adopting the same user again changes nothing.
    if (Auth->CurrentUser()) OnAuthStateChanged();
    // This check and the dependency check below run independently and may finish in either order,
    // so nothing in their handlers relies on the other having answered.
    CheckInternet([this](bool online) { OnStartConnectionChecked(online); });
    engine::Ref<FirebaseManager> self(this);
    auto done = [self](engine::services::DependencyStatus status) {
        if (self) self->OnDependenciesChecked(status);
    };
    if (CheckDependencies) {
        CheckDependencies(std::move(done));
    } else {
        engine::services::CheckAndFixDependenciesAsync(Auth, Database, std::move(done));
    }
}

// Matters only while nobody is signed in. The user is looked up again here because a sign-in may
// have finished while the check was under way; a signed-in player needs no choice and is not
// stopped by a missing connection.
void FirebaseManager::OnStartConnectionChecked(bool online) {
    if (Auth->CurrentUser()) return;
    if (!online) {
        if (StartScreen) {
            StartScreen->ShowInternetRequiredPopup();
        } else {
            engine::Log::Error("StartScreen missing: the internet-required popup is not shown");
        }
        engine::Log::Error("Error. Check internet connection!");
        return;
    }
    if (StartScreen) {
        StartScreen->SetIsNewUser(true);
    } else {
        engine::Log::Error("StartScreen missing: the new game and retrieve progress choice is not offered");
    }
}

void FirebaseManager::OnDependenciesChecked(engine::services::DependencyStatus status) {
    engine::services::Analytics::SetAnalyticsCollectionEnabled(true);
    dependencyStatus = status;
    if (status != engine::services::DependencyStatus::Available) {
        engine::Log::Errorf("Could not resolve all Firebase dependencies: {0}",
                            engine::services::DependencyStatusName(status));
        return;
    }
    // A set FirestoreDB is the signal that LoadAllUserData and StartNewGameWhenReady wait for.
    // Until then CanSaveFor refuses every save.
    FirestoreDB = Database;
}

// The wrapper drops the answer when this manager is gone or its clients have ended, so `done` may
// never run. In return, a callback passed here can use the manager without testing it again.
void FirebaseManager::CheckInternet(std::function<void(bool)> done) {
    engine::Ref<FirebaseManager> self(this);
    Http->IsInternetReachableAsync(ReachabilityServers.value_or(std::vector<std::string>{}),
                                   ReachabilityTimeoutSeconds, [self, done = std::move(done)](bool online) {
                                       if (self && self->ClientsAlive()) done(online);
                                   });
}

bool FirebaseManager::ClientsAlive() const {
    // The default clients end with the services, which the game shuts down before its scene.
    return !usesDefaultServices_ || engine::services::Services::isStarted();
}

// The Auth pointer stays set after the services have ended, so ClientsAlive has to be asked before
// it is followed.
void FirebaseManager::OnDisable() {
    if (Auth && ClientsAlive()) Auth->StateChanged.Unsubscribe(this, &FirebaseManager::OnAuthStateChanged);
}

void FirebaseManager::OnDestroy() {
    if (Auth && ClientsAlive()) Auth->StateChanged.Unsubscribe(this, &FirebaseManager::OnAuthStateChanged);
    Singleton<FirebaseManager>::OnDestroy();
}

void FirebaseManager::OnApplicationQuit() {
    // Work asked before this (the saves of focus loss and pause) is still done; nothing after it.
    if (FirestoreDB && ClientsAlive()) FirestoreDB->TerminateAsync();
}

std::string FirebaseManager::GetUserID() const {
    if (!Auth || !ClientsAlive() || !Auth->CurrentUser()) {
        engine::Log::Error("currentuser is null");
        return "";
    }
    return Auth->CurrentUser()->userId;
}

void FirebaseManager::ParentToDataObject() {
    const DataManager* data = DataManager::Instance();
    if (!data) {
        engine::Log::Error("DataManager missing: FirebaseManager stays where it is");
        return;
    }
    // With both components on one object, it already sits under the wanted parent.
    if (&data->gameObject() == &gameObject()) return;
    transform().SetParent(data->transform().parent());
}

void FirebaseManager::OnAuthStateChanged() {
    const auto& user = Auth->CurrentUser();
    if (!user) {
        if (signedInUser) engine::Log::Info("Signed out " + signedInUser->userId);
        // Signing out empties signedInUser and leaves savegamePath and savegameOwner_ as they are.
        // That is enough to make CanSaveFor refuse, and it makes the next sign-in count as a
        // change even when the same user comes back, so the save game is downloaded again.
        signedInUser.reset();
        return;
    }
    AdoptSignedInUser(*user);
}

void FirebaseManager::AdoptSignedInUser(const engine::services::AuthUser& user) {
    const bool changed = !signedInUser || signedInUser->userId != user.userId;
    // The profile is taken on every call: linking keeps the id and adds a provider.
    signedInUser = user;
    if (!changed) return;
    savegamePath = "player_savegames/" + user.userId + "/private/";
    // Raised before the early returns below, so a read still running for the former user is
    // dropped even when no new read starts.
    ++loadGeneration_;
    if (CreateNewGameOnStartup) return;
    // The new-game button's anonymous user has no save game yet; its new game follows the sign-in.
    if (UserSelectedNewGame && user.isAnonymous) return;
    engine::Log::Info("auth change detected loading data from firebase");
    // The counters and the error belong to the former user's read; the new user gets the full
    // number of tries.
    failedReads_ = 0;
    emptyReads_ = 0;
    SavegameReadFailed = false;
    SavegameReadError.clear();
    StartCoroutine(LoadAllUserData(0.0f, loadGeneration_));
}

void FirebaseManager::ClickStartNewGame() {
    // Set before the login because AdoptSignedInUser reads it to skip the download for the new
    // anonymous user.
    UserSelectedNewGame = true;
    LoginAnonymous();
}

void FirebaseManager::ClickRetrieveProgress() {
    SignInGoogle(1);
}

void FirebaseManager::LoginAnonymous() {
    // A user who is already signed in keeps the account: with the new-game button pressed a new
    // game is started for that user, otherwise nothing happens. CreateNewGameOnStartup passes this
    // branch by and always asks for a fresh anonymous user.
    if (Auth->CurrentUser() && !CreateNewGameOnStartup) {
        engine::Log::Info("user already signed in ID: " + Auth->CurrentUser()->userId);
        if (UserSelectedNewGame) {
            AdoptSignedInUser(*Auth->CurrentUser());
            StartCoroutine(StartNewGameWhenReady(Auth->CurrentUser()->userId));
        }
        return;
    }
    engine::Ref<FirebaseManager> self(this);
    Auth->SignInAnonymouslyAsync([self](const TaskValue<engine::services::AuthUser>& result) {
        if (!self) return;
        if (result.IsCancelled()) {
            engine::Log::Error("SignInAnonymouslyAsync was canceled.");
            return;
        }
        if (result.IsFaulted()) {
            engine::Log::Error("SignInAnonymouslyAsync encountered an error: " + result.error);
            return;
        }
        engine::Log::Infof("new user signed in successfully: {0} ({1})", result.value.displayName,
                           result.value.userId);
        // Adopted before the coroutine starts, because StartNewGameWhenReady compares the id with
        // signedInUser and would otherwise drop the new game. If the state-changed event came
        // first, this call merely refreshes the profile.
        self->AdoptSignedInUser(result.value);
        self->StartCoroutine(self->StartNewGameWhenReady(result.value.userId));
    });
}

void FirebaseManager::RetryLoadUserData() {
    if (!signedInUser) {
        engine::Log::Error("nobody is signed in: there is no save game to read");
        return;
    }
    SavegameReadFailed = false;
    SavegameReadError.clear();
    failedReads_ = 0;
    emptyReads_ = 0;
    // Raising the generation makes any earlier read or waiting retry stop at its next generation
    // check, so two chains of tries never run side by side.
    StartCoroutine(LoadAllUserData(0.0f, ++loadGeneration_));
}

// Built anew on each call so that it follows savegamePath. FirestoreDB must be set;
// LoadAllUserData and CanSaveFor test it before this is reached.
engine::services::DocumentReference FirebaseManager::Userdata() const {
    return FirestoreDB->Collection(savegamePath).Document("userdata");
}

// Makes one attempt to read; OnUserdataSnapshot starts it again with a delay for each retry. The
// generation is compared after each wait, since the user may change while the coroutine is
// suspended.
engine::Routine FirebaseManager::LoadAllUserData(float delaySeconds, int generation) {
    if (delaySeconds > 0.0f) co_await engine::WaitForSeconds{delaySeconds};
    if (generation != loadGeneration_) co_return;
    float waited = 0.0f;
    // Polls once per frame for at most MaxDatabaseWaitSeconds, 5 s. A database that is already
    // there costs no frame.
    while (!FirestoreDB && waited < MaxDatabaseWaitSeconds) {
        co_await engine::NextFrame{};
        waited += engine::Time::unscaledDeltaTime();
    }
    if (generation != loadGeneration_) co_return;
    // Running out of time is not counted as a failed read and is not retried here; reading starts
    // again through RetryLoadUserData or a change of user.
    if (!FirestoreDB) {
        engine::Log::Error("logged in but no DB something failed, restarting game");
        GiveUpReading("no database");
        co_return;
    }
    engine::Ref<FirebaseManager> self(this);
    CheckInternet([self, generation](bool online) {
        // The user may have changed while the connection was being checked. CheckInternet has
        // already tested self.
        if (generation != self->loadGeneration_ || !self->FirestoreDB) return;
        // Without a connection the offline cache answers at once instead of a store out of reach.
        const auto source = online ? engine::services::Source::Default : engine::services::Source::Cache;
        self->Userdata().GetSnapshotAsync(source,
                                          [self, generation](const TaskValue<DocumentSnapshot>& result) {
                                              if (self) self->OnUserdataSnapshot(result, generation);
                                          });
    });
}

// Sorts the answer in a fixed order: failed, empty from the cache, missing in the store,
// unreadable, and readable. The cache case has to come before the missing case, or playing without
// a connection would start a new game over an existing save.
void FirebaseManager::OnUserdataSnapshot(const TaskValue<DocumentSnapshot>& result, int generation) {
    // An answer for a user who is no longer signed in.
    if (generation != loadGeneration_) return;
    if (!result.IsCompleted()) {
        ++failedReads_;
        // With 5 attempts, failures 1 to 4 are followed by pauses of 1, 2, 4 and 8 s, and the
        // fifth gives up after 15 s of pauses in all.
        if (failedReads_ >= MaxSavegameReadAttempts) {
            GiveUpReading(result.error);
            return;
        }
        const float delay = RetryDelay(failedReads_);
        engine::Log::Warning("reading the save game failed (try " + std::to_string(failedReads_) + " of " +
                             std::to_string(MaxSavegameReadAttempts) + "): " + result.error +
                             "; trying again in " + std::to_string(static_cast<int>(delay)) + " s");
        // The same generation is passed on, so the retry belongs to this chain and ends with it
        // when the user changes.
        StartCoroutine(LoadAllUserData(delay, generation));
        return;
    }
    const DocumentSnapshot& snapshot = result.value;
    if (!snapshot.exists() && snapshot.isFromCache()) {
        // The store was out of reach and the offline cache only remembers an earlier answer: that is no
        // proof that the player has no save game, so it is asked again a few times and never starts a game.
        engine::Log::Error("GetSnapshotreturned null, retry");
        // Counted apart from failedReads_, so neither kind uses up the other's tries. With a limit
        // of 3, the first two empty answers are retried after 1 and 2 s and the third gives up.
        if (++emptyReads_ >= MaxEmptyReads) {
            GiveUpReading("the store is out of reach and the offline cache holds no save game");
            return;
        }
        StartCoroutine(LoadAllUserData(RetryDelay(emptyReads_), generation));
        return;
    }
    if (!snapshot.exists()) {
        engine::Log::Info("no userdata found, starting new game");
        if (StartScreen) {
            StartScreen->ShowNoSavegamePopup();
        } else {
            engine::Log::Error("StartScreen missing: the no-savegame popup is not shown");
        }
        // If the player signed out before this answer came, signedInUser is unset, and
        // StartNewGameWhenReady ends without a new game unless a matching user is there by then.
        StartCoroutine(StartNewGameWhenReady(signedInUser ? signedInUser->userId : std::string()));
        return;
    }
    // Converted into a local first, so a document that fails halfway leaves SavegameData
    // untouched.
    FirestoreUserData savegame;
    const engine::JsonResult converted = snapshot.ConvertTo(savegame);
    if (!converted) {
        // A document that is there but unreadable is not a missing one: it is kept, not replaced.
        engine::Log::Error("the save game cannot be read: " + converted.error);
        GiveUpReading(converted.error);
        return;
    }
    SavegameData = std::move(savegame);
    engine::Log::Info("Savegame with userID: " + SavegameData.userID + " downloaded");
    StartCoroutine(
        RaiseUserDataLoadedWhenReady(signedInUser ? signedInUser->userId : std::string(), generation));
}

float FirebaseManager::RetryDelay(int failures) {
    float delay = FirstReadRetrySeconds;
    // The loop does not run for the first failure, which gives the base pause of 1 s; 4 failures
    // double it three times to 8 s.
    for (int i = 1; i < failures; ++i) delay *= 2.0f;
    return delay;
}

// Ends the chain of tries. savegameOwner_ is left alone, so CanSaveFor keeps refusing a user whose
// save game was not restored, and the stored document stays as it is.
void FirebaseManager::GiveUpReading(const std::string& error) {
    SavegameReadFailed = true;
    SavegameReadError = error;
    engine::Log::Error("the save game could not be loaded (" + error +
                       "); no new game is started and nothing is saved until it is");
    if (StartScreen) {
        StartScreen->ShowSavegameReadFailedPopup(error);
    } else {
        engine::Log::Error(
            "StartScreen missing: the player is not told that the save game could not be read");
    }
}

// The id is taken by value because the coroutine is suspended below and may outlive the caller's
// string. The wait has no time limit; it lasts until both the database and DataManager are there.
engine::Routine FirebaseManager::StartNewGameWhenReady(std::string userId) {
    co_await engine::WaitUntil{[this] { return FirestoreDB != nullptr && DataManager::IsInitialized(); }};
    if (!signedInUser || signedInUser->userId != userId) {
        engine::Log::Warning("the new game for user " + userId + " is not started: another user signed in");
        co_return;
    }
    // Set before StartNewGame so that a save made while the game is being built already passes
    // CanSaveFor.
    savegameOwner_ = userId;
    DataManager::Instance()->StartNewGame();
}

// Compares the generation rather than the user id, so a retry by the same user also discards an
// older download that is still waiting for DataManager.
engine::Routine FirebaseManager::RaiseUserDataLoadedWhenReady(std::string userId, int generation) {
    co_await engine::WaitUntil{[] { return DataManager::IsInitialized(); }};
    if (generation != loadGeneration_) co_return;
    // The restore happens inside the event; from here on saves go to this user's documents.
    savegameOwner_ = userId;
    OnlineUserDataLoaded();
}

// Tests first whether a save is possible at all, then whether the game on the device belongs to
// the signed-in user. If A's game is running and B signs in, savegameOwner_ stays A until B's save
// is loaded, so a save in between is refused instead of landing in B's documents. `what` is used
// for the log alone.
bool FirebaseManager::CanSaveFor(const char* what) const {
    if (!FirestoreDB || !ClientsAlive() || savegamePath.empty() || !signedInUser) {
        engine::Log::Errorf("saving {} failed: nobody is signed in or there is no database", what);
        return false;
    }
    if (savegameOwner_ != signedInUser->userId) {
        engine::Log::Errorf(
            "not saving {}: the game on this device is not the save game of the signed-in user {} (it has "
            "not been loaded yet), so that user's stored save is kept",
            what, signedInUser->userId);
        return false;
    }
    return true;
}

// Returns without waiting for the store; a failed write is logged and does not reach the caller.
void FirebaseManager::SaveUserData(const FirestoreUserData& savegame, SaveType saveType) {
    engine::Log::Info("saving " + std::string(SaveTypeName(saveType)) + " with ID: " + savegame.userID);
    if (!CanSaveFor("userdata")) return;
    auto done = [](const TaskResult& result) {
        if (!result.IsCompleted())
            engine::Log::Error("saving userdata failed: " + result.error + "; the next save writes it again");
    };
    const engine::services::DocumentData document = engine::services::ToDocument(savegame);
    switch (saveType) {
        case SaveType::AllData:
            Userdata().SetAsync(document, engine::services::SetOptions::Overwrite(), done);
            return;
        case SaveType::AllDataWithoutInventories:
            // The listed fields alone are written, and the others in the stored document, the
            // inventories among them, keep their last values. A new field of the save game has to
            // be named here, or it is stored by AllData saves alone.
            Userdata().SetAsync(document,
                                engine::services::SetOptions::MergeFields(
                                    {"gameData", "tutorialData", "collecitonData", "shipSlots",
                                     "collectableDict", "missionDataDict", "tutorialLevelData"}),
                                done);
            return;
    }
    // Both known kinds return inside the switch, so this is reached by a value outside them.
    engine::Log::Error("SaveType: " + std::to_string(static_cast<int>(saveType)) + " not handled");
}

void FirebaseManager::SaveGalaxyLevelData(GalaxyType type, const FirestoreGalaxyData& galaxy,
                                          engine::services::ResultCallback done) {
    // Keeps out types without a document of their own: GalaxyDocumentId would turn Tutorial into
    // "galaxy1", and the write would replace the first galaxy.
    if (type != GalaxyType::FirstGalaxy && type != GalaxyType::SmallMagellanicCloud &&
        type != GalaxyType::M106) {
        engine::Log::Error("saving galaxy type:" + GalaxyTypeName(type) + " not handled");
        return;
    }
    if (!CanSaveFor(GalaxyDocumentId(type))) {
        // A refusal runs `done` at once, before this method returns, while the store's result
        // comes later. A caller has to cope with both.
        if (done) done(TaskResult::Failure("the galaxy is not saved for the signed-in user"));
        return;
    }
    const std::string id = GalaxyDocumentId(type);
    FirestoreDB->Collection(savegamePath)
        .Document(id)
        .SetAsync(engine::services::ToDocument(galaxy), engine::services::SetOptions::Overwrite(),
                  [id, done = std::move(done)](const TaskResult& result) {
                      if (!result.IsCompleted())
                          engine::Log::Error("saving " + id + " failed: " + result.error +
                                             "; the next save writes it again");
                      if (done) done(result);
                  });
}

// `callback` runs only for a document that is readable and recent enough. The other outcomes show
// in GalaxyManager instead, as a switch to the galaxy or as one of its flags, so a caller cannot
// rely on being called back.
void FirebaseManager::LoadAndSetGalaxyData(
    GalaxyType type, std::function<void(const FirestoreGalaxyData&, GalaxyType)> callback) {
    if (!FirestoreDB || !ClientsAlive() || savegamePath.empty()) {
        engine::Log::Error("loading the galaxy failed: nobody is signed in or there is no database");
        if (GalaxyManager* galaxy = GalaxyManager::Instance()) galaxy->LoadingGalaxyDataFailed = true;
        return;
    }
    engine::Ref<FirebaseManager> self(this);
    FirestoreDB->Collection(savegamePath)
        .Document(GalaxyDocumentId(type))
        .GetSnapshotAsync(engine::services::Source::Default, [self, type, callback = std::move(callback)](
                                                                 const TaskValue<DocumentSnapshot>& result) {
            if (!self) return;
            // Both managers are looked up when the answer arrives rather than kept from the
            // request, because they may have gone in the meantime.
            GalaxyManager* galaxy = GalaxyManager::Instance();
            DataManager* data = DataManager::Instance();
            if (!galaxy || !data || !data->gameData) {
                engine::Log::Error("OnGalaxySnapshot: GalaxyManager or DataManager missing");
                return;
            }
            // A completed answer without a document carries no error of its own, so the log below
            // puts in its own text for this case.
            const bool missing = result.IsCompleted() && !result.value.exists();
            if (!result.IsCompleted() || missing) {
                UDictionaryIntBool& unlocked = data->gameData->AlreadyUnlockedGalaxies();
                const int key = static_cast<int>(type);
                // The unlocked list tells a first visit from a lost galaxy. The type is added
                // before the switch, so a later missing document for it counts as a failed load
                // instead of a new galaxy.
                if (!unlocked.ContainsKey(key)) {
                    // Entered for the first time: the galaxy is made anew.
                    unlocked.Add(key, true);
                    galaxy->SwitchToGalaxyType(type);
                } else {
                    engine::Log::Error("loading galaxy " + GalaxyTypeName(type) +
                                       " failed: " + (missing ? std::string("no document") : result.error));
                    galaxy->LoadingGalaxyDataFailed = true;
                }
                return;
            }
            FirestoreGalaxyData record;
            const engine::JsonResult converted = result.value.ConvertTo(record);
            if (!converted) {
                engine::Log::Error("galaxy document cannot be read: " + converted.error);
                galaxy->LoadingGalaxyDataFailed = true;
                return;
            }
            // Kept even when the version test below turns the record down.
            self->GalaxyData = record;
            // The limit itself is accepted: with a limit of 40, a record of version 40 goes to the
            // callback, while one of version 39 is not handed on and the galaxy is switched to
            // without it.
            if (record.VersionCode >= data->ResetGalaxyWhenVersionCodeSmallerAs) {
                callback(record, type);
            } else {
                galaxy->SwitchToGalaxyType(type);
                galaxy->GalaxyVersionIncompatible = true;
            }
        });
}
