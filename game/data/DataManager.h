#pragma once

#include <memory>
#include <optional>
#include <string>

#include <engine/core/Object.h>

#include "corvane/agents/Player.h"
#include "data/FirestoreGalaxyData.h"
#include "data/FirestoreUserData.h"
#include "data/GalaxyType.h"
#include "data/GameData.h"
#include "data/SaveType.h"
#include "foundation/EventArgs.h"
#include "foundation/MoneyQuotes.h"
#include "foundation/Singleton.h"

// The root of the data layer. It owns the global save record, raises UserDataLoaded once every start-up
// flag holds, builds a new game, turns the live state of the managers into the save game document and
// hands a downloaded one back to them, and loads and saves the document of the galaxy the player is in.
// The reads and writes themselves are FirebaseManager's.
//
// Saved data is never lost through it: nothing is saved before a save game was downloaded and restored or
// a new game was built; a downloaded save game of which one part cannot be read is not restored at all
// (the managers keep what they had) and blocks saving, so the stored document stays as it is.
class DataManager : public Singleton<DataManager> {
public:
    // Authored: the quotes shown as gold's description, handed out to the item sheets.
    engine::Ref<MoneyQuotes> moneyQuotes;
    // Authored: the endless stage index a save needs at least (the downloaded save's index once restored).
    int SanityCheckInfiniteLevel = 0;
    // Authored: a save needs it true; the idle payout check and a new game set it.
    bool SanityCheckWasIdleIncomeChecked = false;
    // Authored: galaxy documents with a smaller version are generated anew instead of loaded.
    int ResetGalaxyWhenVersionCodeSmallerAs = 0;
    // Authored: wingman rows of an older game version are skipped.
    int MinCompatibleVersionCodeForWingman = 0;
    // Authored: the data version of this build, written into every save game and galaxy document.
    int VersionCode = 1;

    // True from creation until the start screen's fade-out has finished.
    bool startScreenActive = false;
    // The player has moved the ship since the game started; set by the begin state. Not saved.
    bool playerMovedAlready = true;
    // None until a new game is built or a save game restored.
    std::unique_ptr<GameData> gameData;
    // The galaxy JSON last handed to the database, to skip unchanged galaxy saves; not saved.
    std::string lastSavedGalaxyJson;

    // Start-up flags, set by their managers when they start.
    bool ShipDataIsInit = false;
    bool WeaponDataIsInit = false;
    bool ShieldDataIsInit = false;
    bool PlayerDataIsInit = false;
    bool DroneDataIsInit = false;
    bool GalaxyDataIsInit = false;
    bool TutorialDataIsInit = false;
    // Set when a new game has been built or a downloaded save game restored.
    bool GameDataIsInit() const { return gameDataIsInit_; }
    // True from the frame in which UserDataLoaded was raised; never false again.
    bool InitFinished() const { return initFinished_; }
    // A downloaded save game was refused (a part could not be read): nothing is saved in this run unless
    // the player starts a new game.
    bool SavegameRefused() const { return savegameRefused_; }
    // The player's agent in the level, written by the player manager when it creates the ship; none before.
    engine::Ref<Corvane::Player> PlayerComponent;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Builds a new game and saves it at once.
    void StartNewGame();
    // Saves the user document, then the active galaxy unless `skipGalaxy`; refused by the sanity check.
    void SavePlayerData(bool skipGalaxy);
    // Restores a downloaded document into the managers. False, with every manager left as it was, when a
    // part cannot be read or a manager is missing (each named in the log).
    bool InitFirebaseSavegame(const FirestoreUserData& savegame);
    // The document of the current state; none (logged) when a manager that holds a part is missing.
    std::optional<FirestoreUserData> CreateFirestoreSavegame(SaveType& saveType);
    void LoadActiveGalaxyData();
    void SaveActiveGalaxyData();
    // The downloaded galaxy document into its level dictionary, then GalaxyDataLoaded.
    void OnGalaxyDataDownloaded(const FirestoreGalaxyData& galaxy, GalaxyType type);
    // A new game record with its new-game values.
    void InitGameData();
    // Stamps the idle payout time when no idle income waits and the device clock is trusted.
    void UpdateLastIdlePayout();
    // Takes the player's gold and energy (a reset for testing the economy; the game's flow never calls it).
    void ResetGameData();

private:
    bool gameDataIsInit_ = false;
    bool initFinished_ = false;
    bool savegameRefused_ = false;

    void OnSavegameDownloaded();
};
