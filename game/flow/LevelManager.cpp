#include "flow/LevelManager.h"

#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/agents/Enemy.h"
#include "corvane/agents/TrackableRegistry.h"
#include "data/DataManager.h"
#include "flow/GameManager.h"

void LevelManager::Awake() {
    Singleton<LevelManager>::Awake();
    if (!SpawnedPickUps) SpawnedPickUps = engine::GameObject::Create("-----Spawned PickUps----");
}

int LevelManager::GetCurrentEnemyLevel() const {
    if (GameManager::CurrentStateIs<GalaxyLevelState>()) {
        if (CurrentLevelData && CurrentLevelData->levelStats) return CurrentLevelData->levelStats->enemyLevel;
        return 0;
    }
    const DataManager* data = DataManager::Instance();
    return data && data->gameData ? data->gameData->InfiniteLevelIndex() : 0;
}

void LevelManager::PlayerDeadStopGalaxyLevel() {
    // A copy: removing enemies unregisters them from the list being walked.
    if (const auto* enemies = Corvane::TrackableRegistry::GetList<Corvane::Enemy>()) {
        const std::vector<Corvane::IPoolable*> listed = *enemies;
        for (Corvane::IPoolable* entry : listed) {
            if (auto* enemy = dynamic_cast<Corvane::Enemy*>(entry)) enemy->StartDestroyWithoutReward();
        }
    }
    if (SpawnedPickUps) {
        for (engine::Transform* child : SpawnedPickUps->transform().children())
            engine::Destroy(&child->gameObject());
    }
    // The galaxy level has failed: nothing is being played any more.
    CurrentLevelData.reset();
}
