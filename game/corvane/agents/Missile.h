#pragma once

#include <string>

#include <engine/core/Object.h>

#include "corvane/agents/Agent.h"
#include "corvane/agents/AgentRoles.h"
#include "corvane/movement/MissileMover.h"
#include "corvane/tracking/Tracker.h"
#include "corvane/weapons/DamageType.h"
#include "corvane/weapons/NormalWeapon.h"

class ShieldController;

namespace Corvane {

// The agent of a guided missile. It hits the first agent or shield of another side that it touches with
// the live stage of the weapon that launched it, reports the landing to that weapon and destroys itself.
// Shots cost it one point of health each, whatever their damage, unless it is immune to them.
class Missile : public Agent, public virtual IImmune, public virtual ICollisionDealer {
public:
    engine::Ref<MissileMover> MyMover;  // holds the tracker the missile steers by
    float Health = 0.0f;                // each hit costs 1
    float Damage = 0.0f;                // the collision damage it answers; a hit uses the weapon's stage
    bool ImmunityFromBullet = false;
    engine::Ref<NormalWeapon> parentWeapon;
    bool DestroyOnTargetLost = false;
    ShieldOwnerType FiringSide = ShieldOwnerType::Wingman;
    std::string onHitSoundName;  // empty: no sound
    DamageType damageType = DamageType::Plain;

    AgentEventHandler OnImmunityActivate;
    AgentEventHandler OnImmunityDisabled;
    AgentEventHandler OnCollide;      // never raised: landings go to the weapon
    AgentEventHandler OnMissileland;  // never raised

    // IImmune
    void SubscribeOnImmunityActivate(const AgentEventListener& l) override { l.AddTo(OnImmunityActivate); }
    void UnsubscribeOnImmunityActivate(const AgentEventListener& l) override {
        l.RemoveFrom(OnImmunityActivate);
    }
    void SubscribeOnImmunityDisabled(const AgentEventListener& l) override { l.AddTo(OnImmunityDisabled); }
    void UnsubscribeOnImmunityDisabled(const AgentEventListener& l) override {
        l.RemoveFrom(OnImmunityDisabled);
    }
    bool Immunity() const override { return ImmunityFromBullet; }
    void SetImmunity(bool immune) { ImmunityFromBullet = immune; }

    // ICollisionDealer
    void SubscribeOnCollide(const AgentEventListener& l) override { l.AddTo(OnCollide); }
    void UnsubscribeOnCollide(const AgentEventListener& l) override { l.RemoveFrom(OnCollide); }
    float CollisionDamage() const override { return Damage; }
    // The hit on an agent of another side.
    void DoCollisionDamage(Agent& target) override;
    // The hit on a shield of another side; called by the shield's contact handling.
    void DoShieldCollision(ShieldController& shield);

    ShieldOwnerType Side() const override { return FiringSide; }
    void SetSide(ShieldOwnerType side) override { FiringSide = side; }
    float CurrentHealth() const override { return Health; }
    void SetCurrentHealth(float health) override { Health = health; }

    // One point of health per hit; the damage road of other agents is not used.
    void TakeDamage(float damage, WeaponStageData& stage) override;
    bool Subscribe(const AgentEventListener& listener, AgentEvent kind) override;

    Tracker* UsedTracker() const { return tracker_.get(); }

    void Start() override;
    void Update() override;

private:
    void HandleTrackerStateChange(const GameEventArgs* args);
    void PlayHitSound() const;
    // The launching weapon's live stage, or the fresh record when the weapon is gone.
    WeaponStageData& HitStage(WeaponStageData& fresh) const;
    void ReportLanding(engine::GameObject& hitObject);

    engine::Ref<Tracker> tracker_;
};

}  // namespace Corvane
