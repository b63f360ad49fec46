#pragma once

#include <functional>
#include <optional>
#include <string>

#include <engine/core/Event.h>
#include <engine/core/Routine.h>
#include <engine/services/DocumentReference.h>
#include <engine/services/TaskResult.h>

#include "data/FirestoreGalaxyData.h"
#include "data/FirestoreUserData.h"
#include "data/GalaxyType.h"
#include "data/SaveType.h"
#include "foundation/Singleton.h"

namespace engine::services {
class AuthClient;
class DocumentDatabase;
}  // namespace engine::services

// The shared wingman documents.
#include "data/AnotherPlayerData.h"
#include "data/FirestoreWingmanShipData.h"
#include "data/WingmanDictEntry.h"
#include "data/WingmanRatingDictEntry.h"

// The manager of the hosted services as far as the save game needs it: the signed-in user's id, the
// download of the save game and the reads and writes of the save game and galaxy documents.
//
// Only the store's own answer that the save game does not exist starts a new game. A failed read is tried
// again with a growing pause and, when every try failed, given up with an error for the player; an answer
// from the offline cache that knows no save game is retried the same way a few times. Until a download or
// a new game has succeeded nothing is written.
class FirebaseManager : public Singleton<FirebaseManager> {
public:
    static constexpr float MaxDatabaseWaitSeconds = 5.0f;
    // Tries of a failed save game read, and the pause before the first retry (doubled for each further one).
    static constexpr int MaxSavegameReadAttempts = 5;
    static constexpr float FirstReadRetrySeconds = 1.0f;
    static constexpr int MaxEmptyReads = 3;

    // Debug switch: sign in anonymously anew even when a user is signed in, and never download.
    bool CreateNewGameOnStartup = false;
    // The start screen's new-game button was pressed.
    bool UserSelectedNewGame = false;
    // Raised when a downloaded save game is ready in SavegameData.
    engine::Event<> OnlineUserDataLoaded;
    FirestoreUserData SavegameData;
    FirestoreGalaxyData GalaxyData;
    // "player_savegames/<user id>/private/", rebuilt when the signed-in user changes.
    std::string savegamePath;
    // The save game could not be read after every try; shown to the player, and nothing is saved.
    bool SavegameReadFailed = false;
    std::string SavegameReadError;

    // The clients; the services' default instances when left unset until Start.
    engine::services::DocumentDatabase* FirestoreDB = nullptr;
    engine::services::AuthClient* Auth = nullptr;

    void Start() override;
    void OnDestroy() override;

    // The signed-in user's id; with nobody signed in logs "currentuser is null" and answers "".
    std::string GetUserID() const;
    // The start screen's new-game button: a new anonymous user and a new game.
    void ClickStartNewGame();
    void LoginAnonymous();
    // Reads the save game again after it was given up (the player's retry).
    void RetryLoadUserData();

    void SaveUserData(const FirestoreUserData& savegame, SaveType saveType);
    // `done` (optional) learns whether the write reached the store.
    void SaveGalaxyLevelData(GalaxyType type, const FirestoreGalaxyData& galaxy,
                             engine::services::ResultCallback done = {});
    void LoadAndSetGalaxyData(GalaxyType type,
                              std::function<void(const FirestoreGalaxyData&, GalaxyType)> callback);

private:
    std::optional<std::string> signedInUser_;
    // The clients are the services' default instances (not given by the scene).
    bool usesDefaultServices_ = false;
    bool ClientsAlive() const;
    int failedReads_ = 0;
    int emptyReads_ = 0;

    void OnAuthStateChanged();
    void UserChanged(const std::string& userId);
    engine::Routine LoadAllUserData(float delaySeconds);
    void OnUserdataSnapshot(const engine::services::TaskValue<engine::services::DocumentSnapshot>& result);
    void GiveUpReading(const std::string& error);
    // The pause before the next read after `failures` failed or empty ones: 1, 2, 4, 8 s.
    static float RetryDelay(int failures);
    engine::Routine StartNewGameWhenReady();
    engine::Routine RaiseUserDataLoadedWhenReady();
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
