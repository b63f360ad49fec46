#pragma once

#include <engine/core/Component.h>
#include <engine/core/Routine.h>
#include <engine/core/Vector2.h>

#include "corvane/agents/AgentEvents.h"
#include "corvane/agents/AgentRoles.h"
#include "corvane/agents/EnemyDamageData.h"
#include "corvane/agents/ShieldOwnerType.h"
#include "corvane/weapons/WeaponStageData.h"

namespace engine {
class GameObject;
}

namespace Corvane {

// Base of everything in a level that has health and can be hit: the player's ship, enemies and mines,
// missiles and the hired wingman. It runs the damage road of every hit (defender record, damage
// calculation, health, events, destruction), turns the start of a contact into collision damage, and
// lets effect components attach to any agent by event kind.
class Agent : public engine::Component, public virtual ICollisionTarget {
public:
    AgentEventHandler OnStart;
    AgentEventHandler OnDestroyStart;
    AgentEventHandler OnTakeHealthDamage;  // payload: HealthDamageArgs
    AgentEventHandler OnTakeCollision;

    void SubscribeOnStart(const AgentEventListener& l) { l.AddTo(OnStart); }
    void UnsubscribeOnStart(const AgentEventListener& l) { l.RemoveFrom(OnStart); }
    void SubscribeOnDestroyStart(const AgentEventListener& l) { l.AddTo(OnDestroyStart); }
    void UnsubscribeOnDestroyStart(const AgentEventListener& l) { l.RemoveFrom(OnDestroyStart); }
    void SubscribeOnTakeHealthDamage(const AgentEventListener& l) { l.AddTo(OnTakeHealthDamage); }
    void UnsubscribeOnTakeHealthDamage(const AgentEventListener& l) { l.RemoveFrom(OnTakeHealthDamage); }
    void SubscribeOnTakeCollision(const AgentEventListener& l) override { l.AddTo(OnTakeCollision); }
    void UnsubscribeOnTakeCollision(const AgentEventListener& l) override { l.RemoveFrom(OnTakeCollision); }

    // A hit from a direction (a mine's blast): the agent's own shields under "ShieldParent" get the first
    // chance to take it.
    virtual void TakeAreaDamage(WeaponStageData& stage, engine::Vector2 direction);
    // Removes already calculated damage, raises OnTakeHealthDamage and starts the destruction at 0.
    virtual void TakeDamageOnHealth(float damage, const WeaponStageData& stage, EnemyDamageData& record,
                                    bool isCrit);
    // Adds the listener to the event of that kind; false for a kind this agent does not have. The base
    // has OnStart, OnDestroyStart, OnTakeHealthDamage and OnTakeCollision.
    virtual bool Subscribe(const AgentEventListener& listener, AgentEvent kind);
    bool AllowCollisionDamage() const override { return allowCollisionDamage_; }
    ShieldOwnerType Side() const override { return side_; }
    virtual void SetCurrentHealth(float health) { currentHealth_ = health; }
    // Another collider started touching this agent's collider.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    // The body of the contact handler: the other object deals its collision damage to this agent.
    void HandleContactBegin(engine::GameObject& other);
    virtual void SetAllowCollisionDamage(bool allow) { allowCollisionDamage_ = allow; }
    virtual float CurrentHealth() const { return currentHealth_; }
    // Destruction without the destroy event (silent removal, level clean-up).
    virtual void StartDestroyWithoutEvents();
    virtual void SetMaxHealth(float health) { maxHealth_ = health; }
    void Start() override;
    virtual void SetSide(ShieldOwnerType side) { side_ = side; }
    virtual float MaxHealth() const { return maxHealth_; }
    virtual void StartDestroy();
    // One hit; writes `damage` into the stage's Damage (the stage is the attacker's damage message).
    virtual void TakeDamage(float damage, WeaponStageData& stage);
    // The enemy's authored record, shared by all hits on it; none for an agent without one.
    virtual EnemyDamageData* EnemyDamageRecord() { return nullptr; }

protected:
    // Which defender record a hit on this agent uses. The player's agent answers Player for its own class
    // only (not for classes derived from it), the wingman's Wingman; everything else defends with its
    // enemy record.
    enum class DefenderKind { Enemy, Player, Wingman };
    virtual DefenderKind DefenderRecordKind() const { return DefenderKind::Enemy; }
    engine::Routine CollisionCooldown(float seconds);
    // The end of a destruction: the object goes at the end of the frame. Pooled agents go back to their
    // pool instead.
    virtual void DestroyGameObject();

    float collisionCooldown = 0.0f;  // seconds of refused collision damage after one was taken
    bool collisionBlocked = false;
    bool isDying = false;

private:
    bool IsDestroyed() const;

    float currentHealth_ = 0.0f;
    float maxHealth_ = 0.0f;
    ShieldOwnerType side_ = ShieldOwnerType::Wingman;
    bool allowCollisionDamage_ = false;
};

}  // namespace Corvane
