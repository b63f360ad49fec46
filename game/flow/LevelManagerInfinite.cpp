/*
 * Sets up an endless stage and then releases its waves one at a time. InitInfiniteLevel builds the
 * stage's data from the saved stage index and resets the counters. A call of
 * UpdateInfiniteWaveCreation creates at most one wave, from the entry at WaveIndex, once
 * nextWaveTime has been reached. The init has to come first, because the update relies on the list
 * and on the zero it leaves in nextWaveTime.
 */
#include <engine/core/Log.h>
#include <engine/core/Time.h>

#include "corvane/waves/Wave.h"
#include "data/DataManager.h"
#include "flow/LevelManager.h"
#include "ship/AddressableManager.h"

namespace {

int CurrentInfiniteStage() {
    const DataManager* data = DataManager::Instance();
    return data && data->gameData ? data->gameData->InfiniteLevelIndex() : 0;
}

bool EnemiesLoading() {
    const AddressableManager* addressables = AddressableManager::Instance();
    return addressables && addressables->EnemiesAreLoading();
}

}  // namespace

void LevelManager::InitInfiniteLevel() {
    CurrentInfiniteLevelData = InfiniteLevelData(CurrentInfiniteStage());
    // Does more than count: it also preloads the enemies of the waves and fills the object pools.
    TotalEnemiesInStream = CountWaveEnemies(CurrentInfiniteLevelData.EnemyWaves);
    WaveIndex = 0;
    LevelCompletionGoalReached = false;
    nextWaveTime = 0.0f;
    levelObjectSpawnTime = NoLevelObjectPending;
    // Set directly: the endless goal has no countdown.
    currentCompletionGoal = LevelCompletionGoal::DestroyEnemies;
    levelClearWaiting_ = false;
    levelEnded_ = false;
    if (EventManager* events = EventManager::Instance()) events->OnUpdatePlayerInfo();
}

void LevelManager::UpdateInfiniteWaveCreation() {
    if (EnemiesLoading()) return;
    const float now = engine::Time::time();
    // Zero means the stage clock has not started. As the loading check comes first, the first
    // delay runs from the end of loading, not from the init.
    if (nextWaveTime == 0.0f) {
        nextWaveTime = now + firstInfiniteWaveDelay;
        if (EventManager* events = EventManager::Instance())
            events->OnInfiniteStageStarted(CurrentInfiniteStage());
    }
    const auto& waves = CurrentInfiniteLevelData.EnemyWaves;
    // If a wave due at 10 s appears at 10.3 s, with TimeForNextWave 4 and factor 0.5, the next is
    // due at 12 s.
    if (waves.empty() || WaveIndex >= static_cast<int>(waves.size()) || now < nextWaveTime) return;
    const WaveCreationData& entry = waves[static_cast<size_t>(WaveIndex)];
    // Taken before WaveIndex moves on: in a list of three it is true at index 2.
    const bool last = static_cast<int>(waves.size()) == WaveIndex + 1;
    engine::GameObject* wave = nullptr;
    if (entry.Wave) {
        // Every endless wave sits at depth 1.
        wave = CreateWave(*entry.Wave, 1);
        engine::Log::Infof("create wave number: {}", WaveIndex);
        if (wave && last) {
            if (auto* component = wave->GetComponent<Corvane::Wave>()) component->IsFinalWave = true;
            engine::Log::Info("Last Infinite wave started");
        }
    }
    // A due time adds to the previous due time, not to now.
    nextWaveTime += entry.TimeForNextWave * TimeBetweenLevelsFactor;
    ++WaveIndex;
    // Without a final wave nothing would ever report the stream's end: the stage ends once it is clear.
    if (last && !(wave && wave->GetComponent<Corvane::Wave>())) StartLevelClearWait();
}
