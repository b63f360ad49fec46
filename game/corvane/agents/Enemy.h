#pragma once

#include <functional>
#include <string>
#include <vector>

#include <engine/animation/AnimationCurve.h>
#include <engine/core/Object.h>
#include <engine/core/Rect.h>

#include "corvane/agents/Agent.h"
#include "corvane/agents/AgentRoles.h"
#include "corvane/agents/Drop.h"
#include "corvane/agents/EnemyType.h"

#include "ship/TargetIconControl.h"

namespace Corvane {

// The agent of every enemy ship, asteroid and mine. It is immune until it has come into the visible
// play area, removes itself silently when it leaves the destroy region, deals collision damage on
// contact, and when destroyed by damage it pays out in a fixed order: drops, experience, the level's
// counters, the explosion sound, the collection event. Every enabled enemy is listed in the
// TrackableRegistry, where the target trackers find it.
class Enemy : public Agent, public virtual IEnemyAgent {
public:
    // Exclusive upper bound of the gold pick-ups one "Gold" entry yields (0 to 6).
    static constexpr int GoldDropCountLimit = 7;
    // How far outside the camera region an enemy already counts as inside.
    static constexpr float PlayfieldMargin = 0.2f;

    // Authored.
    EnemyType enemyType = EnemyType::None;
    std::string iconSprite;
    bool IsBoss = false;
    bool DoesCountAsKilledEnemy = false;
    engine::Ref<TargetIconControl> targetIconControl;  // may be empty
    float Health = 5.0f;                               // the current health
    engine::AnimationCurve DamageLevelCurve;           // damage factor by relative enemy level
    float collisionDamage = 0.0f;
    int XPGiven = 0;
    float dropRadius = 0.0f;
    std::vector<Corvane::Drop> drops;
    EnemyDamageData damageData;
    float aimDirectionAngle = 0.0f;  // degrees, written by the curve mover

    // Run-time state.
    float ShieldMultiplicator = 1.0f;
    engine::Ref<engine::Component> fireControl;  // the enemy's IFireControl component; may be missing
    // The template of the pool the enemy was taken from (ObjectPoolerManager), which it goes back to at
    // its end; empty for one made by Instantiate, which is destroyed.
    engine::Ref<engine::GameObject> PoolTemplate;

    AgentEventHandler OnCollide;
    AgentEventHandler OnDrop;  // payload: DropArgs
    AgentEventHandler OnImmunityActivate;
    AgentEventHandler OnImmunityDisabled;
    AgentEventHandler OnAddToPool;       // declared for the pool role; never raised
    AgentEventHandler OnRemoveFromPool;  // declared for the pool role; never raised

    static void SubscribeOnAllEnemyDestroyed(const AgentEventListener& l) { l.AddTo(AllEnemyDestroyed()); }
    static void UnsubscribeOnAllEnemyDestroyed(const AgentEventListener& l) {
        l.RemoveFrom(AllEnemyDestroyed());
    }

    // The draws of the drop list (r of each entry, the gold count): integer ranges with the upper bound
    // excluded. Empty: the engine's generator. Tests put scripted draws here.
    static inline std::function<int(int min, int max)> RandomRange;

    bool WasInPlayfieldRegion() const { return wasInPlayfieldRegion_; }
    bool Immunity() const override { return immunity_; }

    float CurrentHealth() const override { return Health; }
    void SetCurrentHealth(float health) override { Health = health; }
    EnemyDamageData* EnemyDamageRecord() override { return &damageData; }
    ShieldOwnerType Side() const override { return ShieldOwnerType::Enemy; }

    void TakeDamage(float damage, WeaponStageData& stage) override;
    void DoCollisionDamage(Agent& target) override;
    float CollisionDamage() const override { return collisionDamage; }
    float DropRadius() const override { return dropRadius; }
    void SetDropRadius(float radius) override { dropRadius = radius; }
    const std::vector<Corvane::Drop>& Drops() const override { return drops; }
    void Drop() override;
    void ImmunityByRegion(const engine::Rect& region, bool immuneOutside) override;
    // The rewarded destruction.
    void StartDestroy() override;
    // No drops, no experience, no counters, no events (the level's clean-up).
    void StartDestroyWithoutReward() { StartDestroyWithoutEvents(); }
    void DestroyWeapon();
    float GetIndividualDamageFactor(int level) const;
    bool Subscribe(const AgentEventListener& listener, AgentEvent kind) override;

    void SubscribeOnCollide(const AgentEventListener& l) override { l.AddTo(OnCollide); }
    void UnsubscribeOnCollide(const AgentEventListener& l) override { l.RemoveFrom(OnCollide); }
    void SubscribeOnDrop(const AgentEventListener& l) override { l.AddTo(OnDrop); }
    void UnsubscribeOnDrop(const AgentEventListener& l) override { l.RemoveFrom(OnDrop); }
    void SubscribeOnImmunityActivate(const AgentEventListener& l) override { l.AddTo(OnImmunityActivate); }
    void UnsubscribeOnImmunityActivate(const AgentEventListener& l) override {
        l.RemoveFrom(OnImmunityActivate);
    }
    void SubscribeOnImmunityDisabled(const AgentEventListener& l) override { l.AddTo(OnImmunityDisabled); }
    void UnsubscribeOnImmunityDisabled(const AgentEventListener& l) override {
        l.RemoveFrom(OnImmunityDisabled);
    }
    void SubscribeOnAddToPool(const AgentEventListener& l) override { l.AddTo(OnAddToPool); }
    void UnsubscribeOnAddToPool(const AgentEventListener& l) override { l.RemoveFrom(OnAddToPool); }
    void SubscribeOnRemoveFromPool(const AgentEventListener& l) override { l.AddTo(OnRemoveFromPool); }
    void UnsubscribeOnRemoveFromPool(const AgentEventListener& l) override { l.RemoveFrom(OnRemoveFromPool); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    // One draw of RandomRange, or of the engine's generator when it is empty.
    static int Draw(int min, int max);
    void DestroyGameObject() override;

private:
    static AgentEventHandler& AllEnemyDestroyed() {
        static AgentEventHandler event;
        return event;
    }
    void SetImmunity(bool value);
    void DestroyOutsideRegion();
    void SpawnDrop(const Corvane::Drop& entry);
    IFireControl* FireControl() const;

    bool wasInPlayfieldRegion_ = false;
    bool immunity_ = false;
};

}  // namespace Corvane
