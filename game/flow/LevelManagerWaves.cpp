/*
 * Creates wave objects from templates and prepares a wave list before it is played. The counting
 * methods walk a list, preload its enemies and return a sum; CountWaveEnemies also fills the
 * pools, so that CreateWave can later take ready copies. The waves hang under one shared
 * WaveParent, which the mine clean-up walks to find what is still in the scene.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/agents/Enemy.h"
#include "corvane/waves/Wave.h"
#include "flow/LevelManager.h"
#include "ship/ObjectPoolerManager.h"

// Returns the new wave and also records it in currentWave, replacing the one before. WaveParent is
// made on first need and shared by later waves.
engine::GameObject* LevelManager::CreateWave(const engine::GameObject& waveTemplate, int depthIndex) {
    if (!WaveParent) WaveParent = engine::GameObject::Create("------Spawned Waves-----");
    // From the template's pool where the level has pools: a wave then makes no new objects.
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
    engine::GameObject* wave = pools ? pools->TakeCopy(waveTemplate, WaveParent->transform())
                                     : engine::Instantiate(waveTemplate, &WaveParent->transform());
    // The copy remembers its template only when it came from a pool; an instantiated wave leaves
    // PoolTemplate untouched.
    if (auto* component = wave->GetComponent<Corvane::Wave>(); component && pools)
        component->PoolTemplate = const_cast<engine::GameObject*>(&waveTemplate);
    // The position is relative to WaveParent: with SpaceBetween 5, depth 1 puts the wave at z 5.
    // Activation follows, so a copy handed out inactive already has its place and template when it
    // wakes.
    wave->transform().SetLocalPosition({0.0f, 0.0f, SpaceBetween * static_cast<float>(depthIndex)});
    wave->SetActive(true);
    currentWave = wave;
    return wave;
}

namespace {

// Every wave of a list may be on the field at once (a slow wave is still flying when the next ones come),
// so each template's pool is filled with what all of them spawn: then no spawn of the list makes a copy.
void PrewarmWavePools(const std::vector<WaveCreationData>& waves) {
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
    if (!pools) return;
    std::vector<std::pair<const engine::GameObject*, int>> needed;
    // Merges repeated templates by pointer: one enemy template used by waves of 3 and 5 ends up as
    // a single entry of 8.
    auto add = [&needed](const engine::GameObject* templ, int count) {
        auto it =
            std::find_if(needed.begin(), needed.end(), [templ](const auto& n) { return n.first == templ; });
        if (it == needed.end()) {
            needed.emplace_back(templ, count);
        } else {
            it->second += count;
        }
    };
    for (const WaveCreationData& entry : waves) {
        const auto* wave = entry.Wave ? entry.Wave->GetComponent<Corvane::Wave>() : nullptr;
        if (!wave) continue;
        add(entry.Wave.get(), 1);
        // Each listed template is reserved for the wave's full Number, not a share of it: Number 5
        // with two templates asks for 5 copies of each.
        for (const engine::GameObject* templ : wave->EnemyTemplates()) add(templ, wave->Number);
    }
    for (const auto& [templ, count] : needed) pools->Prewarm(*templ, count);
}

}  // namespace

// Entries without a template or without a Wave component add nothing. A wave with
// DoesCountInEnemySum off is left out of the sum but is still preloaded and pooled.
int LevelManager::CountWaveEnemies(const std::vector<WaveCreationData>& waves) {
    int total = 0;
    for (const WaveCreationData& entry : waves) {
        if (!entry.Wave) continue;
        auto* wave = entry.Wave->GetComponent<Corvane::Wave>();
        if (!wave) continue;
        wave->PreloadEnemies();
        if (wave->DoesCountInEnemySum) total += wave->Number;
    }
    PrewarmWavePools(waves);
    return total;
}

// Adds up Number over the boss waves, not the waves themselves: boss waves of 1 and 2 give 3.
// Waves that are not boss waves are preloaded too, but no pools are filled here.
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
    // Tested after the wait, since the parent may have been created or removed in the meantime.
    if (!WaveParent) co_return;
    for (engine::Transform* wave : WaveParent->transform().children()) {
        for (engine::Transform* child : wave->children()) {
            // Looks at the direct children of each wave only; a mine nested deeper is not found.
            if (!child->gameObject().CompareTag("Mine")) continue;
            if (auto* enemy = child->gameObject().GetComponent<Corvane::Enemy>())
                enemy->StartDestroyWithoutReward();
        }
    }
}
