/*
 * Carries a guided missile from launch to its end. Start wires up the tracker, Update removes the
 * missile once it leaves the destroy region, and the two collision methods deal the hit. A hit
 * runs in a fixed order: sound, damage from the launching weapon's stage, report to that weapon,
 * then destruction. Being shot down or losing the target also ends in StartDestroy, but without a
 * landing report.
 */
#include "corvane/agents/Missile.h"

#include <engine/audio/AudioManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

#include "corvane/movement/MissileMover.h"
#include "corvane/tracking/Tracker.h"
#include "corvane/weapons/NormalWeapon.h"
#include "items/OnHitCalculationManager.h"
#include "ship/PlayerManager.h"
#include "ship/ShieldController.h"

namespace Corvane {

void Missile::Start() {
    Agent::Start();
    // The health set at launch becomes the maximum, so it must be assigned before Start runs.
    SetMaxHealth(CurrentHealth());
    // Announces the initial state, so listeners need not ask for it. SetImmunity changes the flag
    // without raising either event.
    if (ImmunityFromBullet) {
        OnImmunityActivate.Raise(nullptr);
    } else {
        OnImmunityDisabled.Raise(nullptr);
    }

    // A template prepared by its weapon always has a mover; one built by hand may lack it.
    if (!MyMover) MyMover = GetComponent<MissileMover>();
    if (MissileMover* mover = MyMover.get()) tracker_ = mover->EnsureTracker();
    if (DestroyOnTargetLost && tracker_) {
        tracker_->SubscribeOnStateChange(AgentEventListener(this, &Missile::HandleTrackerStateChange));
    }
}

void Missile::HandleTrackerStateChange(const GameEventArgs* args) {
    const auto* change = dynamic_cast<const TrackingStateArgs*>(args);
    // Searching means the tracker no longer holds a target. This is reached only when
    // DestroyOnTargetLost was set by the time of Start.
    if (change && change->State == TrackingState::Searching) StartDestroy();
}

void Missile::Update() {
    // Outside the destroy region the missile is removed without a word.
    const PlayerManager* players = PlayerManager::Instance();
    if (!players) return;
    if (!players->DestroyRegionRect.Contains(transform().position())) StartDestroyWithoutEvents();
}

void Missile::TakeDamage(float /*damage*/, WeaponStageData& /*stage*/) {
    if (ImmunityFromBullet) return;
    // A health of 3 lasts three hits, and so does 2.5, which goes 1.5, 0.5, -0.5.
    SetCurrentHealth(CurrentHealth() - 1.0f);
    if (CurrentHealth() <= 0.0f) StartDestroy();
}

bool Missile::Subscribe(const AgentEventListener& listener, AgentEvent kind) {
    switch (kind) {
        case AgentEvent::OnCollide:
            listener.AddTo(OnCollide);
            return true;
        case AgentEvent::OnImmunityActivate:
            listener.AddTo(OnImmunityActivate);
            return true;
        case AgentEvent::OnImmunityDisabled:
            listener.AddTo(OnImmunityDisabled);
            return true;
        default:
            return Agent::Subscribe(listener, kind);
    }
}

void Missile::PlayHitSound() const {
    if (!onHitSoundName.empty()) engine::AudioManager::PlaySound(onHitSoundName, 1.0f);
}

// The result may refer to the caller's own record, so that record must outlive its use. Otherwise
// it is the weapon's stage itself, not a copy, and changes made by the receiver show in the
// weapon.
WeaponStageData& Missile::HitStage(WeaponStageData& fresh) const {
    // Read at the moment of the hit, so a weapon upgraded in flight hits with its new stage.
    if (NormalWeapon* weapon = parentWeapon.get()) {
        if (WeaponStageData* live = weapon->CurrentStage()) return *live;
    }
    return fresh;
}

void Missile::ReportLanding(engine::GameObject& hitObject) {
    // The weapon may have been destroyed while the missile flew (its enemy died): nobody to tell.
    NormalWeapon* weapon = parentWeapon.get();
    if (!weapon) return;
    const ShotLandArgs args(transform().eulerAngles().z, transform().position(), &hitObject);
    weapon->RiseOnMissileLand(args);
}

void Missile::DoCollisionDamage(Agent& target) {
    // Contact with the missile's own side has no effect, and the missile flies on.
    if (target.Side() == Side()) return;
    WeaponStageData fresh;
    PlayHitSound();
    WeaponStageData& stage = HitStage(fresh);
    target.TakeDamage(stage.Damage, stage);
    // On-hit effects are applied for the wingman and the player only; a missile of another side
    // deals just its damage.
    if (FiringSide == ShieldOwnerType::Wingman) {
        OnHitCalculationManager::ApplyOnHitEffectsofWeaponWingman(stage);
    } else if (FiringSide == ShieldOwnerType::Player) {
        OnHitCalculationManager::ApplyOnHitEffectsofWeaponPlayer(stage);
    }
    // Reported before StartDestroy, while the missile's angle and position still describe the
    // impact.
    ReportLanding(target.gameObject());
    StartDestroy();
}

// Follows the same order as the agent hit, but applies no on-hit effects and passes a zero
// direction.
void Missile::DoShieldCollision(ShieldController& shield) {
    if (shield.Side() == Side()) return;
    WeaponStageData fresh;
    PlayHitSound();
    WeaponStageData& stage = HitStage(fresh);
    shield.TakeShieldDamage(stage, nullptr, engine::Vector2::zero);
    ReportLanding(shield.gameObject());
    StartDestroy();
}

}  // namespace Corvane
