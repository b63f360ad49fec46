#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>

#include "corvane/waves/Wave.h"
#include "data/DataManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"

void LevelManager::InitInfiniteLevel() {
    const DataManager* data = DataManager::Instance();
    const int stage = data && data->gameData ? data->gameData->InfiniteLevelIndex() : 0;
    CurrentInfiniteLevelData = InfiniteLevelData(stage);
    TotalEnemiesInStream = CountWaveEnemies(CurrentInfiniteLevelData.EnemyWaves);
    WaveIndex = 0;
    LevelCompletionGoalReached = false;
    nextWaveTime = 0.0f;
    CompletionGoal = LevelCompletionGoal::Kill;
    if (EventManager* events = EventManager::Instance()) events->OnUpdatePlayerInfo();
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

int LevelManager::GetTotalEnemyCount() const {
    if (!waveContainer) return 0;
    int count = 0;
    for (const engine::Transform* wave : waveContainer->transform().children()) {
        count += static_cast<int>(wave->children().size());
    }
    return count;
}

void LevelManager::UpdateInfiniteWaveCreation() {
    const float now = engine::Time::time();
    const DataManager* data = DataManager::Instance();
    const int stage = data && data->gameData ? data->gameData->InfiniteLevelIndex() : 0;
    if (nextWaveTime == 0.0f) {
        nextWaveTime = now + firstInfiniteWaveDelay;
        if (EventManager* events = EventManager::Instance()) events->OnInfiniteStageStarted(stage);
    }
    const auto& waves = CurrentInfiniteLevelData.EnemyWaves;
    if (waves.empty() || WaveIndex >= static_cast<int>(waves.size()) || now < nextWaveTime) return;
    const WaveCreationData& entry = waves[static_cast<size_t>(WaveIndex)];
    if (entry.Wave) {
        // Every endless wave sits at depth 1.
        engine::GameObject* wave = CreateWave(*entry.Wave, 1);
        engine::Log::Infof("create wave number: {}", WaveIndex);
        if (wave && static_cast<int>(waves.size()) == WaveIndex + 1) {
            if (auto* component = wave->GetComponent<Corvane::Wave>()) component->IsFinalWave = true;
            engine::Log::Info("Last Infinite wave started");
        }
    }
    // A due time adds to the previous due time, not to now.
    nextWaveTime += entry.TimeForNextWave * WaveTimeFactor;
    ++WaveIndex;
}

void LevelManager::OnLastEnemyOfWaveDestroyed(engine::Object*, const EventArgs&) {
    if (GetTotalEnemyCount() == 0 && nextWaveTime > 0.0f) {
        nextWaveTime = engine::Time::time();
        engine::Log::Info("all enemies of current wave destroyed, set time to next wave to 0");
    }
}

void LevelManager::OnLastEnemyOfLastWaveDestroyed(engine::Object*, const EventArgs&) {
    StartCoroutine(WaitForLevelClearRoutine());
}

engine::Routine LevelManager::WaitForLevelClearRoutine() {
    while (GetTotalEnemyCount() > 0) co_await engine::NextFrame{};
    if (GameManager::CurrentStateIs<InfiniteLevelState>()) FinishInfiniteStage();
}

void LevelManager::FinishInfiniteStage() {
    EventManager* events = EventManager::Instance();
    DataManager* data = DataManager::Instance();
    if (LevelCompletionGoalReached) {
        const int stage = data && data->gameData ? data->gameData->InfiniteLevelIndex() : 0;
        if (events) events->OnInfiniteStageCompleted(stage);
        if (data && data->gameData) data->gameData->SetInfiniteLevelIndex(stage + 1);
        if (events) events->OnUpdateInfiniteLevel();
        InfiniteStagePause.Raise(6.0f);
    } else {
        // The stage number stays: the same stage is played again.
        if (events) events->OnInfiniteLevelFailed();
        InfiniteStagePause.Raise(3.0f);
    }
}
