// The hired wingman in the level: spawning it after a warp jump, equipping its agent and dismissing it
// after the level's result.
#include <engine/core/Log.h>
#include <engine/core/World.h>

#include "data/DataManager.h"
#include "data/WingmanManager.h"

void WingmanManager::HandleWarpJumpFinished(engine::Object*, const EventArgs&) {
    const DataManager* data = DataManager::Instance();
    if (data && data->gameData && data->gameData->WingmanIsActive()) SpawnWingman();
}

void WingmanManager::SpawnWingman() {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->gameData || !data->gameData->HiredWingman()) {
        engine::Log::Error("SpawnWingman: no hired wingman");
        return;
    }
    if (!WingmanPrefab) {
        engine::Log::Error("WingmanManager: WingmanPrefab missing");
        return;
    }
    engine::GameObject* instance = engine::Instantiate(*WingmanPrefab.get());
    WingmanInstance = instance;
    ActiveAgent = instance->GetComponent<WingmanAgent>();
    if (!ActiveAgent) {
        engine::Log::Error("WingmanManager: the wingman template has no WingmanAgent");
        return;
    }
    ActiveAgent->InitWingmanAgent(*data->gameData->HiredWingman());
    ActiveAgent->SetWingmanVisible(true);
    engine::Log::Info("Wingman Spawned");
    StartCoroutine(FlyInRoutine());
}

engine::Routine WingmanManager::FlyInRoutine() {
    if (!ActiveAgent) co_return;
    ActiveAgent->SetWingmanState(WingmanState::FlyIn);
    co_await engine::WaitForSeconds{1.5f};
    if (ActiveAgent) ActiveAgent->SetWingmanState(WingmanState::Patrol);
}

void WingmanManager::DisableWingman() {
    StartCoroutine(DismissRoutine());
}

engine::Routine WingmanManager::DismissRoutine() {
    if (DataManager* data = DataManager::Instance(); data && data->gameData) {
        data->gameData->SetWingmanIsActive(false);
        data->gameData->HiredWingman().reset();
        data->gameData->HiredWingmanEntry().reset();
    }
    if (!ActiveAgent || !WingmanInstance) co_return;
    ActiveAgent->SetWingmanState(WingmanState::FlyAway);
    co_await engine::WaitForSeconds{1.5f};
    if (ActiveAgent) ActiveAgent->SetWingmanState(WingmanState::Despawn);
    co_await engine::WaitForSeconds{2.0f};
    if (ActiveAgent) ActiveAgent->ClearDrones();
    if (WingmanInstance) engine::Destroy(WingmanInstance.get());
    WingmanInstance = nullptr;
    ActiveAgent = nullptr;
}
