/*
 * Plays a galaxy level from its authored wave list. StartGalaxyLevel prepares the ship, modifiers,
 * goal, clock and totals, and must run before UpdateGalaxyWaveCreation, which creates at most one
 * wave per step once nextWaveTime is reached. For survive and defend goals the first wave also
 * starts a countdown that can win the level before the list is played out. The countdown and the
 * class's clear wait share levelEnded_, so whichever finishes first books the level.
 */
#include <engine/core/Log.h>
#include <engine/core/Time.h>

#include "corvane/agents/Player.h"
#include "corvane/waves/Wave.h"
#include "data/ShipManager.h"
#include "flow/GalaxyManager.h"
#include "flow/LevelManager.h"
#include "flow/LevelStatsCalculationManager.h"
#include "ship/AddressableManager.h"
#include "ship/BuffManager.h"
#include "ship/PlayerManager.h"

namespace {

bool EnemiesLoading() {
    const AddressableManager* addressables = AddressableManager::Instance();
    // Without the manager nothing counts as loading, so the waves are not held back.
    return addressables && addressables->EnemiesAreLoading();
}

ShipIngameData* ActiveShip() {
    ShipManager* ships = ShipManager::Instance();
    return ships ? ships->GetCurrenActiveShip() : nullptr;
}

}  // namespace

void LevelManager::StartGalaxyLevel() {
    if (!CurrentLevelData || !CurrentLevelData->levelStats) {
        engine::Log::Error("StartGalaxyLevel: no current galaxy level with statistics to play");
        return;
    }
    GalaxyLevelStats& stats = *CurrentLevelData->levelStats;
    nextWaveTime = 0.0f;
    if (ShipIngameData* ship = ActiveShip()) ship->RestoreFullHealth();
    if (stats.ActiveLevelModifiers && !stats.ActiveLevelModifiers->empty()) {
        if (LevelStatsCalculationManager* calculation = LevelStatsCalculationManager::Instance()) {
            // Stored in the level's record, where ApplyLevelModBuff reads it when the first wave
            // comes.
            stats.combinedMods = calculation->CalcBonisForLevel(*CurrentLevelData);
        } else {
            engine::Log::Error(
                "StartGalaxyLevel: LevelStatsCalculationManager missing, modifiers not applied");
        }
    }
    // For survive and defend this fixes the countdown's length from the ship's speed at this
    // moment; a later speed change alters the wave intervals but not the countdown.
    SetLevelCompletionGoal(stats.CompletionGoal);
    WaveIndex = 0;
    levelObjectSpawnTime = NoLevelObjectPending;
    // Starts true because the statement holds as long as nothing has been destroyed.
    AutopilotKills = true;
    // At game time 100 with a delay of 3 the first wave is due at 103.
    nextWaveTime = engine::Time::time() + firstGalaxyWaveDelay;
    LevelCompletionGoalReached = false;
    TotalEnemiesInStream = CountWaveEnemies(stats.Waves);
    TotalBossEnemiesInStream = CountWaveBosses(stats.Waves);
    levelClearWaiting_ = false;
    levelEnded_ = false;
    if (EventManager* events = EventManager::Instance()) events->OnUpdatePlayerInfo();
}

void LevelManager::ApplyLevelModBuff() {
    if (!CurrentLevelData || !CurrentLevelData->levelStats) return;
    const auto& mods = CurrentLevelData->levelStats->combinedMods;
    // -1 stands for no player buff; a value of 0 would still be passed on.
    if (!mods || mods->playerBuffValue == -1) return;
    if (BuffManager* buffs = BuffManager::Instance()) {
        buffs->ApplyGalaxyLevelMod(BuffType::HealthDegeneration, static_cast<float>(mods->playerBuffValue));
    } else {
        engine::Log::Error("ApplyLevelModBuff: BuffManager missing, the level's player buff is not applied");
    }
}

void LevelManager::UpdateGalaxyWaveCreation() {
    // The due time stays put while enemies load, but game time runs on. Overdue waves are then
    // created one per step until the schedule has caught up.
    if (EnemiesLoading() || !CurrentLevelData || !CurrentLevelData->levelStats) return;
    const GalaxyLevelStats& stats = *CurrentLevelData->levelStats;
    const auto& waves = stats.Waves;
    if (waves.empty() || WaveIndex >= static_cast<int>(waves.size())) return;
    const float now = engine::Time::time();
    if (now >= nextWaveTime) {
        EventManager* events = EventManager::Instance();
        if (WaveIndex == 0) {
            if (events) events->OnGalaxyLevelStarted(stats.enemyLevel);
            ApplyLevelModBuff();
            if (stats.levelType == GalaxyLevelType::Nebula && events) events->OnSpawnGalaxyNebula();
            if (currentCompletionGoal == LevelCompletionGoal::Survive ||
                currentCompletionGoal == LevelCompletionGoal::Defend) {
                StartCoroutine(SurviveCountdownRoutine());
            }
        }
        const WaveCreationData& entry = waves[static_cast<size_t>(WaveIndex)];
        // In a list of 5 the last wave has index 4; the test for WaveIndex + 2 below picks index
        // 3, the second-to-last.
        const bool last = static_cast<int>(waves.size()) == WaveIndex + 1;
        engine::GameObject* wave = nullptr;
        if (entry.Wave) {
            wave = CreateWave(*entry.Wave, WaveIndex + 1);
            engine::Log::Infof("create wave number: {}", WaveIndex);
            if (static_cast<int>(waves.size()) == WaveIndex + 2) {
                // Half the scaled interval: at time 40 with an interval of 8 and factor 0.5 the
                // object is due at 40 + 8 x 0.5 x 0.5 = 42, while the last wave follows around 44.
                levelObjectSpawnTime = now + entry.TimeForNextWave * TimeBetweenLevelsFactor * 0.5f;
            }
            if (wave && last) {
                engine::Log::Info("Last of Campagin wave started");
                if (auto* component = wave->GetComponent<Corvane::Wave>()) component->IsFinalWave = true;
                StartCoroutine(DestroyMinesAfterDelayRoutine(10.0f));
            }
        }
        // Added to the due time, not to now, so a late frame does not shift the schedule: a wave
        // due at 20 but created at 20.02 with an interval of 5 and factor 1 still puts the next at
        // 25. An entry without a wave also passes here and acts as a plain wait.
        nextWaveTime += entry.TimeForNextWave * TimeBetweenLevelsFactor;
        ++WaveIndex;
        // Without a final wave nothing would ever report the stream's end: the level ends once it is clear.
        if (last && !(wave && wave->GetComponent<Corvane::Wave>())) StartLevelClearWait();
    }
    if (now >= levelObjectSpawnTime) {
        // Put back to the idle value so the object is requested once, not on each later step.
        levelObjectSpawnTime = NoLevelObjectPending;
        EventManager* events = EventManager::Instance();
        if (events && stats.levelType == GalaxyLevelType::Station) events->OnSpawnGalaxyStation();
        if (events && stats.levelType == GalaxyLevelType::Planet) events->OnSpawnGalaxyPlanet();
    }
}

engine::Routine LevelManager::SurviveCountdownRoutine() {
    for (;;) {
        const ShipIngameData* ship = ActiveShip();
        if (!ship) {
            engine::Log::Error("survive countdown: no active ship, the countdown stops");
            co_return;
        }
        if (ship->currHP <= 0.0f || SurviveDefendDuration <= 0.0f) break;
        // Counted down in the member itself, so listeners of the event below can read the seconds
        // left. The last step may take it slightly below 0, which the test above accepts as run
        // out.
        SurviveDefendDuration -= engine::Time::deltaTime();
        if (EventManager* events = EventManager::Instance()) events->OnUpdatePlayerInfo();
        co_await engine::NextFrame{};
    }
    const PlayerManager* players = PlayerManager::Instance();
    const Corvane::Player* player = players ? players->PlayerAgent() : nullptr;
    // A hidden player wins nothing here, and levelEnded_ stays as it is.
    if (player && player->IsPlayerHidden()) co_return;
    // Ended already (the player died, or the waves were cleared first): nothing is booked twice.
    if (levelEnded_) co_return;
    // Raised before the waves are destroyed: should their end request a clear wait,
    // StartLevelClearWait refuses it, and a wait already running leaves without a second report.
    levelEnded_ = true;
    DestroyAllActiveWaves();
    if (GalaxyManager* galaxies = GalaxyManager::Instance()) {
        galaxies->GalaxyLevelCompleted(true, false, false);
    } else {
        engine::Log::Error("survive countdown: GalaxyManager missing, the won level is not reported");
    }
    LevelCompletionGoalReached = true;
    if (EventManager* events = EventManager::Instance()) events->OnUpdatePlayerInfo();
}
