/*
 * Runs an endless stage as a game state: entering resets the level and sets up its waves and
 * background, each tick steps the wave clock, and leaving stops the background's object creation.
 */
#include "flow/InfiniteLevelState.h"

#include <engine/core/Log.h>

#include "corvane/background/BackgroundManager.h"
#include "flow/LevelManager.h"

void InfiniteLevelState::Enter() {
    engine::Log::Info("entering Infinite state");
    if (LevelManager* levels = LevelManager::Instance()) {
        // The reset has to come first: it zeroes the enemy totals and stops the level manager's
        // routines, so after the set-up it would wipe what that had stored.
        levels->ResetLevel();
        levels->InitInfiniteLevel();
    } else {
        engine::Log::Error("InfiniteLevelState: LevelManager missing, no stage is set up");
    }
    if (Corvane::BackgroundManager::IsInitialized())
        Corvane::BackgroundManager::Instance()->StartInfiniteBackgroundCreation();
}

void InfiniteLevelState::Tick() {
    if (LevelManager* levels = LevelManager::Instance()) levels->UpdateInfiniteWaveCreation();
}

void InfiniteLevelState::Exit() {
    engine::Log::Info("exiting Infinite state");
    if (Corvane::BackgroundManager::IsInitialized())
        Corvane::BackgroundManager::Instance()->StopCreationOfAllObjectLayers();
}
