/*
 * Drives the endless mode as a cycle of stage, pause and next stage. One frame after Start the
 * first stage is entered, and Update then steps the level manager's waves while InfiniteLevelState
 * is current. The level manager's pause event switches to InfinitePausedState and starts a delay
 * routine, which enters the next stage if the pause is still current by then.
 */
#include "flow/InfiniteLevelFlow.h"

#include <memory>

#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/background/BackgroundManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"

// The routine starts even when no level manager is found; EnterInfiniteStage looks the managers up
// again and logs the error.
void InfiniteLevelFlow::Start() {
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->InfiniteStagePause.Subscribe(this, &InfiniteLevelFlow::HandleStagePause);
    }
    StartCoroutine(EnterAfterStartRoutine());
}

engine::Routine InfiniteLevelFlow::EnterAfterStartRoutine() {
    // The background layers register themselves when they start, in the scene's first frame; the stage
    // starts their decoration, so it waits until they have.
    co_await engine::NextFrame{};
    EnterInfiniteStage();
}

void InfiniteLevelFlow::OnDestroy() {
    // The level manager may be gone before this object. If it is still there, the handler bound to
    // this object must be removed, or a later pause event would call into a destroyed flow.
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->InfiniteStagePause.Unsubscribe(this, &InfiniteLevelFlow::HandleStagePause);
    }
    Singleton<InfiniteLevelFlow>::OnDestroy();
}

void InfiniteLevelFlow::EnterInfiniteStage() {
    GameManager* game = GameManager::Instance();
    LevelManager* levels = LevelManager::Instance();
    // Both managers are tested before anything changes, so a failed entry leaves the state, the
    // old waves and the stage count as they were.
    if (!game || !levels) {
        engine::Log::Error("endless stage not started: the game manager or the level manager is missing");
        return;
    }
    game->Gamestate().ChangeState(std::make_unique<InfiniteLevelState>());
    engine::Log::Info("entering Infinite state");
    // Whatever the previous stage left behind goes before the new waves come.
    if (levels->waveContainer) {
        for (engine::Transform* wave : levels->waveContainer->transform().children())
            engine::Destroy(&wave->gameObject());
    }
    if (levels->SpawnedPickUps) {
        for (engine::Transform* pickUp : levels->SpawnedPickUps->transform().children()) {
            engine::Destroy(&pickUp->gameObject());
        }
    }
    levels->DestroyedEnemiesinStream = 0;
    levels->DestroyedBossEnemiesinStream = 0;
    levels->InitInfiniteLevel();
    if (Corvane::BackgroundManager::IsInitialized())
        Corvane::BackgroundManager::Instance()->StartInfiniteBackgroundCreation();
    // Counts entries, not different stages: a stage that is played again adds one more.
    ++stagesStarted_;
}

void InfiniteLevelFlow::Update() {
    if (!GameManager::CurrentStateIs<InfiniteLevelState>()) return;
    if (LevelManager* levels = LevelManager::Instance()) levels->UpdateInfiniteWaveCreation();
}

void InfiniteLevelFlow::HandleStagePause(float delay) {
    engine::Log::Info("exiting Infinite state");
    if (Corvane::BackgroundManager::IsInitialized())
        Corvane::BackgroundManager::Instance()->StopCreationOfAllObjectLayers();
    GameManager* game = GameManager::Instance();
    if (!game) return;
    game->Gamestate().ChangeState(std::make_unique<InfinitePausedState>(delay));
    if (LevelManager* levels = LevelManager::Instance()) levels->CompletionGoal = LevelCompletionGoal::None;
    StartCoroutine(PauseDelayRoutine(delay));
}

engine::Routine InfiniteLevelFlow::PauseDelayRoutine(float delay) {
    co_await engine::WaitForSeconds{delay};
    // The state may have changed during the wait; entering a stage then would override whatever
    // replaced the pause.
    if (GameManager::CurrentStateIs<InfinitePausedState>()) EnterInfiniteStage();
}
