#pragma once

#include <optional>
#include <vector>

#include <engine/core/Event.h>
#include <engine/core/Routine.h>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "data/InfiniteLevelData.h"
#include "flow/GalaxyLevelData.h"
#include "flow/WaveCreationData.h"
#include "foundation/EventManager.h"
#include "foundation/Singleton.h"

// The level's goal: 1 is the kill goal (met at 80 % of the stream's enemies), 3 and 4 the survive and
// defend goals.
enum class LevelCompletionGoal { None = 0, Kill = 1, Boss = 2, Survive = 3, Defend = 4 };

// Interim: the level manager as far as the balance code and the framework need it: the galaxy level
// being played, the kill and boss counters with the goal, and the parent of the spawned pick-ups. The
// level flow replaces this class in place.
class LevelManager : public Singleton<LevelManager> {
public:
    // None in the endless mode and between levels.
    std::optional<GalaxyLevelData> CurrentLevelData;

    // The level's counters, set by the level start.
    int DestroyedEnemiesinStream = 0;
    int TotalEnemiesInStream = 0;
    int DestroyedBossEnemiesinStream = 0;
    int TotalBossEnemiesInStream = 0;
    bool LevelCompletionGoalReached = false;
    LevelCompletionGoal CompletionGoal = LevelCompletionGoal::None;
    // Set when a galaxy level starts; cleared by the first kill made while the autopilot is off.
    bool AutopilotKills = false;
    // Parent of the instantiated drops, created with the manager.
    engine::Ref<engine::GameObject> SpawnedPickUps;

    LevelCompletionGoal GetCurrentLevelCompletionGoal() const { return CompletionGoal; }
    // In the galaxy level state the level's enemy level, otherwise the endless stage index.
    int GetCurrentEnemyLevel() const;
    // Clears the level's enemies (without reward) and pick-ups and ends the galaxy level.
    void PlayerDeadStopGalaxyLevel();

    void Awake() override;

    // ---- waves ----
    // The wave object most recently created; the final wave clears it when it is destroyed.
    engine::Ref<engine::GameObject> currentWave;
    // Index of the next wave of the current level.
    int WaveIndex = 0;
    // Factor of every wave delay: 10 / the new speed after every PlayerSpeedChanged.
    float WaveTimeFactor = 1.0f;
    // Remaining seconds of a survive or defend goal; waves stop spawning when it has run out.
    float SurviveDefendDuration = 0.0f;
    // The depth step between waves.
    float SpaceBetween = 1.0f;
    // Parent of the created waves; made on first use.
    engine::Ref<engine::GameObject> waveContainer;
    // An active copy of the wave template at (0, 0, SpaceBetween x index) under the wave container.
    engine::GameObject* CreateWave(const engine::GameObject& waveTemplate, int index);
    void Start() override;
    void OnDestroy() override;

private:
    void HandlePlayerSpeedChanged(engine::Object* sender, const EventManager::SpeedEventArgs& e);

public:
    // ---- endless stages ----
    // The authored wave lists of the first endless stages, by stage number; later stages draw from the
    // pool by weight. The test pool replaces both under the debug switch.
    std::vector<WaveCrateDataArray> StartLevelsInfinite;
    std::vector<WaveCreationData> InfiniteWavePool;
    std::vector<WaveCreationData> TestWavePool;
    bool DebugSpawnInfiniteTestLevel = false;
    // Seconds from the first step of an endless stage to its first wave.
    float firstInfiniteWaveDelay = 0.0f;
    // The wave list of the running endless stage.
    InfiniteLevelData CurrentInfiniteLevelData;
    // Game time the next wave is due; 0 before the stage's first step.
    float nextWaveTime = 0.0f;

    // Sets up the endless stage numbered by the game data's stage index.
    void InitInfiniteLevel();
    // The endless stage's per-frame step: the first step starts the stage, then waves come on the clock.
    void UpdateInfiniteWaveCreation();
    // Enemies alive: the children of the created waves.
    int GetTotalEnemyCount() const;
    // Counted enemies of a wave list; every wave is asked to preload its enemies.
    static int CountWaveEnemies(const std::vector<WaveCreationData>& waves);
    // Goal reached: the stage is completed and the next one follows; missed: the same stage again.
    void FinishInfiniteStage();
    // Raised when a stage has ended and the pause before the next one begins, with its delay in seconds.
    engine::Event<float> InfiniteStagePause;

private:
    void OnLastEnemyOfWaveDestroyed(engine::Object* sender, const EventArgs& e);
    void OnLastEnemyOfLastWaveDestroyed(engine::Object* sender, const EventArgs& e);
    engine::Routine WaitForLevelClearRoutine();
};
