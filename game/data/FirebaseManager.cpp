#include "data/FirebaseManager.h"

#include <string>
#include <utility>
#include <vector>

#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/services/AuthClient.h>
#include <engine/services/DocumentDatabase.h>
#include <engine/services/Services.h>

#include "data/DataManager.h"
#include "flow/GalaxyManager.h"

namespace {

using engine::services::DocumentSnapshot;
using engine::services::TaskResult;
using engine::services::TaskValue;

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

void FirebaseManager::Start() {
    if (!FirestoreDB || !Auth) {
        usesDefaultServices_ = true;
        if (!FirestoreDB) FirestoreDB = &engine::services::Services::Database();
        if (!Auth) Auth = &engine::services::Services::Auth();
    }
    Auth->StateChanged.Subscribe(this, &FirebaseManager::OnAuthStateChanged);
    const auto& user = Auth->CurrentUser();
    if (user && !CreateNewGameOnStartup) {
        UserChanged(user->userId);
    } else {
        // Interim: the start screen is not built yet, so a player without a sign-in (or the debug switch)
        // takes its new-game road at once.
        ClickStartNewGame();
    }
}

bool FirebaseManager::ClientsAlive() const {
    // The default clients end with the services, which the game shuts down before its scene.
    return !usesDefaultServices_ || engine::services::Services::isStarted();
}

void FirebaseManager::OnDestroy() {
    if (Auth && ClientsAlive()) Auth->StateChanged.Unsubscribe(this, &FirebaseManager::OnAuthStateChanged);
    Singleton<FirebaseManager>::OnDestroy();
}

std::string FirebaseManager::GetUserID() const {
    if (!Auth || !ClientsAlive() || !Auth->CurrentUser()) {
        engine::Log::Error("currentuser is null");
        return "";
    }
    return Auth->CurrentUser()->userId;
}

void FirebaseManager::OnAuthStateChanged() {
    const auto& user = Auth->CurrentUser();
    if (!user) {
        if (signedInUser_) engine::Log::Info("Signed out " + *signedInUser_);
        signedInUser_.reset();
        return;
    }
    if (signedInUser_ == user->userId) return;
    UserChanged(user->userId);
}

void FirebaseManager::UserChanged(const std::string& userId) {
    signedInUser_ = userId;
    savegamePath = "player_savegames/" + userId + "/private/";
    if (UserSelectedNewGame || CreateNewGameOnStartup) return;
    engine::Log::Info("auth change detected loading data from firebase");
    failedReads_ = 0;
    emptyReads_ = 0;
    StartCoroutine(LoadAllUserData(0.0f));
}

void FirebaseManager::ClickStartNewGame() {
    UserSelectedNewGame = true;
    LoginAnonymous();
}

void FirebaseManager::LoginAnonymous() {
    if (Auth->CurrentUser() && !CreateNewGameOnStartup) {
        engine::Log::Info("user already signed in ID: " + Auth->CurrentUser()->userId);
        if (UserSelectedNewGame) {
            savegamePath = "player_savegames/" + Auth->CurrentUser()->userId + "/private/";
            signedInUser_ = Auth->CurrentUser()->userId;
            StartCoroutine(StartNewGameWhenReady());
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
        self->signedInUser_ = result.value.userId;
        self->savegamePath = "player_savegames/" + result.value.userId + "/private/";
        self->StartCoroutine(self->StartNewGameWhenReady());
    });
}

void FirebaseManager::RetryLoadUserData() {
    if (!signedInUser_) return;
    SavegameReadFailed = false;
    SavegameReadError.clear();
    failedReads_ = 0;
    emptyReads_ = 0;
    StartCoroutine(LoadAllUserData(0.0f));
}

engine::services::DocumentReference FirebaseManager::Userdata() const {
    return FirestoreDB->Collection(savegamePath).Document("userdata");
}

engine::Routine FirebaseManager::LoadAllUserData(float delaySeconds) {
    if (delaySeconds > 0.0f) co_await engine::WaitForSeconds{delaySeconds};
    float waited = 0.0f;
    while (!FirestoreDB && waited < MaxDatabaseWaitSeconds) {
        co_await engine::NextFrame{};
        waited += engine::Time::unscaledDeltaTime();
    }
    if (!FirestoreDB) {
        engine::Log::Error("logged in but no DB something failed, restarting game");
        GiveUpReading("no database");
        co_return;
    }
    engine::Ref<FirebaseManager> self(this);
    Userdata().GetSnapshotAsync(engine::services::Source::Default,
                                [self](const TaskValue<DocumentSnapshot>& result) {
                                    if (self) self->OnUserdataSnapshot(result);
                                });
}

void FirebaseManager::OnUserdataSnapshot(const TaskValue<DocumentSnapshot>& result) {
    if (!result.IsCompleted()) {
        ++failedReads_;
        if (failedReads_ >= MaxSavegameReadAttempts) {
            GiveUpReading(result.error);
            return;
        }
        const float delay = RetryDelay(failedReads_);
        engine::Log::Warning("reading the save game failed (try " + std::to_string(failedReads_) + " of " +
                             std::to_string(MaxSavegameReadAttempts) + "): " + result.error +
                             "; trying again in " + std::to_string(static_cast<int>(delay)) + " s");
        StartCoroutine(LoadAllUserData(delay));
        return;
    }
    const DocumentSnapshot& snapshot = result.value;
    if (!snapshot.exists() && snapshot.isFromCache()) {
        // The store was out of reach and the offline cache only remembers an earlier answer: that is no
        // proof that the player has no save game, so it is asked again a few times and never starts a game.
        engine::Log::Error("GetSnapshotreturned null, retry");
        if (++emptyReads_ >= MaxEmptyReads) {
            GiveUpReading("the store is out of reach and the offline cache holds no save game");
            return;
        }
        StartCoroutine(LoadAllUserData(RetryDelay(emptyReads_)));
        return;
    }
    if (!snapshot.exists()) {
        engine::Log::Info("no userdata found, starting new game");
        StartCoroutine(StartNewGameWhenReady());
        return;
    }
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
    StartCoroutine(RaiseUserDataLoadedWhenReady());
}

float FirebaseManager::RetryDelay(int failures) {
    float delay = FirstReadRetrySeconds;
    for (int i = 1; i < failures; ++i) delay *= 2.0f;
    return delay;
}

void FirebaseManager::GiveUpReading(const std::string& error) {
    SavegameReadFailed = true;
    SavegameReadError = error;
    engine::Log::Error("the save game could not be loaded (" + error +
                       "); no new game is started and nothing is saved until it is");
}

engine::Routine FirebaseManager::StartNewGameWhenReady() {
    co_await engine::WaitUntil{[this] { return FirestoreDB != nullptr && DataManager::IsInitialized(); }};
    DataManager::Instance()->StartNewGame();
}

engine::Routine FirebaseManager::RaiseUserDataLoadedWhenReady() {
    co_await engine::WaitUntil{[] { return DataManager::IsInitialized(); }};
    OnlineUserDataLoaded();
}

void FirebaseManager::SaveUserData(const FirestoreUserData& savegame, SaveType saveType) {
    engine::Log::Info("saving " + std::string(SaveTypeName(saveType)) + " with ID: " + savegame.userID);
    if (!FirestoreDB || !ClientsAlive() || savegamePath.empty()) {
        engine::Log::Error("saving userdata failed: nobody is signed in or there is no database");
        return;
    }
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
            Userdata().SetAsync(document,
                                engine::services::SetOptions::MergeFields(
                                    {"gameData", "tutorialData", "collecitonData", "shipSlots",
                                     "collectableDict", "missionDataDict", "tutorialLevelData"}),
                                done);
            return;
    }
    engine::Log::Error("SaveType: " + std::to_string(static_cast<int>(saveType)) + " not handled");
}

void FirebaseManager::SaveGalaxyLevelData(GalaxyType type, const FirestoreGalaxyData& galaxy,
                                          engine::services::ResultCallback done) {
    if (type != GalaxyType::FirstGalaxy && type != GalaxyType::SmallMagellanicCloud &&
        type != GalaxyType::M106) {
        engine::Log::Error("saving galaxy type:" + GalaxyTypeName(type) + " not handled");
        return;
    }
    if (!FirestoreDB || !ClientsAlive() || savegamePath.empty()) {
        engine::Log::Error("saving galaxy failed: nobody is signed in or there is no database");
        if (done) done(TaskResult::Failure("nobody is signed in or there is no database"));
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
            GalaxyManager* galaxy = GalaxyManager::Instance();
            DataManager* data = DataManager::Instance();
            if (!galaxy || !data || !data->gameData) {
                engine::Log::Error("OnGalaxySnapshot: GalaxyManager or DataManager missing");
                return;
            }
            const bool missing = result.IsCompleted() && !result.value.exists();
            if (!result.IsCompleted() || missing) {
                UDictionaryIntBool& unlocked = data->gameData->AlreadyUnlockedGalaxies();
                const int key = static_cast<int>(type);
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
            self->GalaxyData = record;
            if (record.VersionCode >= data->ResetGalaxyWhenVersionCodeSmallerAs) {
                callback(record, type);
            } else {
                galaxy->SwitchToGalaxyType(type);
                galaxy->GalaxyVersionIncompatible = true;
            }
        });
}
