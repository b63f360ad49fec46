#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <engine/core/Event.h>
#include <engine/core/Object.h>
#include <engine/core/Routine.h>
#include <engine/services/AuthBackend.h>
#include <engine/services/DependencyCheck.h>
#include <engine/services/DocumentReference.h>
#include <engine/services/GoogleSignIn.h>
#include <engine/services/TaskResult.h>

#include "data/FirestoreGalaxyData.h"
#include "data/FirestoreUserData.h"
#include "data/GalaxyType.h"
#include "data/SaveType.h"
#include "foundation/Singleton.h"
#include "screens/StartScreen.h"

namespace engine::services {
class AuthClient;
class DocumentDatabase;
class GoogleSignInBridge;
class HttpClient;
}  // namespace engine::services

// The shared wingman documents.
#include "data/AnotherPlayerData.h"
#include "data/FirestoreWingmanShipData.h"
#include "data/WingmanDictEntry.h"
#include "data/WingmanRatingDictEntry.h"

// The game's manager of the hosted services: the dependency check, anonymous and Google sign-in, linking
// and unlinking a Google account, the signed-in user, and the reads and writes of the save game and galaxy
// documents. Its clients are the services' default instances unless the scene gives others.
//
// Every change of the signed-in user is decided in one place, by user id, whichever of the sign-in's own
// answer and the client's state-changed event comes first; each change downloads that user's save game
// once (only the anonymous user of the new-game button has none to download). Nothing is saved for a user
// until that user's save game has been restored or a new game built for them, so a user switch never
// writes the game on the device over the other account's save.
//
// Only the store's own answer that the save game does not exist starts a new game. A failed read is tried
// again with a growing pause and, when every try failed, given up with an error for the player; an answer
// from the offline cache that knows no save game is retried the same way a few times.
class FirebaseManager : public Singleton<FirebaseManager> {
public:
    static constexpr float MaxDatabaseWaitSeconds = 5.0f;
    // Tries of a failed save game read, and the pause before the first retry (doubled for each further one).
    static constexpr int MaxSavegameReadAttempts = 5;
    static constexpr float FirstReadRetrySeconds = 1.0f;
    static constexpr int MaxEmptyReads = 3;

    // Debug switch: sign in anonymously anew even when a user is signed in, and never download.
    bool CreateNewGameOnStartup = false;
    // The web client id of the Google sign-in configuration; the deployment's setting unless the scene
    // sets it.
    std::string GoogleWebAPI;
    // Raised when a downloaded save game is ready in SavegameData.
    engine::Event<> OnlineUserDataLoaded;
    // "player_savegames/<user id>/private/", rebuilt when the signed-in user changes.
    std::string savegamePath;
    engine::services::DependencyStatus dependencyStatus =
        engine::services::DependencyStatus::UnavailableOther;
    // The user last adopted from the sign-in client; none when nobody is signed in.
    std::optional<engine::services::AuthUser> signedInUser;
    // The start screen's new-game button was pressed.
    bool UserSelectedNewGame = false;
    // Receives the start screen's popups and the new-user flag.
    engine::Ref<::StartScreen> StartScreen;
    // The document database once the dependency check found the services available; none before.
    engine::services::DocumentDatabase* FirestoreDB = nullptr;
    FirestoreUserData SavegameData;
    FirestoreGalaxyData GalaxyData;
    // 1: retrieve progress (start screen); 0: take the account's save game after a failed link.
    int googleLoginMode = 1;
    // The save game could not be read after every try; shown to the player, and nothing is saved.
    bool SavegameReadFailed = false;
    std::string SavegameReadError;

    // The clients; the services' default instances for those left unset until Start.
    engine::services::AuthClient* Auth = nullptr;
    engine::services::DocumentDatabase* Database = nullptr;
    engine::services::GoogleSignInBridge* GoogleSignIn = nullptr;
    engine::services::HttpClient* Http = nullptr;
    // The servers whose answer counts as an internet connection (none: the game is its own server); the
    // settings' configured servers unless the scene sets them.
    std::optional<std::vector<std::string>> ReachabilityServers;
    int ReachabilityTimeoutSeconds = 10;
    // The dependency check; the engine's check of the clients unless a test gives another.
    std::function<void(engine::services::DependencyCallback)> CheckDependencies;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // The signed-in user's id; with nobody signed in logs "currentuser is null" and answers "".
    std::string GetUserID() const;
    // Re-parents this object under the parent of DataManager's object.
    void ParentToDataObject();

    // The start screen's buttons.
    void ClickStartNewGame();
    void ClickRetrieveProgress();
    void LoginAnonymous();
    // Google sign-in, then a sign-in with its credential that replaces the signed-in user.
    void SignInGoogle(int mode);
    // Google sign-in, then linking its credential to the signed-in user.
    void LinkWithGoogle();
    // The pause menu's Google button.
    void UserClickedOnSignIn();
    // Reads the save game again after it was given up (the player's retry).
    void RetryLoadUserData();

    // Debug operations.
    void SignOut();
    void UnlinkAccount();
    void CheckUserInfo();
    void DisableNetwork();
    void ReEnableNetworkAsync();

    void SaveUserData(const FirestoreUserData& savegame, SaveType saveType);
    // `done` (optional) learns whether the write reached the store.
    void SaveGalaxyLevelData(GalaxyType type, const FirestoreGalaxyData& galaxy,
                             engine::services::ResultCallback done = {});
    void LoadAndSetGalaxyData(GalaxyType type,
                              std::function<void(const FirestoreGalaxyData&, GalaxyType)> callback);

private:
    // The user whose save game the game on this device holds (restored or newly built); saves go only to
    // that user's documents.
    std::string savegameOwner_;
    // Counts user changes and retries, so that a read started for an earlier user is dropped.
    int loadGeneration_ = 0;
    engine::services::GoogleSignInConfiguration googleConfiguration_;
    // The account of the last Google sign-in, named by the overwrite question.
    std::string googleAccountName_;
    // The clients are the services' default instances (not given by the scene).
    bool usesDefaultServices_ = false;
    bool ClientsAlive() const;
    int failedReads_ = 0;
    int emptyReads_ = 0;

    void TakeDefaultClients();
    void OnDependenciesChecked(engine::services::DependencyStatus status);
    void OnStartConnectionChecked(bool online);
    // Asks whether the internet is reachable; `done` runs on the main thread while this manager lives.
    void CheckInternet(std::function<void(bool)> done);
    void OnAuthStateChanged();
    // The one place that decides whether the signed-in user changed, and downloads on a change.
    void AdoptSignedInUser(const engine::services::AuthUser& user);
    bool CanSaveFor(const char* what) const;
    void ConfigureGoogleSignIn();
    void OfferChoiceAgain();
    void OnGoogleAccountForLogin(
        const engine::services::TaskValue<engine::services::GoogleSignInAccount>& result);
    void OnSignedInWithCredential(const engine::services::TaskValue<engine::services::AuthUser>& result);
    void OnGoogleAccountForLink(
        const engine::services::TaskValue<engine::services::GoogleSignInAccount>& result);
    void OnLinkedWithCredential(const engine::services::TaskValue<engine::services::AuthUser>& result);
    void OnUnlinked(const engine::services::TaskValue<engine::services::AuthUser>& result);
    void ShowInfoPopup(int key);
    void ShowOverwriteQuestion();
    engine::Routine LoadAllUserData(float delaySeconds, int generation);
    void OnUserdataSnapshot(const engine::services::TaskValue<engine::services::DocumentSnapshot>& result,
                            int generation);
    void GiveUpReading(const std::string& error);
    // The pause before the next read after `failures` failed or empty ones: 1, 2, 4, 8 s.
    static float RetryDelay(int failures);
    engine::Routine StartNewGameWhenReady(std::string userId);
    engine::Routine RaiseUserDataLoadedWhenReady(std::string userId, int generation);
    engine::services::DocumentReference Userdata() const;

    // The shared wingman documents. A user writes only their own ship document and their own row of the
    // wingman list; the rating list changes only through the store's checked operations. Everything read
    // from these documents came from other players and is checked before it is handed on.
public:
    // Rating rows with more missions than this come from no real run of the game.
    static constexpr int MaxWingmanMissions = 100000;

    // Replaces "wingman_ships/<own id>".
    void SaveWingmanData(const FirestoreWingmanShipData& ship, engine::services::ResultCallback done = {});
    // Merges the JSON text of a WingmanDictEntry into the own field of "highscores/wingmanDoc".
    void SaveWingmanListEntry(const std::string& json, engine::services::ResultCallback done = {});
    // The own rating row: created (2.5, no ratings) or its missions set back to 0, rating kept.
    void PublishWingmanRating(engine::services::ResultCallback done = {});
    // One mission of a hired publisher: started +1, completed +1 when `completed`, a rating 1-5 averaged in.
    void RecordWingmanMission(const std::string& publisherId, bool completed, int rating,
                              engine::services::ResultCallback done = {});
    // The own missions back to 0 (rating kept); refused by the store when the row does not exist.
    void ResetWingmanMissions(engine::services::ResultCallback done = {});
    // The wingman list: rows of an older game version than DataManager::MinCompatibleVersionCodeForWingman
    // and rows that fail their checks are left out (logged); a failed read gives an empty list.
    void GetAndSetWingmanDict(std::function<void(WingmanEntryDict)> callback);
    // The rating list; rows that fail their checks are left out (logged); a failed read gives an empty list.
    void GetAndSetWingmanRatingDict(std::function<void(WingmanRatingEntryDict)> callback);
    // A publisher's ship, checked whole and with its texts escaped; none (logged) when the document does
    // not exist, cannot be read or fails a check.
    void GetAndSetWingmanShipData(const std::string& userId,
                                  std::function<void(std::optional<AnotherPlayerData>)> callback);
    // The checks a list row and a rating row of `fieldName` pass before use; the reason when not.
    static std::optional<std::string> RefuseWingmanRow(const std::string& fieldName,
                                                       const WingmanDictEntry& row);
    static std::optional<std::string> RefuseRatingRow(const std::string& fieldName,
                                                      const WingmanRatingDictEntry& row);

private:
    // The signed-in id when the database can be used for a wingman document; "" (logged) otherwise.
    std::string WingmanWriter(const char* operation) const;
    void CallCheckedOperation(std::string operation, nlohmann::json args,
                              engine::services::ResultCallback done);
};
