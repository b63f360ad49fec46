/*
 * Starts a galaxy level, advances its waves on each tick and takes it down again through the
 * managers involved; each manager is looked up at the moment of use, and a missing one skips just
 * its own step.
 */
#include "flow/GalaxyLevelState.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>

#include "corvane/background/BackgroundManager.h"
#include "flow/LevelManager.h"
#include "foundation/EventManager.h"
#include "screens/BlendInfoManager.h"
#include "ship/AutopilotManager.h"
#include "ui/UIManager.h"

void GalaxyLevelState::Enter() {
    engine::Log::Info("entering GalaxyLevel State");
    if (LevelManager* levels = LevelManager::Instance()) {
        // The reset has to come first: after StartGalaxyLevel it would run on the level just
        // started.
        levels->ResetLevel();
        levels->StartGalaxyLevel();
    } else {
        engine::Log::Error("GalaxyLevelState: LevelManager missing, no level is set up");
    }
    if (AutopilotManager* autopilot = AutopilotManager::Instance()) {
        if (autopilot->WarpController) autopilot->WarpController->SetActive(true);
    }
    if (BlendInfoManager* overlays = BlendInfoManager::Instance()) overlays->CloseAllInfos();
    if (UIManager* ui = UIManager::Instance()) ui->ToggleGalaxyScreen();
    if (EventManager* events = EventManager::Instance()) events->OnUpdateGalaxyLevels();
    if (Corvane::BackgroundManager::IsInitialized())
        Corvane::BackgroundManager::Instance()->StartGalaxyBackgroundCreation();
}

void GalaxyLevelState::Tick() {
    if (LevelManager* levels = LevelManager::Instance()) levels->UpdateGalaxyWaveCreation();
}

void GalaxyLevelState::Exit() {
    // Background creation stops before the level is reset, and OnGalaxyLevelEnd is raised after
    // both, so its listeners run once the goal is None and the level has been reset.
    if (Corvane::BackgroundManager::IsInitialized())
        Corvane::BackgroundManager::Instance()->StopCreationOfAllObjectLayers();
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->SetLevelCompletionGoal(LevelCompletionGoal::None);
        levels->ResetLevel();
    }
    if (EventManager* events = EventManager::Instance()) events->OnGalaxyLevelEnd();
    engine::Log::Info("exiting GalaxyLevel State");
}
