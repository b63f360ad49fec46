#pragma once

#include <engine/core/Object.h>
#include <engine/core/Routine.h>

#include "corvane/agents/AgentRoles.h"
#include "corvane/agents/Enemy.h"
#include "corvane/tracking/TrackerDetector.h"
#include "corvane/weapons/DamageType.h"

namespace Corvane {

// An enemy that never fires: it waits for the player's ship to come within its detonation radius, counts
// down and explodes, hurting the ship (its shields first) when it is still within the explosion radius.
// A mine shot down before that is an ordinary, rewarded kill; a mine that explodes gives nothing.
class EnemyMine : public Enemy, public virtual IMine {
public:
    // Authored.
    float DetonationRadius = 0.0f;  // the countdown starts when the player comes this close
    float DetonationTime = 0.0f;    // seconds from the start of the countdown to the blast
    float ExplosionRadius = 0.0f;   // the blast reaches the player only this far
    float Damage = 0.0f;            // before the enemy-level scaling; the scaled value is kept here
    DamageType damageType = DamageType::Plain;
    bool DamagePercentage = false;  // the damage falls off linearly to 0 at the explosion radius

    AgentEventHandler OnDetonationStart;
    AgentEventHandler OnExplosionHitTarget;

    Tracker* GetTracker() const override { return tracker_.get(); }
    void SubscribeOnDetonationStart(const AgentEventListener& l) override { l.AddTo(OnDetonationStart); }
    void UnsubscribeOnDetonationStart(const AgentEventListener& l) override {
        l.RemoveFrom(OnDetonationStart);
    }
    void SubscribeOnExplosionHitTarget(const AgentEventListener& l) override {
        l.AddTo(OnExplosionHitTarget);
    }
    void UnsubscribeOnExplosionHitTarget(const AgentEventListener& l) override {
        l.RemoveFrom(OnExplosionHitTarget);
    }
    bool Subscribe(const AgentEventListener& listener, AgentEvent kind) override;
    bool IsDetonating() const { return detonating_; }

    // The countdown of t seconds and the blast; a derived mine may stage it differently.
    virtual engine::Routine Detonation(float seconds);
    // The blast on the player's ship; only inside a galaxy level.
    void DealExplosionDamage();

    void Awake() override;

protected:
    TrackerDetector* Detector() const { return tracker_.get(); }

private:
    void HandleTrackerStateChange(const GameEventArgs* args);
    void BeginDetonation();

    engine::Ref<TrackerDetector> tracker_;
    bool detonating_ = false;
};

}  // namespace Corvane
