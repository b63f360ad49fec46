/*
 * Turns the tracker's range signal into a timed explosion. Awake settles on one tracker and
 * listens to its state changes; the first InRange starts the countdown coroutine, which measures
 * the distance again at its end before it deals damage. The blast is scaled by the current galaxy
 * level, reduced by distance if so authored, and handed to the player as area damage with a
 * direction.
 */
#include "corvane/agents/EnemyMine.h"

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/World.h>

#include "corvane/movement/TrackMover.h"
#include "data/BalanceValueManager.h"
#include "data/EnemyProgression.h"
#include "flow/LevelManager.h"
#include "ship/PlayerManager.h"

namespace Corvane {

void EnemyMine::Awake() {
    Enemy::Awake();
    if (auto* mover = GetComponent<TrackMover>()) {
        if (mover->Tracker()) tracker_ = mover->Tracker();
        if (!tracker_) {
            tracker_ = gameObject().AddComponent<TrackerDetector>();
            // The mover gets the same tracker, so steering and detonation follow one target and
            // one distance.
            mover->SetTracker(tracker_.get());
        }
        mover->targetOption = TargetOption::Player;
    }
    if (!tracker_) tracker_ = gameObject().AddComponent<TrackerDetector>();
    TrackerDetector* tracker = tracker_.get();
    tracker->SetTarget(TargetOption::Player);
    tracker->SetDetectRadius(DetonationRadius);
    // Subscribed last, when the target and the detonation radius are already set.
    tracker->SubscribeOnStateChange(AgentEventListener(this, &EnemyMine::HandleTrackerStateChange));
}

bool EnemyMine::Subscribe(const AgentEventListener& listener, AgentEvent kind) {
    if (kind == AgentEvent::OnDetonationStart) {
        listener.AddTo(OnDetonationStart);
        return true;
    }
    return Enemy::Subscribe(listener, kind);
}

// The cast yields null for null or foreign arguments, and those are ignored.
void EnemyMine::HandleTrackerStateChange(const GameEventArgs* args) {
    const auto* change = dynamic_cast<const TrackingStateArgs*>(args);
    if (change && change->State == TrackingState::InRange) BeginDetonation();
}

void EnemyMine::BeginDetonation() {
    // The flag is not cleared again here, so leaving and re-entering the radius neither stops nor
    // restarts the countdown.
    if (detonating_) return;
    OnDetonationStart.Raise(nullptr);
    StartCoroutine(Detonation(DetonationTime));
    detonating_ = true;
}

engine::Routine EnemyMine::Detonation(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    OnDestroyStart.Raise(nullptr);
    const TrackerDetector* tracker = tracker_.get();
    // Range is tested at the moment of the blast: a player who has flown beyond ExplosionRadius
    // during the countdown takes nothing.
    if (tracker && tracker->Distance() <= ExplosionRadius) DealExplosionDamage();
    // An exploded mine pays nothing: no drops, no experience, no counters.
    engine::Destroy(&gameObject());
}

void EnemyMine::DealExplosionDamage() {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels || !levels->CurrentLevelData) {
        engine::Log::Info("damage outside galaxylevel");
        return;
    }
    const GalaxyLevelData& galaxyLevel = *levels->CurrentLevelData;
    const int level = galaxyLevel.levelStats ? galaxyLevel.levelStats->enemyLevel : 0;

    const BalanceValueManager* balance = BalanceValueManager::Instance();
    const EnemyProgression* progression = balance ? balance->enemyProgression.get() : nullptr;
    float levelFactor = 1.0f;
    if (progression) {
        levelFactor = progression->GetDamageFactorAtLevel(level);
    } else {
        engine::Log::Warning("BalanceValueManager missing: a mine's blast is not scaled to the enemy level");
    }
    // Overwrites the authored value: 40 with factors 1.5 and 1.2 becomes 72. A second call would
    // scale the 72 again, so this must run once per mine.
    Damage = Damage * levelFactor * GetIndividualDamageFactor(level);

    const TrackerDetector* tracker = tracker_.get();
    const float distance = tracker ? tracker->Distance() : 0.0f;
    float d = Damage;
    if (DamagePercentage) {
        // A radius of 0 has no fall-off to speak of: only a hit at the very centre lands, in full.
        const float share = ExplosionRadius > 0.0f ? 1.0f - distance / ExplosionRadius : 1.0f;
        // With 72 damage and a radius of 4, a player at distance 1 has a share of 0.75 and takes
        // 54. The clamp keeps a distance beyond the radius from giving negative damage.
        d *= std::clamp(share, 0.0f, 1.0f);
    }

    WeaponStageData stage;
    stage.Damage = d;
    stage.damageType = damageType;
    const PlayerManager* players = PlayerManager::Instance();
    Agent* player = players ? players->PlayerComponent.get() : nullptr;
    if (!player) {
        engine::Log::Warning("mine blast: PlayerManager has no player to hit");
        return;
    }
    // The shields face outwards from the ship: the one turned towards the mine takes the blast.
    const engine::Vector2 towardsMine = tracker ? tracker->Direction() * -1.0f : engine::Vector2::zero;
    player->TakeAreaDamage(stage, towardsMine);
    // Raised only after the player has been hit; the early returns above leave listeners
    // uninformed.
    OnExplosionHitTarget.Raise(nullptr);
}

}  // namespace Corvane
