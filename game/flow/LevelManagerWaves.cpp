#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/agents/Enemy.h"
#include "corvane/waves/Wave.h"
#include "flow/LevelManager.h"

engine::GameObject* LevelManager::CreateWave(const engine::GameObject& waveTemplate, int depthIndex) {
    if (!WaveParent) WaveParent = engine::GameObject::Create("------Spawned Waves-----");
    engine::GameObject* wave = engine::Instantiate(waveTemplate, &WaveParent->transform());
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
