/*
 * Keeps two parallel sets per galaxy: level records, which are saved, and level statistics, which
 * are authored or generated and attached to the records by position. A loaded galaxy arrives
 * through the GalaxyDataLoaded event, which switches to the active type and runs the generator;
 * the generator then calls back here for the lists to fill and for the pairing. When a level ends,
 * GalaxyLevelCompleted works on the level manager's current level and hands lost ones to
 * GalaxyLevelFailed. Most lookups go through the game data's active galaxy type, so that type must
 * be set before they are used.
 */
#include "flow/GalaxyManager.h"

#include <memory>
#include <optional>

#include <engine/assets/Resources.h>
#include <engine/core/Log.h>

#include "data/DataManager.h"
#include "data/ShipManager.h"
#include "data/WeaponManager.h"
#include "flow/GameManager.h"
#include "flow/InfinitePausedState.h"
#include "flow/LevelManager.h"
#include "foundation/EventManager.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {

// Collection-event kinds booked for a won level.
constexpr int kLevelWonEvent = 5;
constexpr int kAutomatedEvent = 13;

// The table below is indexed by level type minus 3. A Station, type 9, takes entry 6, {12, 25}:
// kind 12 is counted once and kind 25 receives the enemy level.
struct LevelTypeEvents {
    int kind;
    int maxKind;
};

// By level type 3 to 9: the kind counted once and the kind whose maximum is the level's enemy level.
constexpr LevelTypeEvents kTypeEvents[] = {{6, 21}, {7, 22}, {10, 23}, {8, 19}, {9, 20}, {11, 24}, {12, 25}};

// The data manager keeps ownership. The result is null when either the manager or its game data is
// missing, so each caller tests it.
GameData* ActiveGameData() {
    DataManager* data = DataManager::Instance();
    return data ? data->gameData.get() : nullptr;
}

}  // namespace

// The file is read into a local value first, so a failed load leaves the present lists untouched.
// Tutorial level ids are the positions in the file.
bool GalaxyManager::LoadAuthoredValues(std::string_view path) {
    const std::optional<GalaxyManagerData> data = engine::Resources::Load<GalaxyManagerData>(path);
    if (!data) return false;
    tutorialLevelStats.clear();
    for (std::size_t i = 0; i < data->tutorialLevelStats.size(); ++i)
        tutorialLevelStats.push_back(data->tutorialLevelStats[i].ToStats(static_cast<int>(i)));
    galaxyGenerationData = data->galaxyGenerationData;
    return true;
}

void GalaxyManager::Awake() {
    Singleton<GalaxyManager>::Awake();
    if (EventManager* events = EventManager::Instance())
        events->GalaxyDataLoaded.Subscribe(this, &GalaxyManager::OnGalaxyDataLoaded);
    else
        engine::Log::Error("GalaxyManager: EventManager missing, a loaded galaxy is not generated");
}

void GalaxyManager::Start() {
    if (DataManager* data = DataManager::Instance()) data->GalaxyDataIsInit = true;
}

// Undoes the subscription made in Awake, so the event keeps no handler on a destroyed object.
void GalaxyManager::OnDestroy() {
    if (EventManager::IsInitialized())
        EventManager::Instance()->GalaxyDataLoaded.Unsubscribe(this, &GalaxyManager::OnGalaxyDataLoaded);
    Singleton<GalaxyManager>::OnDestroy();
}

void GalaxyManager::OnGalaxyDataLoaded(engine::Object*, const EventArgs&) {
    // The progress bar is switched off before the game data is tested, so it also goes away when
    // no galaxy can be generated.
    if (UIManager* ui = UIManager::Instance(); ui && ui->ProgressIndicator)
        ui->ProgressIndicator->ProgressBarEnabled = false;
    const GameData* game = ActiveGameData();
    if (!game) {
        engine::Log::Error("GalaxyDataLoaded: no game data, the galaxy is not generated");
        return;
    }
    SwitchToGalaxyType(game->ActiveGalaxyType());
}

void GalaxyManager::SwitchToGalaxyType(GalaxyType type) {
    GameData* game = ActiveGameData();
    if (!game) {
        engine::Log::Error("SwitchToGalaxyType: no game data");
        return;
    }
    // The type has to be set before the generator runs: the record lookup below and the
    // generator's pairing step both read the active type. It stays switched even when generation
    // then fails.
    game->SetActiveGalaxyType(type);
    if (!galaxyGenerator) {
        engine::Log::Error("SwitchToGalaxyType: galaxyGenerator missing, the galaxy is not generated");
        return;
    }
    galaxyGenerator->InitWithGalaxyGenerationData(GetGnerationDataOfActiveGalaxy());
    galaxyGenerator->GenerateGalaxy();
}

// The pointer leads into galaxyGenerationData and holds only until that list changes. If two
// records name the same galaxy, the first one wins.
const GalaxyGenerationData* GalaxyManager::GetGnerationDataOfActiveGalaxy() const {
    if (const GameData* game = ActiveGameData()) {
        for (const GalaxyGenerationData& data : galaxyGenerationData)
            if (data.galaxyType == game->ActiveGalaxyType()) return &data;
    }
    engine::Log::Error("galaxygernationdata not foun");
    return nullptr;
}

std::vector<GalaxyLevelStats>* GalaxyManager::GetLevelStatsArrayofGalaxyType(GalaxyType type) {
    switch (type) {
        case GalaxyType::Tutorial:
            // Each call overwrites the same copy, so changes made through an earlier pointer are
            // lost and never reach the authored list. The cloud galaxies hand out their own lists,
            // which lets the generator fill them in place.
            tutorialStatsCopy_ = tutorialLevelStats;
            return &tutorialStatsCopy_;
        case GalaxyType::FirstGalaxy:
            return &firstGalaxyLevelStats;
        case GalaxyType::SmallMagellanicCloud:
            return &SmallMagellanicCloudLevelStats;
        case GalaxyType::M106:
            return &M106LevelStats;
        case GalaxyType::None:
            break;
    }
    engine::Log::Error("galaxyType not handled");
    return nullptr;
}

std::vector<GalaxyLevelStats>* GalaxyManager::GetLevelStatsOfActiveGalaxy() {
    const GameData* game = ActiveGameData();
    return game ? GetLevelStatsArrayofGalaxyType(game->ActiveGalaxyType()) : nullptr;
}

// Unlike the statistics getter, this returns the stored dictionary for the tutorial too, so
// changes made through the pointer last.
LevelDataDict* GalaxyManager::GetLevelDataDictofGalaxyType(GalaxyType type) {
    switch (type) {
        case GalaxyType::Tutorial:
            return &tutorialLevelData;
        case GalaxyType::FirstGalaxy:
            return &firstGalaxyLevelData;
        case GalaxyType::SmallMagellanicCloud:
            return &SmallMagellanicCloudLevelData;
        case GalaxyType::M106:
            return &M106LevelData;
        case GalaxyType::None:
            break;
    }
    engine::Log::Error("galaxyType not handled");
    return nullptr;
}

LevelDataDict* GalaxyManager::GetLevelDataDictofActiveGalaxy() {
    const GameData* game = ActiveGameData();
    return game ? GetLevelDataDictofGalaxyType(game->ActiveGalaxyType()) : nullptr;
}

// Both halves are needed: restored records can be present while the statistics are still empty,
// until the generator has run.
bool GalaxyManager::DoesDataAndStatsOfActiveGalaxyExist() {
    const LevelDataDict* levels = GetLevelDataDictofActiveGalaxy();
    const std::vector<GalaxyLevelStats>* stats = GetLevelStatsOfActiveGalaxy();
    return levels && !levels->empty() && stats && !stats->empty();
}

void GalaxyManager::InitTutorialDataArray() {
    if (GameData* game = ActiveGameData()) game->SetActiveGalaxyType(GalaxyType::Tutorial);
    tutorialLevelCount = static_cast<int>(tutorialLevelStats.size());
    // Replaces the whole dictionary, so any earlier tutorial progress is dropped.
    tutorialLevelData = LevelDataDict();
    for (int a = 0; a < tutorialLevelCount; ++a) {
        GalaxyLevelStats& stats = tutorialLevelStats[static_cast<std::size_t>(a)];
        stats.levelID = a;
        GalaxyLevelData record;
        record.levelID = a;
        // The record holds its own copy, so the id must be written into the statistics before this
        // line, and later changes to the authored list do not show in the record.
        record.levelStats = stats;
        record.lootRevealed = {false, false, false};
        // Written directly: a new map has no neighbours to open yet.
        if (stats.levelType == GalaxyLevelType::StartPoint)
            record.completionStatus = LevelCompletionStatus::Completed;
        else if (stats.levelType == GalaxyLevelType::Wormhole)
            record.completionStatus = LevelCompletionStatus::Discovered;
        else
            record.completionStatus = LevelCompletionStatus::Hidden;
        tutorialLevelData.Add(a, std::move(record));
    }
    isInit_ = true;
}

void GalaxyManager::AssignTutorialLevelStatsToLevelDataAfterInit() {
    std::size_t i = 0;
    // With five saved records and three authored levels, the first three are paired, the fourth
    // logs the warning and ends the loop, and the last two are left as they were. Fewer records
    // than levels is fine.
    for (auto& entry : tutorialLevelData) {
        // A save with more tutorial levels than are authored keeps the extra records without statistics.
        if (i >= tutorialLevelStats.size()) {
            engine::Log::Warning("tutorialLevelData has more levels than the " +
                                 std::to_string(tutorialLevelStats.size()) + " authored ones");
            return;
        }
        GalaxyLevelStats& stats = tutorialLevelStats[i++];
        stats.levelID = entry.second.levelID;
        entry.second.levelStats = stats;
    }
}

// The tutorial returns true without any pairing, as its records get their statistics elsewhere.
// False can also mean that there is no game data.
bool GalaxyManager::AssignGalaxyLevelStatsToLevelData() {
    const GameData* game = ActiveGameData();
    if (!game) return false;
    const GalaxyType type = game->ActiveGalaxyType();
    if (type == GalaxyType::Tutorial) return true;
    if (type != GalaxyType::FirstGalaxy && type != GalaxyType::SmallMagellanicCloud &&
        type != GalaxyType::M106) {
        engine::Log::Error("galaxytype not handled");
        return true;
    }
    // Both getters return the address of a member for the three types let through above, so
    // neither result can be null here.
    std::vector<GalaxyLevelStats>& stats = *GetLevelStatsArrayofGalaxyType(type);
    LevelDataDict& levels = *GetLevelDataDictofGalaxyType(type);
    std::size_t i = 0;
    for (auto& entry : levels) {
        // With six saved levels and four statistics, four pairs are made and the fifth level
        // returns false; the pairs already made stay.
        if (i == stats.size()) return false;
        // The saved id wins over the generated one and is written before the copy, so the list and
        // the record agree on it.
        stats[i].levelID = entry.second.levelID;
        entry.second.levelStats = stats[i];
        ++i;
    }
    return true;
}

void GalaxyManager::GalaxyLevelCompleted(bool goalReached, bool playerDead, bool isRaid) {
    // Reaching the goal does not count if the player died; such a level takes the failure path.
    if (!goalReached || playerDead) {
        GalaxyLevelFailed(playerDead);
        return;
    }
    LevelManager* levels = LevelManager::Instance();
    GalaxyLevelData* level = levels ? levels->CurrentLevelData : nullptr;
    if (!level || !level->levelStats) {
        engine::Log::Error("GalaxyLevelCompleted: no current galaxy level with statistics");
        return;
    }
    EventManager* events = EventManager::Instance();
    if (!isRaid) {
        const GameData* game = ActiveGameData();
        const bool wingman = game && game->WingmanIsActive();
        // Automated is earned only with AutopilotKills set, no active wingman and a level not yet
        // Automated. Otherwise only an Available level moves, to Completed, so an Automated level
        // is never lowered by playing it again by hand.
        if (level->CompletionStatus() == LevelCompletionStatus::Automated || !levels->AutopilotKills ||
            wingman) {
            if (level->CompletionStatus() == LevelCompletionStatus::Available)
                level->SetCompletionStatus(LevelCompletionStatus::Completed);
        } else {
            level->SetCompletionStatus(LevelCompletionStatus::Automated);
            if (events) events->OnCollectionEvent(kAutomatedEvent, 1);
        }
    }
    const int type = static_cast<int>(level->levelStats->levelType);
    if (events) {
        events->OnCollectionEvent(kLevelWonEvent, 1);
        // The check keeps the index inside the seven table entries. A Nebula, type 4, takes entry
        // 1: kind 7 is counted once and kind 22 gets the enemy level. Other types, such as
        // StartPoint or Debug, book only the general win.
        if (type >= 3 && type <= 9) {
            const LevelTypeEvents& kinds = kTypeEvents[type - 3];
            events->OnCollectionEvent(kinds.kind, 1);
            events->OnCollectionMaxValueEvent(kinds.maxKind, level->levelStats->enemyLevel);
        }
    }
    // A raid shows no popup and leaves missiles alone, just as it left the completion status
    // unchanged above.
    if (!isRaid) {
        if (PopupManager* popups = PopupManager::Instance())
            popups->ShowVictoryPopup();
        else
            engine::Log::Error("GalaxyLevelCompleted: PopupManager missing, no victory popup");
        if (WeaponManager* weapons = WeaponManager::Instance()) weapons->DestroyAllMissiles();
    }
    // Raised last, so listeners find the new status already stored.
    if (events) events->OnGalaxyLevelCompleted(type);
}

void GalaxyManager::GalaxyLevelFailed(bool playerDead) {
    if (PopupManager* popups = PopupManager::Instance())
        popups->ShowFailedPopup(playerDead);
    else
        engine::Log::Error("GalaxyLevelFailed: PopupManager missing, no failure popup");
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    // The level is reached through CurrentLevelData, so its combined modifiers must be cleared
    // before that pointer is set to null below.
    if (GalaxyLevelData* level = levels->CurrentLevelData; level && level->levelStats)
        level->levelStats->combinedMods.reset();
    levels->SetCurrentLevelData(nullptr);
}

void GalaxyManager::DecideRewardForCompletedLevel(GalaxyLevelData& level) {
    const bool station = level.levelStats && level.levelStats->levelType == GalaxyLevelType::Station;
    if (!station) {
        engine::Log::Error(
            "GalaxyManager: the reward popup is not built yet, the level's reward is not offered");
        return;
    }
    GameData* game = ActiveGameData();
    if (game && game->GalaxyShopDataDict().ContainsKey(level.levelStats->GetShopID())) {
        // The station shops are kept as raw records until the galaxy map brings their model.
        engine::Log::Warning("station shop " + std::to_string(level.levelStats->GetShopID()) +
                             " is not restocked: the shop records are not built yet");
    }
    // A raid ends here: no panel is opened, no health is restored and the game state does not
    // change.
    if (level.IsRaid) return;
    ReOpenLastGalaxyLevel(level);
    if (ShipManager* ships = ShipManager::Instance()) {
        if (ShipIngameData* ship = ships->GetCurrenActiveShip()) ship->RestoreFullHealth();
    }
    EventManager* events = EventManager::Instance();
    if (events) events->OnUpdateGalaxyLevelInfo();
    // The state changes before OnSwitchBackToInfiniteLevel is raised, so its listeners run after
    // the change was requested.
    if (GameManager* gameManager = GameManager::Instance())
        gameManager->Gamestate().ChangeState(std::make_unique<InfinitePausedState>(4.0f));
    if (events) events->OnSwitchBackToInfiniteLevel();
}

// The name serves only the log messages. The result is true only if OpenMenu really returned a
// menu, so a panel refused by the UI manager also gives false.
bool GalaxyManager::OpenPanel(const engine::Ref<engine::GameObject>& panel, const char* name, int layer) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine::Log::Error(std::string("UIManager missing: ") + name + " is not opened");
        return false;
    }
    if (!panel) {
        engine::Log::Error(std::string(name) + " missing in GalaxyManager: the panel is not opened");
        return false;
    }
    return ui->OpenMenu(panel.get(), static_cast<UILayers>(layer)) != nullptr;
}

void GalaxyManager::OpenGalaxyLevelInfo(const GalaxyLevelData& level) {
    // A level without statistics counts as type None and therefore gets the level panel.
    const GalaxyLevelType type = level.levelStats ? level.levelStats->levelType : GalaxyLevelType::None;
    if (type == GalaxyLevelType::Wormhole || type == GalaxyLevelType::StartPoint)
        OpenPanel(InfoPointPopupPrefab, "InfoPointPopupPrefab", static_cast<int>(UILayers::None));
    else
        OpenPanel(GalaxyLevelInfoPrefab, "GalaxyLevelInfoPrefab", static_cast<int>(UILayers::None));
}

void GalaxyManager::ReOpenLastGalaxyLevel(const GalaxyLevelData&) {
    // Tested here although OpenPanel tests it too, because the galaxy screen is toggled before
    // OpenPanel is reached.
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine::Log::Error("UIManager missing: the station's panel is not opened again");
        return;
    }
    ui->ToggleGalaxyScreen();
    OpenPanel(GalaxyLevelInfoPrefab, "GalaxyLevelInfoPrefab", static_cast<int>(UILayers::UIMainSub1));
}
