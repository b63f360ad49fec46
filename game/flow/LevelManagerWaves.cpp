#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/agents/Enemy.h"
#include "corvane/waves/Wave.h"
#include "flow/LevelManager.h"
#include "ship/ObjectPoolerManager.h"

engine::GameObject* LevelManager::CreateWave(const engine::GameObject& waveTemplate, int depthIndex) {
    if (!WaveParent) WaveParent = engine::GameObject::Create("------Spawned Waves-----");
    // From the template's pool where the level has pools: a wave then makes no new objects.
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
    engine::GameObject* wave = pools ? pools->TakeCopy(waveTemplate, WaveParent->transform())
                                     : engine::Instantiate(waveTemplate, &WaveParent->transform());
    if (auto* component = wave->GetComponent<Corvane::Wave>(); component && pools)
        component->PoolTemplate = const_cast<engine::GameObject*>(&waveTemplate);
    wave->transform().SetLocalPosition({0.0f, 0.0f, SpaceBetween * static_cast<float>(depthIndex)});
    wave->SetActive(true);
    currentWave = wave;
    return wave;
}

int LevelManager::CountWaveEnemies(const std::vector<WaveCreationData>& waves) {
    int total = 0;
    for (const WaveCreationData& entry : waves) {
        if (!entry.Wave) continue;
        auto* wave = entry.Wave->GetComponent<Corvane::Wave>();
        if (!wave) continue;
        if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance()) pools->Prewarm(*entry.Wave, 1);
        wave->PreloadEnemies();
        if (wave->DoesCountInEnemySum) total += wave->Number;
    }
    return total;
}

int LevelManager::CountWaveBosses(const std::vector<WaveCreationData>& waves) {
    int total = 0;
    for (const WaveCreationData& entry : waves) {
        if (!entry.Wave) continue;
        auto* wave = entry.Wave->GetComponent<Corvane::Wave>();
        if (!wave) continue;
        if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance()) pools->Prewarm(*entry.Wave, 1);
        if (wave->IsBoss) total += wave->Number;
        wave->PreloadEnemies();
    }
    return total;
}

engine::Routine LevelManager::DestroyMinesAfterDelayRoutine(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (!WaveParent) co_return;
    for (engine::Transform* wave : WaveParent->transform().children()) {
        for (engine::Transform* child : wave->children()) {
            if (!child->gameObject().CompareTag("Mine")) continue;
            if (auto* enemy = child->gameObject().GetComponent<Corvane::Enemy>())
                enemy->StartDestroyWithoutReward();
        }
    }
}
