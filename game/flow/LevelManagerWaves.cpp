#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "flow/LevelManager.h"

engine::GameObject* LevelManager::CreateWave(const engine::GameObject& waveTemplate, int index) {
    if (!waveContainer) waveContainer = engine::GameObject::Create("Waves");
    engine::GameObject* wave = engine::Instantiate(waveTemplate, &waveContainer->transform());
    wave->transform().SetLocalPosition({0.0f, 0.0f, SpaceBetween * static_cast<float>(index)});
    wave->SetActive(true);
    currentWave = wave;
    return wave;
}

void LevelManager::Start() {
    if (EventManager* events = EventManager::Instance()) {
        events->PlayerSpeedChanged.Subscribe(this, &LevelManager::HandlePlayerSpeedChanged);
        events->LastEnemeyOfWaveDestroyed.Subscribe(this, &LevelManager::OnLastEnemyOfWaveDestroyed);
        events->LastEnemeyOfLastWaveDestroyed.Subscribe(this, &LevelManager::OnLastEnemyOfLastWaveDestroyed);
    }
}

void LevelManager::OnDestroy() {
    if (EventManager::IsInitialized()) {
        EventManager::Instance()->PlayerSpeedChanged.Unsubscribe(this,
                                                                 &LevelManager::HandlePlayerSpeedChanged);
        EventManager::Instance()->LastEnemeyOfWaveDestroyed.Unsubscribe(
            this, &LevelManager::OnLastEnemyOfWaveDestroyed);
        EventManager::Instance()->LastEnemeyOfLastWaveDestroyed.Unsubscribe(
            this, &LevelManager::OnLastEnemyOfLastWaveDestroyed);
    }
    Singleton<LevelManager>::OnDestroy();
}

void LevelManager::HandlePlayerSpeedChanged(engine::Object*, const EventManager::SpeedEventArgs& e) {
    // A ship without speed would stretch the waits without end; the last usable factor stays.
    if (e.Speed <= 0.0f) {
        engine::Log::Warningf("wave time factor unchanged: player speed {} is not positive", e.Speed);
        return;
    }
    WaveTimeFactor = 10.0f / e.Speed;
}
