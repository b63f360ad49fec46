/*
 * Moves the player's progress between the live managers and the stored documents, and decides when
 * either direction is allowed. A run gets its state from StartNewGame or from the download event,
 * both of which can set gameDataIsInit_; Update waits for that and the managers' own flags, then
 * announces the user data and loads the active galaxy. Saving runs the other way: SavePlayerData
 * passes its checks, collects the parts into one document and then writes the galaxy separately.
 * Restoring reads into local values first and hands over only at the end.
 */
#include "data/DataManager.h"

#include <string>
#include <utility>
#include <vector>

#include <engine/core/Clock.h>
#include <engine/core/Log.h>
#include <engine/i18n/Localization.h>

#include "data/CollectableManager.h"
#include "data/FirebaseManager.h"
#include "data/OnlineManager.h"
#include "data/ShipManager.h"
#include "data/WeaponManager.h"
#include "flow/CollectionTrackerManager.h"
#include "flow/GalaxyManager.h"
#include "flow/MissionManager.h"
#include "flow/OfflineProgressManager.h"
#include "flow/TutorialManager.h"
#include "foundation/EventManager.h"
#include "ship/DroneManager.h"
#include "ship/PlayerManager.h"
#include "ship/ShieldManager.h"

namespace {

// Logs a missing manager together with the method that needed it and still returns null, so the
// caller has to test the result before use.
template <class M>
M* Required(const char* name, const char* caller) {
    M* manager = M::Instance();
    if (!manager) engine::Log::Error(std::string(caller) + ": " + name + " missing");
    return manager;
}

// Reads one part of the save game into `out`; on failure logs the part by its document name.
template <class T>
bool ReadPart(const char* part, const std::string& text, T& out) {
    const engine::JsonResult result = engine::Json::FromJson(text, out);
    if (result) return true;
    engine::Log::Error(std::string("save game part \"") + part + "\" cannot be read: " + result.error +
                       "; the save game is not restored and nothing is saved");
    return false;
}

// Drops the entries whose key fails `valid`, logging each with the part's name.
template <class Dict, class Valid>
void DropInvalidKeys(const char* part, Dict& dict, Valid valid) {
    // The valid entries are copied aside and the dictionary is refilled afterwards, so nothing is
    // removed while the loop walks over it. Their order is kept: keys 3, -1, 5 with a test for id
    // >= 0 are added back as 3, then 5.
    std::vector<typename Dict::Entry> kept;
    bool dropped = false;
    for (const auto& entry : dict) {
        if (valid(entry.first)) {
            kept.push_back(entry);
        } else {
            engine::Log::Error(std::string("save game part \"") + part + "\" has the invalid key " +
                               std::to_string(static_cast<long long>(entry.first)) +
                               ", the entry is dropped");
            dropped = true;
        }
    }
    if (!dropped) return;
    dict.Clear();
    for (auto& entry : kept) dict.Add(entry.first, std::move(entry.second));
}

// Accepts 0 to 9; a stray number such as 10 or -1 fails and costs only that entry of shipSlots.
bool IsOwnedShipType(ShipType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value <= 9;
}

}  // namespace

void DataManager::Awake() {
    Singleton<DataManager>::Awake();
    startScreenActive = true;
}

void DataManager::Start() {
    if (FirebaseManager* firebase = FirebaseManager::Instance()) {
        firebase->OnlineUserDataLoaded.Subscribe(this, &DataManager::OnSavegameDownloaded);
    }
}

// Takes back the subscription made in Start, so a later download event cannot call into the
// destroyed object.
void DataManager::OnDestroy() {
    if (FirebaseManager::IsInitialized())
        FirebaseManager::Instance()->OnlineUserDataLoaded.Unsubscribe(this,
                                                                      &DataManager::OnSavegameDownloaded);
    Singleton<DataManager>::OnDestroy();
}

void DataManager::Update() {
    if (initFinished_) return;
    if (!(gameDataIsInit_ && ShipDataIsInit && WeaponDataIsInit && ShieldDataIsInit && PlayerDataIsInit &&
          DroneDataIsInit && GalaxyDataIsInit && TutorialDataIsInit))
        return;
    // Set before the event is raised, so a listener that asks InitFinished() already gets true.
    // The galaxy is requested after the event, which keeps the user data ahead of the galaxy data
    // for listeners.
    initFinished_ = true;
    if (EventManager* events = EventManager::Instance()) events->OnUserDataLoaded();
    LoadActiveGalaxyData();
}

// Replaces the whole record, so a pointer or reference into the previous gameData is invalid
// afterwards. The managers' own parts are reset by StartNewGame, not here.
void DataManager::InitGameData() {
    gameData = std::make_unique<GameData>();
    GameData& g = *gameData;
    g.SetInfiniteLevelIndex(1);
    g.SetActiveShipType(ShipType::Ship0);
    g.SetActiveShipAsteoridField(-1);
    g.SetCurrentSelectedWeaponUID("");
    // Not a time: the text stays until UpdateLastIdlePayout writes a real stamp, which can happen
    // as early as the first save.
    g.SetLastIdlePayout("Never");
    g.SetActiveTurretSlot(0);
    g.SetMusicVolume(1.0f);
    g.SetSoundVolume(1.0f);
    g.SetIdleXPIncome(5.0f);
    g.SetGraphicQuality(3);
    g.SetAutoPilotIsActive(false);
    g.SetAutoPilotUserActivated(false);
    g.SetAutoPilotState(0);
    g.SetAutoPilotActiveStage(1);
    g.SetAddressablesAreLoaded(true);
    g.SetPowersaveIsOn(false);
    g.SetDamagePopupsIsOn(true);
    g.SetPlayerInputOffset(1.5f);
    g.SetIdleGoldIncome(10.0f);
    g.SetIdleEnergyIncome(1.0f);
    g.SetNextDailyMissionResetTicks(0);
    g.SetFirstGameStartDate(engine::DateTime::UtcNow().ToRoundTripString());
    playerMovedAlready = false;
    // SavePlayerData refuses to write while this is false, and a new game has no earlier idle time
    // to check.
    SanityCheckWasIdleIncomeChecked = true;
    g.SetGalaxyShopDataDict(ShopDataDict{});
    std::vector<UDictionaryIntBool> skills;
    // One allocation per ship type, at the position of its number, each with the entries 0 and 1
    // unlocked from the start.
    for (int ship = 0; ship < GameData::kShipTypeNameCount; ++ship) {
        UDictionaryIntBool allocation;
        allocation.Add(0, true);
        allocation.Add(1, true);
        skills.push_back(std::move(allocation));
    }
    g.SetUnlockedShipSkills(std::move(skills));
    g.SetAlreadyShownInfoPopups(UDictionaryIntBool{});
    UDictionaryIntBool galaxies;
    galaxies.Add(static_cast<int>(GalaxyType::Tutorial), true);
    g.SetAlreadyUnlockedGalaxies(std::move(galaxies));
    // German is the single exception: a device set to French, for example, starts in English.
    g.SetSelectedLanguage(engine::Localization::SystemLanguage() == "German" ? "German" : "English");
}

// A missing manager is logged and skipped here, but the save at the end then fails as a whole in
// CreateFirestoreSavegame, so no document with an empty part is written.
void DataManager::StartNewGame() {
    constexpr const char* kCaller = "StartNewGame";
    InitGameData();
    if (auto* tutorial = Required<TutorialManager>("TutorialManager", kCaller)) tutorial->InitTutorialData();
    if (auto* tracker = Required<CollectionTrackerManager>("CollectionTrackerManager", kCaller))
        tracker->InitCollectionData();
    if (auto* ships = Required<ShipManager>("ShipManager", kCaller)) ships->InitShipStats();
    if (auto* weapons = Required<WeaponManager>("WeaponManager", kCaller)) weapons->InitWeaponStats();
    if (auto* drones = Required<DroneManager>("DroneManager", kCaller)) drones->InitDroneStats();
    if (auto* collectables = Required<CollectableManager>("CollectableManager", kCaller))
        collectables->InitItemStats();
    if (auto* missions = Required<MissionManager>("MissionManager", kCaller)) missions->InitMissionData();
    if (auto* galaxy = Required<GalaxyManager>("GalaxyManager", kCaller)) galaxy->InitTutorialDataArray();
    // Has to come before SavePlayerData, which writes nothing while the flag is false; it also
    // releases a waiting Update.
    gameDataIsInit_ = true;
    // The player chose to start over: the refused download no longer stands in the way.
    savegameRefused_ = false;
    SavePlayerData(false);
}

// Success lets Update go on. A refusal leaves gameDataIsInit_ untouched, and while that is false
// SavePlayerData writes nothing; there savegameRefused_ merely selects the logged reason.
void DataManager::OnSavegameDownloaded() {
    FirebaseManager* firebase = FirebaseManager::Instance();
    if (!firebase) return;
    if (InitFirebaseSavegame(firebase->SavegameData)) {
        gameDataIsInit_ = true;
    } else {
        savegameRefused_ = true;
    }
}

// Works in four stages: find the managers, read the parts into locals, repair indices and keys,
// then hand over. False is returned only from the first two, before any manager or gameData has
// been changed.
bool DataManager::InitFirebaseSavegame(const FirestoreUserData& savegame) {
    constexpr const char* kCaller = "InitFirebaseSavegame";
    auto* tutorial = Required<TutorialManager>("TutorialManager", kCaller);
    auto* tracker = Required<CollectionTrackerManager>("CollectionTrackerManager", kCaller);
    auto* ships = Required<ShipManager>("ShipManager", kCaller);
    auto* weapons = Required<WeaponManager>("WeaponManager", kCaller);
    auto* drones = Required<DroneManager>("DroneManager", kCaller);
    auto* shields = Required<ShieldManager>("ShieldManager", kCaller);
    auto* collectables = Required<CollectableManager>("CollectableManager", kCaller);
    auto* missions = Required<MissionManager>("MissionManager", kCaller);
    auto* galaxy = Required<GalaxyManager>("GalaxyManager", kCaller);
    // The nine lookups come before this test, so the log names each missing manager and not just
    // the first.
    if (!tutorial || !tracker || !ships || !weapons || !drones || !shields || !collectables || !missions ||
        !galaxy) {
        engine::Log::Error("the save game is not restored and nothing is saved: a manager is missing");
        return false;
    }

    // Every part is read before anything is handed over, so one bad part changes nothing.
    auto restoredGameData = std::make_unique<GameData>();
    TutorialData tutorialData;
    // Kept as raw JSON whose keys stay in the order they were read, so CreateFirestoreSavegame can
    // dump it again without a typed model.
    nlohmann::ordered_json collectionData;
    ShipDataDict shipDict;
    WeaponDataDict weaponDict;
    DroneDataDict droneDict;
    ShieldDataDict shieldDict;
    CollectableDict collectableDict;
    MissionDataDict missionDict;
    LevelDataDict tutorialLevelData;
    bool ok = ReadPart("gameData", savegame.gameData, *restoredGameData) &&
              ReadPart("tutorialData", savegame.tutorialData, tutorialData);
    if (ok) {
        // This part has no type that would reject the wrong shape, hence the separate test: "[]"
        // is valid JSON yet is refused because it is not an object.
        const engine::JsonResult parsed = engine::Json::Parse(savegame.collecitonData, collectionData);
        if (!parsed || !collectionData.is_object()) {
            engine::Log::Error(std::string("save game part \"collecitonData\" cannot be read: ") +
                               (parsed ? std::string("not a JSON object") : parsed.error) +
                               "; the save game is not restored and nothing is saved");
            ok = false;
        }
    }
    // ok stands first, so after an earlier failure none of these parts is read and the log holds
    // one cause.
    ok = ok && ReadPart("shipSlots", savegame.shipSlots, shipDict) &&
         ReadPart("playerWeaponDict", savegame.playerWeaponDict, weaponDict) &&
         ReadPart("playerDroneDict", savegame.playerDroneDict, droneDict) &&
         ReadPart("playerShieldDict", savegame.playerShieldDict, shieldDict) &&
         ReadPart("collectableDict", savegame.collectableDict, collectableDict) &&
         ReadPart("missionDataDict", savegame.missionDataDict, missionDict) &&
         ReadPart("tutorialLevelData", savegame.tutorialLevelData, tutorialLevelData);
    if (!ok) return false;

    // Values that index tables are checked before anything uses them.
    restoredGameData->ReplaceInvalidIndices();
    DropInvalidKeys("shipSlots", shipDict, IsOwnedShipType);
    DropInvalidKeys("collectableDict", collectableDict, IsKnownCollectableType);
    // Key 0 is dropped from the missions but kept among the tutorial levels, whose ids start at 0.
    DropInvalidKeys("missionDataDict", missionDict, [](int type) { return type >= 1; });
    DropInvalidKeys("tutorialLevelData", tutorialLevelData, [](int id) { return id >= 0; });

    // Nothing below returns false, so the handover is not left half done by a refusal. The moved
    // locals must not be read after this.
    gameData = std::move(restoredGameData);
    tutorial->tutorialData = tutorialData;
    tracker->collectionData = std::move(collectionData);
    ships->playerShipDict = std::move(shipDict);
    weapons->playerWeaponDict = std::move(weaponDict);
    drones->playerDroneDict = std::move(droneDict);
    shields->playerShieldDict = std::move(shieldDict);
    collectables->collectableItemDict = std::move(collectableDict);
    missions->missionProgressDataDict = std::move(missionDict);
    galaxy->tutorialLevelData = std::move(tutorialLevelData);

    // Sets the floor for later saves to the restored progress: after loading index 40,
    // SavePlayerData refuses a save at 39. SanityCheckWasIdleIncomeChecked is not set here, so
    // while it is still false saving also waits for the idle payout check.
    SanityCheckInfiniteLevel = gameData->InfiniteLevelIndex();
    missions->CheckForNewMissions();
    galaxy->AssignTutorialLevelStatsToLevelDataAfterInit();
    return true;
}

std::optional<FirestoreUserData> DataManager::CreateFirestoreSavegame(SaveType& saveType) {
    constexpr const char* kCaller = "CreateFirestoreSavegame";
    auto* firebase = Required<FirebaseManager>("FirebaseManager", kCaller);
    auto* tutorial = Required<TutorialManager>("TutorialManager", kCaller);
    auto* tracker = Required<CollectionTrackerManager>("CollectionTrackerManager", kCaller);
    auto* ships = Required<ShipManager>("ShipManager", kCaller);
    auto* weapons = Required<WeaponManager>("WeaponManager", kCaller);
    auto* drones = Required<DroneManager>("DroneManager", kCaller);
    auto* shields = Required<ShieldManager>("ShieldManager", kCaller);
    auto* collectables = Required<CollectableManager>("CollectableManager", kCaller);
    auto* missions = Required<MissionManager>("MissionManager", kCaller);
    auto* galaxy = Required<GalaxyManager>("GalaxyManager", kCaller);
    // One missing manager gives up the whole document, because an empty part would replace stored
    // progress with nothing.
    if (!gameData || !firebase || !tutorial || !tracker || !ships || !weapons || !drones || !shields ||
        !collectables || !missions || !galaxy)
        return std::nullopt;

    FirestoreUserData savegame;
    savegame.userID = firebase->GetUserID();
    // The version and the idle stamp go into the live record, and must do so before it is turned
    // into text, or the document would carry the old values.
    gameData->SetVersionCode(VersionCode);
    UpdateLastIdlePayout();
    savegame.gameData = engine::Json::ToJson(*gameData);
    savegame.tutorialData = engine::Json::ToJson(tutorial->tutorialData);
    savegame.collecitonData = engine::Json::Dump(tracker->collectionData);
    savegame.shipSlots = engine::Json::ToJson(ships->playerShipDict);
    savegame.playerWeaponDict = engine::Json::ToJson(weapons->playerWeaponDict);
    savegame.playerShieldDict = engine::Json::ToJson(shields->playerShieldDict);
    savegame.playerDroneDict = engine::Json::ToJson(drones->playerDroneDict);
    savegame.collectableDict = engine::Json::ToJson(collectables->collectableItemDict);
    savegame.missionDataDict = engine::Json::ToJson(missions->missionProgressDataDict);
    savegame.tutorialLevelData = engine::Json::ToJson(galaxy->tutorialLevelData);
    saveType = SaveType::AllData;
    return savegame;
}

void DataManager::SavePlayerData(bool skipGalaxy) {
    if (!gameData || !gameDataIsInit_) {
        engine::Log::Error(savegameRefused_
                               ? "not saving: the downloaded save game was refused, the stored one is kept"
                               : "not saving: no save game has been downloaded or created yet");
        return;
    }
    // The floor itself is allowed: with a floor of 12, index 12 passes and 11, which would
    // overwrite further progress, does not.
    if (!SanityCheckWasIdleIncomeChecked || gameData->InfiniteLevelIndex() < SanityCheckInfiniteLevel) {
        engine::Log::Error(std::string("not saving, sanity check failed: WasIdleIncomeChecked = ") +
                           (SanityCheckWasIdleIncomeChecked ? "True" : "False") +
                           " SanityCheckInfiniteLevel: " + std::to_string(SanityCheckInfiniteLevel) +
                           "gameData.InfiniteLevelIndex = " + std::to_string(gameData->InfiniteLevelIndex()));
        return;
    }
    SaveType saveType = SaveType::AllData;
    const std::optional<FirestoreUserData> savegame = CreateFirestoreSavegame(saveType);
    if (!savegame) {
        engine::Log::Error("not saving: the save game document could not be built");
        return;
    }
    // Instance() needs no test here: without a FirebaseManager, CreateFirestoreSavegame has
    // returned no document.
    FirebaseManager::Instance()->SaveUserData(*savegame, saveType);
    if (!skipGalaxy) SaveActiveGalaxyData();
}

// Writes the levels of the current galaxy as a document of their own. The tutorial leaves early
// because its levels travel inside the user document as tutorialLevelData.
void DataManager::SaveActiveGalaxyData() {
    if (!gameData) return;
    const GalaxyType type = gameData->ActiveGalaxyType();
    if (type == GalaxyType::Tutorial) return;
    auto* galaxy = Required<GalaxyManager>("GalaxyManager", "SaveActiveGalaxyData");
    auto* firebase = Required<FirebaseManager>("FirebaseManager", "SaveActiveGalaxyData");
    if (!galaxy || !firebase) return;
    const LevelDataDict* levels = galaxy->GetLevelDataDictofActiveGalaxy();
    if (!levels) return;
    // An empty dictionary is taken as not loaded yet; writing it would wipe the stored levels.
    if (levels->empty()) {
        engine::Log::Error("GalaxyData not init, skip save overwrite");
        return;
    }
    std::string json = engine::Json::ToJson(*levels);
    if (json == lastSavedGalaxyJson) return;
    // Remembered before the write has finished, so another save with the same levels in the
    // meantime sends nothing.
    lastSavedGalaxyJson = json;
    FirestoreGalaxyData document;
    document.userID = firebase->GetUserID();
    document.VersionCode = VersionCode;
    document.galaxyLevelData = json;
    engine::Ref<DataManager> self(this);
    // The text is compared because saves can overlap: if A fails after B was handed over, the
    // field holds B and is not cleared.
    firebase->SaveGalaxyLevelData(type, document, [self, json](const engine::services::TaskResult& result) {
        // A failed write is tried again by the next save, even when nothing changes until then.
        if (!result.IsCompleted() && self && self->lastSavedGalaxyJson == json)
            self->lastSavedGalaxyJson.clear();
    });
}

// The tutorial raises GalaxyDataLoaded at once, as its levels need no document of their own; the
// three galaxies listed below get there through OnGalaxyDataDownloaded. Any other type requests
// nothing and raises no event.
void DataManager::LoadActiveGalaxyData() {
    if (!gameData) return;
    const GalaxyType type = gameData->ActiveGalaxyType();
    if (type == GalaxyType::Tutorial) {
        if (EventManager* events = EventManager::Instance()) events->OnGalaxyDataLoaded();
        return;
    }
    if (type != GalaxyType::FirstGalaxy && type != GalaxyType::SmallMagellanicCloud &&
        type != GalaxyType::M106)
        return;
    auto* firebase = Required<FirebaseManager>("FirebaseManager", "LoadActiveGalaxyData");
    if (!firebase) return;
    engine::Ref<DataManager> self(this);
    firebase->LoadAndSetGalaxyData(type, [self](const FirestoreGalaxyData& galaxy, GalaxyType loaded) {
        if (self) self->OnGalaxyDataDownloaded(galaxy, loaded);
    });
}

void DataManager::OnGalaxyDataDownloaded(const FirestoreGalaxyData& galaxyDocument, GalaxyType type) {
    auto* galaxy = Required<GalaxyManager>("GalaxyManager", "OnGalaxyDataDownloaded");
    if (!galaxy) return;
    // Read into a local first, so unreadable text leaves the galaxy manager's levels as they are.
    // GalaxyDataLoaded is not raised in that case, and LoadingGalaxyDataFailed marks the outcome.
    LevelDataDict levels;
    const engine::JsonResult result = engine::Json::FromJson(galaxyDocument.galaxyLevelData, levels);
    if (!result) {
        // Generating the galaxy anew would be saved over the stored one; it stays unloaded instead.
        engine::Log::Error("galaxy document " + std::to_string(static_cast<int>(type)) +
                           " cannot be read: " + result.error + "; it is kept as stored");
        galaxy->LoadingGalaxyDataFailed = true;
        return;
    }
    DropInvalidKeys("galaxyLevelData", levels, [](int id) { return id >= 0; });
    if (LevelDataDict* target = galaxy->GetLevelDataDictofGalaxyType(type)) *target = std::move(levels);
    if (EventManager* events = EventManager::Instance()) events->OnGalaxyDataLoaded();
}

// Leaves the old stamp standing while idle income is still to be granted, since a newer time would
// lose the start of the unpaid period, and while the local clock is not in sync. A missing manager
// also means no stamp.
void DataManager::UpdateLastIdlePayout() {
    if (!gameData) return;
    const OfflineProgressManager* idle = OfflineProgressManager::Instance();
    const OnlineManager* online = OnlineManager::Instance();
    if (!idle || idle->IdleIncomeNotGranted || !online || !online->LocalTimeIsInSync()) return;
    gameData->SetLastIdlePayout(engine::DateTime::UtcNow().ToRoundTripString());
}

// Goes through PlayerManager alone; the gameData record is not rebuilt here.
void DataManager::ResetGameData() {
    if (auto* players = Required<PlayerManager>("PlayerManager", "ResetGameData"))
        players->TakeAllRessources();
}
