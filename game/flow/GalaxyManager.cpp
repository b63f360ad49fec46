#include "flow/GalaxyManager.h"

#include <memory>

#include <engine/core/Log.h>

#include "data/DataManager.h"
#include "data/ShipManager.h"
#include "data/WeaponManager.h"
#include "flow/GalaxyLevelData.h"
#include "flow/GameManager.h"
#include "flow/InfinitePausedState.h"
#include "flow/LevelManager.h"
#include "foundation/EventManager.h"

namespace {

// Collection-event kinds booked for a won level, by level type 3 to 9.
constexpr int kLevelWonEvent = 5;
constexpr int kTypeEvents[] = {6, 7, 10, 8, 9, 11, 12};
constexpr int kTypeMaxValueEvents[] = {21, 22, 23, 19, 20, 24, 25};

}  // namespace

void GalaxyManager::GalaxyLevelCompleted(bool goalReached, bool playerDead, bool isRaid) {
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
    if (!isRaid) engine::Log::Info("GalaxyManager: no level statuses yet, the won level is not marked");
    EventManager* events = EventManager::Instance();
    const int type = static_cast<int>(level->levelStats->levelType);
    if (events) {
        events->OnCollectionEvent(kLevelWonEvent, 1);
        if (type >= 3 && type <= 9) {
            events->OnCollectionEvent(kTypeEvents[type - 3], 1);
            events->OnCollectionMaxValueEvent(kTypeMaxValueEvents[type - 3], level->levelStats->enemyLevel);
        }
    }
    if (!isRaid) {
        engine::Log::Info("GalaxyManager: no victory popup yet");
        if (WeaponManager* weapons = WeaponManager::Instance()) weapons->DestroyAllMissiles();
    }
    if (events) events->OnGalaxyLevelCompleted(type);
}

void GalaxyManager::GalaxyLevelFailed(bool playerDead) {
    engine::Log::Infof("GalaxyManager: no failed popup yet (player dead: {})", playerDead);
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    if (GalaxyLevelData* level = levels->CurrentLevelData; level && level->levelStats)
        level->levelStats->combinedMods.reset();
    levels->SetCurrentLevelData(nullptr);
}

void GalaxyManager::DecideRewardForCompletedLevel(GalaxyLevelData& level) {
    const bool station = level.levelStats && level.levelStats->levelType == GalaxyLevelType::Station;
    if (!station) {
        engine::Log::Error("GalaxyManager: no reward popup yet, the reward of the level is not shown");
        return;
    }
    if (level.IsRaid) return;
    if (ShipManager* ships = ShipManager::Instance()) {
        if (ShipIngameData* ship = ships->GetCurrenActiveShip()) ship->RestoreFullHealth();
    }
    EventManager* events = EventManager::Instance();
    if (events) events->OnUpdateGalaxyLevelInfo();
    if (GameManager* game = GameManager::Instance())
        game->Gamestate().ChangeState(std::make_unique<InfinitePausedState>(4.0f));
    if (events) events->OnSwitchBackToInfiniteLevel();
}

void GalaxyManager::Start() {
    if (DataManager* data = DataManager::Instance()) data->GalaxyDataIsInit = true;
}

void GalaxyManager::InitTutorialDataArray() {
    tutorialLevelData.Clear();
    for (std::size_t i = 0; i < tutorialLevelStats.size(); ++i) {
        GalaxyLevelData record;
        record.levelID = static_cast<int>(i);
        tutorialLevelStats[i].levelID = record.levelID;
        record.levelStats = tutorialLevelStats[i];
        tutorialLevelData.Add(record.levelID, std::move(record));
    }
}

bool GalaxyManager::AssignGalaxyLevelStatsToLevelData() {
    DataManager* data = DataManager::Instance();
    if (!data || !data->gameData) return false;
    const GalaxyType type = data->gameData->ActiveGalaxyType();
    if (type == GalaxyType::Tutorial) {
        // The tutorial's records take the authored statistics of their level id.
        for (auto& entry : tutorialLevelData) {
            const int id = entry.second.levelID;
            if (id >= 0 && static_cast<std::size_t>(id) < tutorialLevelStats.size())
                entry.second.levelStats = tutorialLevelStats[static_cast<std::size_t>(id)];
        }
        return true;
    }
    // The generated statistics of the cloud galaxies come with the galaxy generator.
    engine::Log::Warning("AssignGalaxyLevelStatsToLevelData: the galaxy generator is not built yet");
    return true;
}

LevelDataDict* GalaxyManager::GetLevelDataDictOfGalaxy(GalaxyType type) {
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
    DataManager* data = DataManager::Instance();
    if (!data || !data->gameData) return nullptr;
    return GetLevelDataDictOfGalaxy(data->gameData->ActiveGalaxyType());
}

void GalaxyManager::SwitchToGalaxyType(GalaxyType type) {
    DataManager* data = DataManager::Instance();
    if (data && data->gameData) data->gameData->SetActiveGalaxyType(type);
    engine::Log::Warning("SwitchToGalaxyType " + std::to_string(static_cast<int>(type)) +
                         ": the galaxy generator is not built yet, the galaxy stays as it is");
}
