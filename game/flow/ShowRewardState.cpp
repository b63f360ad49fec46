/*
 * Hands a finished level to the galaxy manager for its reward on entry, and on exit restores the
 * menus and clears up after the level. Both halves work on LevelManager's CurrentLevelData, which
 * has to stay set until Exit drops it. Exit may already run while Enter is still inside the reward
 * decision.
 */
#include "flow/ShowRewardState.h"

#include <engine/core/Log.h>

#include "data/ShipManager.h"
#include "flow/GalaxyManager.h"
#include "flow/LevelManager.h"
#include "foundation/EventManager.h"
#include "ui/UIManager.h"

void ShowRewardState::Enter() {
    engine::Log::Info("entering ShowReward State");
    GalaxyManager* galaxies = GalaxyManager::Instance();
    LevelManager* levels = LevelManager::Instance();
    if (!galaxies || !levels) {
        engine::Log::Error("ShowRewardState: GalaxyManager or LevelManager missing, no reward is decided");
        return;
    }
    if (!levels->CurrentLevelData) {
        engine::Log::Error("ShowRewardState: no current level to reward");
        return;
    }
    // May change the state again (a station level): nothing below touches this state.
    galaxies->DecideRewardForCompletedLevel(*levels->CurrentLevelData);
}

void ShowRewardState::Exit() {
    // Done before any check, so that menu input comes back even when no level is set.
    if (UIManager* ui = UIManager::Instance()) ui->EnableMenuInput(true);
    EventManager* events = EventManager::Instance();
    if (events) events->OnUpdateGalaxyLevelInfo();
    LevelManager* levels = LevelManager::Instance();
    GalaxyLevelData* level = levels ? levels->CurrentLevelData : nullptr;
    if (!level) {
        engine::Log::Error("ShowRewardState: no current level when leaving the reward");
        return;
    }
    // A raid neither heals the active ship nor announces a return to the endless level.
    if (!level->IsRaid) {
        if (ShipManager* ships = ShipManager::Instance()) {
            if (ShipIngameData* ship = ships->GetCurrenActiveShip()) ship->RestoreFullHealth();
        }
        if (events) events->OnSwitchBackToInfiniteLevel();
    }
    if (level->levelStats) level->levelStats->combinedMods.reset();
    // Cleared last: handlers of the events above can still read the current level while they run.
    levels->SetCurrentLevelData(nullptr);
}
