#pragma once

#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Routine.h>

#include "data/InfiniteLevelData.h"
#include "flow/GalaxyLevelData.h"
#include "flow/LevelCompletionGoal.h"
#include "flow/WaveCreationData.h"
#include "foundation/EventManager.h"
#include "foundation/Singleton.h"

// The run-time of a level. While a playing state is current it is stepped once per frame and creates the
// level's waves on a clock (due times add up, each interval scaled by TimeBetweenLevelsFactor = 10 / the
// ship's speed); it counts the enemies and bosses of the stream, holds the goal in force, runs the
// survive/defend countdown, and ends the level when the last enemy of the last wave is gone: an endless
// stage advances or is repeated, a galaxy level is reported won or lost.
class LevelManager : public Singleton<LevelManager> {
public:
    static constexpr int BASE_NUMWAVES_PER_INFINITE_LEVEL = 4;
    static constexpr int NUM_WAVES_INCREASE_PER_X_LEVELS = 10;
    // Wave intervals are authored for a ship of speed 10; the countdown is 600 / speed seconds.
    static constexpr float WaveTimingNumerator = 10.0f;
    static constexpr float SurviveNumerator = 600.0f;
    // levelObjectSpawnTime when no station or planet is pending.
    static constexpr float NoLevelObjectPending = 999999.0f;

    // ---- authored ----
    float firstGalaxyWaveDelay = 0.0f;
    float firstInfiniteWaveDelay = 0.0f;
    // Depth spacing of wave objects.
    float SpaceBetween = 2.0f;
    // The authored wave lists of the first endless stages, by stage number; later stages draw from the
    // pool by weight. The test pool replaces both under the debug switch.
    std::vector<WaveCrateDataArray> StartLevelsInfinite;
    std::vector<WaveCreationData> InfiniteWavePool;
    std::vector<WaveCreationData> TestWavePool;
    bool DebugSpawnInfiniteTestLevel = false;

    // ---- run-time ----
    // The galaxy level being played, rewarded or raided: the record inside the galaxy's level dictionary
    // (so that what the run writes reaches the save), none in the endless mode.
    GalaxyLevelData* CurrentLevelData = nullptr;
    // The wave list of the running endless stage.
    InfiniteLevelData CurrentInfiniteLevelData;
    // Index of the next wave to create in the current list.
    int WaveIndex = 0;
    // Game time the next wave is due; in the endless mode 0 until the stage's first step.
    float nextWaveTime = 0.0f;
    // Game time the galaxy level's station or planet is spawned.
    float levelObjectSpawnTime = NoLevelObjectPending;
    LevelCompletionGoal currentCompletionGoal = LevelCompletionGoal::None;
    bool LevelCompletionGoalReached = false;
    int TotalEnemiesInStream = 0;
    int DestroyedEnemiesinStream = 0;
    int TotalBossEnemiesInStream = 0;
    int DestroyedBossEnemiesinStream = 0;
    // Remaining seconds of a survive or defend countdown; waves stop spawning when it has run out.
    float SurviveDefendDuration = 0.0f;
    // Scale of every wave interval (and of the waves' own spawn intervals).
    float TimeBetweenLevelsFactor = 1.0f;
    // Every enemy of this galaxy level so far was destroyed while the autopilot flew the ship.
    bool AutopilotKills = false;
    // The wave object created last; the final wave clears it when it is destroyed.
    engine::Ref<engine::GameObject> currentWave;
    // Parent of all created waves; their children are the enemies alive.
    engine::Ref<engine::GameObject> WaveParent;
    // Parent of all spawned pick-ups.
    engine::Ref<engine::GameObject> PickUpParent;

    void Awake() override;
    void OnDestroy() override;

    // ---- level set-up and steps ----
    // Sets up CurrentLevelData for play: health restored, modifiers summed, goal and first wave time set,
    // the enemies counted (and preloaded).
    void StartGalaxyLevel();
    // Sets up the endless stage numbered by the game data's stage index.
    void InitInfiniteLevel();
    // The galaxy level's per-frame step: the first wave starts the level, then waves come on the clock,
    // and the station or planet half an interval after the second-to-last wave.
    void UpdateGalaxyWaveCreation();
    // The endless stage's per-frame step: the first step starts the stage, then waves come on the clock.
    void UpdateInfiniteWaveCreation();
    // An active copy of the wave template at (0, 0, SpaceBetween x depth index) under WaveParent.
    engine::GameObject* CreateWave(const engine::GameObject& waveTemplate, int depthIndex);

    // ---- goal and counters ----
    // Stores the goal; survive and defend also start the countdown at 600 / the active ship's speed.
    void SetLevelCompletionGoal(LevelCompletionGoal goal);
    LevelCompletionGoal GetCurrentLevelCompletionGoal() const { return currentCompletionGoal; }
    // In the galaxy level state the level's enemy level, otherwise the endless stage index.
    int GetCurrentEnemyLevel() const;
    // Enemies alive: the children of the created waves.
    int GetTotalEnemyCount() const;
    // Counted enemies of a wave list; every wave is asked to preload its enemies.
    static int CountWaveEnemies(const std::vector<WaveCreationData>& waves);
    // Bosses of a wave list; every wave is asked to preload its enemies.
    static int CountWaveBosses(const std::vector<WaveCreationData>& waves);
    void SetCurrentLevelData(GalaxyLevelData* level) { CurrentLevelData = level; }

    // ---- clearing and ending ----
    // Clears the level, resets the counters and stops every routine of the level manager.
    void ResetLevel();
    // The goal reached flag and the counters back to 0.
    void ResetEnemyInLevelCount();
    // The player's ship was destroyed in a galaxy level: the level is cleared and reported lost.
    void PlayerDeadStopGalaxyLevel();
    // A control's action: back to endless stage 1 after a pause.
    void ResetInfiniteStage();
    // Goal reached: the stage is completed and the next one follows; missed: the same stage again.
    void FinishInfiniteStage();
    // Destroys every wave (the framework's own destroy).
    void DestroyAllActiveWaves();
    // Levels with a galaxy level buff: the buff manager applies it.
    void ApplyLevelModBuff();

private:
    void ClearLevel();
    void ClearAllEnemiesWithoutReward();
    void DestroyAllPickups();
    // Waits until no enemy is alive, then ends the level; a second request while one waits or after the
    // level has ended does nothing.
    void StartLevelClearWait();
    engine::Routine WaitForLevelClearRoutine();
    engine::Routine SurviveCountdownRoutine();
    engine::Routine DestroyMinesAfterDelayRoutine(float seconds);

    void HandlePlayerSpeedChanged(engine::Object* sender, const EventManager::SpeedEventArgs& e);
    void OnLastEnemyOfWaveDestroyed(engine::Object* sender, const EventArgs& e);
    void OnLastEnemyOfLastWaveDestroyed(engine::Object* sender, const EventArgs& e);

    // A clear wait is running, and the running level has been reported ended; both cleared when a level is
    // set up or reset, so that one level is booked once.
    bool levelClearWaiting_ = false;
    bool levelEnded_ = false;
    bool subscribed_ = false;
};
