/*
 * Keeps the level's goal and counters, clears the field between runs and books the end of a level.
 * Events drive it: a cleared field pulls the next wave forward, and the end of the last wave
 * starts a routine that waits until no enemy is left under WaveParent. Depending on the current
 * state, that routine reports to the galaxy manager or finishes the endless stage. The flags
 * levelClearWaiting_ and levelEnded_ keep one level from being booked twice, and ResetLevel lowers
 * both for the next run.
 */
#include "flow/LevelManager.h"

#include <memory>
#include <vector>

#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/agents/Enemy.h"
#include "corvane/waves/Wave.h"
#include "data/DataManager.h"
#include "data/ShipManager.h"
#include "flow/GalaxyManager.h"
#include "flow/GameManager.h"
#include "flow/GameStates.h"

void LevelManager::Awake() {
    Singleton<LevelManager>::Awake();
    // A second level manager stops here: it creates no parents and takes no events, which would
    // otherwise be handled twice.
    if (Instance() != this) return;
    if (!PickUpParent) PickUpParent = engine::GameObject::Create("-----Spawned PickUps----");
    if (!WaveParent) WaveParent = engine::GameObject::Create("------Spawned Waves-----");
    if (EventManager* events = EventManager::Instance()) {
        events->PlayerSpeedChanged.Subscribe(this, &LevelManager::HandlePlayerSpeedChanged);
        events->LastEnemeyOfWaveDestroyed.Subscribe(this, &LevelManager::OnLastEnemyOfWaveDestroyed);
        events->LastEnemeyOfLastWaveDestroyed.Subscribe(this, &LevelManager::OnLastEnemyOfLastWaveDestroyed);
        // Remembered so that OnDestroy removes handlers only from an instance that added them.
        subscribed_ = true;
    } else {
        engine::Log::Error("LevelManager: EventManager missing, levels will never end");
    }
    TimeBetweenLevelsFactor = 1.0f;
}

void LevelManager::OnDestroy() {
    if (subscribed_ && EventManager::IsInitialized()) {
        EventManager* events = EventManager::Instance();
        events->PlayerSpeedChanged.Unsubscribe(this, &LevelManager::HandlePlayerSpeedChanged);
        events->LastEnemeyOfWaveDestroyed.Unsubscribe(this, &LevelManager::OnLastEnemyOfWaveDestroyed);
        events->LastEnemeyOfLastWaveDestroyed.Unsubscribe(this,
                                                          &LevelManager::OnLastEnemyOfLastWaveDestroyed);
    }
    Singleton<LevelManager>::OnDestroy();
}

void LevelManager::HandlePlayerSpeedChanged(engine::Object*, const EventManager::SpeedEventArgs& e) {
    // A ship without speed would stretch the waits without end; the last usable factor stays.
    if (e.Speed <= 0.0f) {
        engine::Log::Warningf("wave time factor unchanged: player speed {} is not positive", e.Speed);
        return;
    }
    // A faster ship gets its waves sooner: speed 10 gives factor 1, speed 20 gives 0.5, so an
    // interval of 6 s shrinks to 3 s.
    TimeBetweenLevelsFactor = WaveTimingNumerator / e.Speed;
}

void LevelManager::SetLevelCompletionGoal(LevelCompletionGoal goal) {
    currentCompletionGoal = goal;
    if (goal != LevelCompletionGoal::Survive && goal != LevelCompletionGoal::Defend) return;
    ShipManager* ships = ShipManager::Instance();
    const ShipIngameData* ship = ships ? ships->GetCurrenActiveShip() : nullptr;
    if (ship && ship->speed > 0.0f) {
        // Speed 20 gives 600 / 20 = 30 s. Only the length is stored here; in a galaxy level the
        // countdown itself starts with the first wave.
        SurviveDefendDuration = SurviveNumerator / ship->speed;
        return;
    }
    // A countdown divided by no speed would never end; the ship is taken to fly at the reference speed.
    engine::Log::Errorf("survive countdown: active ship {} has no usable speed, counting {} s",
                        ship ? "record" : "missing", SurviveNumerator / WaveTimingNumerator);
    SurviveDefendDuration = SurviveNumerator / WaveTimingNumerator;
}

// 0 is returned in either mode when the data behind the level is missing.
int LevelManager::GetCurrentEnemyLevel() const {
    if (GameManager::CurrentStateIs<GalaxyLevelState>()) {
        if (CurrentLevelData && CurrentLevelData->levelStats) return CurrentLevelData->levelStats->enemyLevel;
        return 0;
    }
    const DataManager* data = DataManager::Instance();
    return data && data->gameData ? data->gameData->InfiniteLevelIndex() : 0;
}

int LevelManager::GetTotalEnemyCount() const {
    if (!WaveParent) return 0;
    int count = 0;
    for (const engine::Transform* wave : WaveParent->transform().children()) {
        // Every child of a wave counts, whatever its components. Waves with 4, 0 and 2 children
        // give 6; an empty wave object does not keep a level open.
        count += static_cast<int>(wave->childCount());
    }
    return count;
}

void LevelManager::ResetLevel() {
    ClearLevel();
    ResetEnemyInLevelCount();
    StopAllCoroutines();
    // StopAllCoroutines also ends a clear wait before it can lower its own flag. Left raised, the
    // flag would make StartLevelClearWait refuse every later request.
    levelClearWaiting_ = false;
    levelEnded_ = false;
}

void LevelManager::ClearLevel() {
    DestroyAllActiveWaves();
    ClearAllEnemiesWithoutReward();
    DestroyAllPickups();
}

void LevelManager::DestroyAllActiveWaves() {
    if (!WaveParent) return;
    for (engine::Transform* child : WaveParent->transform().children()) {
        // An object with a Wave component is taken down through its own method; anything else
        // under the parent is destroyed directly.
        if (auto* wave = child->gameObject().GetComponent<Corvane::Wave>()) {
            wave->DestroyWave();
        } else {
            engine::Destroy(&child->gameObject());
        }
    }
}

void LevelManager::ClearAllEnemiesWithoutReward() {
    if (!WaveParent) return;
    for (engine::Transform* wave : WaveParent->transform().children()) {
        for (engine::Transform* child : wave->children()) {
            if (auto* enemy = child->gameObject().GetComponent<Corvane::Enemy>())
                enemy->StartDestroyWithoutReward();
        }
    }
}

void LevelManager::DestroyAllPickups() {
    if (!PickUpParent) return;
    for (engine::Transform* child : PickUpParent->transform().children())
        engine::Destroy(&child->gameObject());
}

void LevelManager::ResetEnemyInLevelCount() {
    LevelCompletionGoalReached = false;
    TotalEnemiesInStream = 0;
    DestroyedBossEnemiesinStream = 0;
    DestroyedEnemiesinStream = 0;
    // The boss total goes too: left standing, a galaxy level's bosses would count in the endless stages that
    // follow, where nothing sets it again.
    TotalBossEnemiesInStream = 0;
    // Sent last, so listeners read the counters already at 0.
    if (EventManager* events = EventManager::Instance()) events->OnUpdatePlayerInfo();
}

void LevelManager::PlayerDeadStopGalaxyLevel() {
    ClearLevel();
    // The level is lost: a countdown or a clear wait still running reports nothing more.
    levelEnded_ = true;
    if (GalaxyManager* galaxies = GalaxyManager::Instance()) {
        // The first argument is the goal result. The second is true for this death report, while
        // the clear wait and the countdown pass false there.
        galaxies->GalaxyLevelCompleted(false, true, false);
    } else {
        engine::Log::Error(
            "PlayerDeadStopGalaxyLevel: GalaxyManager missing, the lost level is not reported");
    }
}

void LevelManager::ResetInfiniteStage() {
    // The index goes back to 1 before the pause begins, so the stage set up after the 4 s is the
    // first one.
    if (DataManager* data = DataManager::Instance(); data && data->gameData)
        data->gameData->SetInfiniteLevelIndex(1);
    ResetLevel();
    if (GameManager* game = GameManager::Instance())
        game->Gamestate().ChangeState(std::make_unique<InfinitePausedState>(4.0f));
    if (EventManager* events = EventManager::Instance()) events->OnSwitchBackToInfiniteLevel();
}

void LevelManager::OnLastEnemyOfWaveDestroyed(engine::Object*, const EventArgs&) {
    // A due time of 0 means the endless stage has not taken its first step, and it must stay 0
    // until then. Otherwise the wait is cut short: a wave due at 50 s becomes due at 42 s if the
    // field is empty at 42 s.
    if (GetTotalEnemyCount() == 0 && nextWaveTime > 0.0f) {
        nextWaveTime = engine::Time::time();
        engine::Log::Info("all enemies of current wave destroyed, set time to next wave to 0");
    }
}

void LevelManager::OnLastEnemyOfLastWaveDestroyed(engine::Object*, const EventArgs&) {
    StartLevelClearWait();
}

void LevelManager::StartLevelClearWait() {
    // Requests come from the last wave's event and from a galaxy list whose final entry yields no
    // Wave component, and the countdown or the player's death may have ended the level already.
    if (levelClearWaiting_ || levelEnded_) {
        engine::Log::Warning("level end requested again: the level's end is already awaited or booked");
        return;
    }
    levelClearWaiting_ = true;
    StartCoroutine(WaitForLevelClearRoutine());
}

// Enemies can outlive the event that started the wait, so the count is polled once per frame; an
// empty field passes without any wait.
engine::Routine LevelManager::WaitForLevelClearRoutine() {
    while (GetTotalEnemyCount() > 0) co_await engine::NextFrame{};
    levelClearWaiting_ = false;
    // The countdown or the player's death may have booked the level during the wait.
    if (levelEnded_) co_return;
    if (GameManager::CurrentStateIs<GalaxyLevelState>()) {
        levelEnded_ = true;
        if (GalaxyManager* galaxies = GalaxyManager::Instance()) {
            galaxies->GalaxyLevelCompleted(LevelCompletionGoalReached, false, false);
        } else {
            engine::Log::Error(
                "WaitForLevelClearRoutine: GalaxyManager missing, the level end is not reported");
        }
        co_return;
    }
    if (GameManager::CurrentStateIs<InfiniteLevelState>()) {
        // Raised before the stage is finished: if that leads to a new set-up, which lowers the
        // flag, raising it afterwards would mark the new stage as ended.
        levelEnded_ = true;
        FinishInfiniteStage();
    }
}

// The outcome rests on LevelCompletionGoalReached alone. With stage 7 won, the completed event
// carries 7, the index becomes 8 and a 6 s pause follows; with it missed, the index stays 7 and
// the pause lasts 3 s.
void LevelManager::FinishInfiniteStage() {
    EventManager* events = EventManager::Instance();
    DataManager* data = DataManager::Instance();
    GameManager* game = GameManager::Instance();
    if (LevelCompletionGoalReached) {
        const int stage = data && data->gameData ? data->gameData->InfiniteLevelIndex() : 0;
        if (events) events->OnInfiniteStageCompleted(stage);
        if (data && data->gameData) data->gameData->SetInfiniteLevelIndex(stage + 1);
        // Follows the index change, so listeners that read the index find the new stage.
        if (events) events->OnUpdateInfiniteLevel();
        if (game) game->Gamestate().ChangeState(std::make_unique<InfinitePausedState>(6.0f));
    } else {
        // The stage number stays: the same stage is played again.
        if (events) events->OnInfiniteLevelFailed();
        if (game) game->Gamestate().ChangeState(std::make_unique<InfinitePausedState>(3.0f));
    }
}
