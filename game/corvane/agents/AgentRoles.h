/*
 * Splits what an agent can do into small abstract interfaces that hold no state, so a caller needs
 * just the one it uses and can find it with a dynamic_cast. Extended and bundled roles inherit
 * virtually: a class reaching IImmune or IFireControl by several paths still has a single copy,
 * with one set of overrides. Each event comes as a subscribe and unsubscribe pair, and removal
 * needs an equal listener or, for one made by Owned, a copy of it.
 */
#pragma once

#include <vector>

#include <engine/core/Rect.h>
#include <engine/core/Routine.h>

#include "corvane/agents/AgentEvents.h"
#include "corvane/agents/ShieldOwnerType.h"

// The roles through which the framework reaches agents without knowing their classes: a contact
// reaches the other object's ICollisionDealer, an enemy's fire events come from its IFireControl
// component, effect components find what they decorate. Events are offered as subscribe and
// unsubscribe operations with an AgentEventListener.
namespace Corvane {

// Forward declarations are enough because these types appear here just as pointers, references or
// a vector reference. Agent.h includes this header, so including it back would form a cycle.
class Agent;
class Drop;
class IMover;
class Tracker;

class ICollisionTarget {
public:
    virtual ~ICollisionTarget() = default;
    virtual bool AllowCollisionDamage() const = 0;
    virtual ShieldOwnerType Side() const = 0;
    virtual void SubscribeOnTakeCollision(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnTakeCollision(const AgentEventListener& listener) = 0;
};

// The attacking half of a contact: the implementer hurts the target it is given, not itself. Enemy
// compares Side() first, so two agents of one side exchange neither damage nor an OnCollide event.
class ICollisionDealer {
public:
    virtual ~ICollisionDealer() = default;
    virtual void SubscribeOnCollide(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnCollide(const AgentEventListener& listener) = 0;
    virtual float CollisionDamage() const = 0;
    virtual void DoCollisionDamage(Agent& target) = 0;
};

class IDropper {
public:
    virtual ~IDropper() = default;
    virtual float DropRadius() const = 0;
    virtual void SetDropRadius(float radius) = 0;
    // The type is qualified because the member function Drop below hides the class name inside
    // this interface.
    virtual const std::vector<Corvane::Drop>& Drops() const = 0;
    virtual void SubscribeOnDrop(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnDrop(const AgentEventListener& listener) = 0;
    virtual void Drop() = 0;
};

// Carries notifications only; taking an object from a pool or returning it is not requested
// through this role.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void SubscribeOnAddToPool(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnAddToPool(const AgentEventListener& listener) = 0;
    virtual void SubscribeOnRemoveFromPool(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnRemoveFromPool(const AgentEventListener& listener) = 0;
};

// The events report changes, so a listener that joins late has to read Immunity() for the present
// state.
class IImmune {
public:
    virtual ~IImmune() = default;
    virtual void SubscribeOnImmunityActivate(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnImmunityActivate(const AgentEventListener& listener) = 0;
    virtual void SubscribeOnImmunityDisabled(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnImmunityDisabled(const AgentEventListener& listener) = 0;
    virtual bool Immunity() const = 0;
};

class IRegionImmune : public virtual IImmune {
public:
    // With immuneOutside true the agent is immune outside the region and can be hurt inside it;
    // false swaps the two.
    virtual void ImmunityByRegion(const engine::Rect& region, bool immuneOutside) = 0;
};

class IEnemyAgent : public virtual IDropper,
                    public virtual ICollisionDealer,
                    public virtual IPoolable,
                    public virtual IRegionImmune {};

// Implemented by a component beside the agent. Enemy searches its object's components for this
// role, which works because the virtual destructor makes the type polymorphic.
class IFireControl {
public:
    virtual ~IFireControl() = default;
    virtual void SubscribeOnStartFire(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnStartFire(const AgentEventListener& listener) = 0;
    virtual void SubscribeOnStopFire(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnStopFire(const AgentEventListener& listener) = 0;
    virtual bool IsFiring() const = 0;
    virtual void SetIsFiring(bool firing) = 0;
    virtual void Fire() = 0;
    virtual void DestroyWeapon() = 0;
};

class IWeaponStages : public virtual IFireControl {
public:
    virtual void SubscribeOnWeaponUpgrade(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnWeaponUpgrade(const AgentEventListener& listener) = 0;
    virtual void SubscribeOnWeaponDowngrade(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnWeaponDowngrade(const AgentEventListener& listener) = 0;
    virtual int CurrentStage() const = 0;
    virtual void WeaponsUpgrade() = 0;
    virtual void WeaponsDowngrade() = 0;
    virtual void SetWeaponsStage(int stage) = 0;
};

// Immunity granted for a duration, in contrast to IRegionImmune, where position decides.
class IActiveImmunity : public virtual IImmune {
public:
    virtual engine::Routine ActiveImmunity(float duration) = 0;
};

class IPickUpReceiver {
public:
    virtual ~IPickUpReceiver() = default;
    virtual void SubscribeOnPick(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnPick(const AgentEventListener& listener) = 0;
    // PickUpKind is declared with a fixed underlying type, so it can be passed by value here
    // without its enumerators being known.
    virtual void RiseOnPickUp(PickUpKind kind) = 0;
};

class IPlayerAgent : public virtual IWeaponStages,
                     public virtual IActiveImmunity,
                     public virtual IPickUpReceiver {
public:
    virtual IMover* mover() const = 0;
};

class IMine {
public:
    virtual ~IMine() = default;
    virtual Tracker* GetTracker() const = 0;
    virtual void SubscribeOnDetonationStart(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnDetonationStart(const AgentEventListener& listener) = 0;
    // This event has no AgentEvent kind, so effect components cannot ask for it through
    // Agent::Subscribe.
    virtual void SubscribeOnExplosionHitTarget(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnExplosionHitTarget(const AgentEventListener& listener) = 0;
};

class IStageUpgradable {
public:
    virtual ~IStageUpgradable() = default;
    virtual void SubscribeOnStageChanged(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnStageChanged(const AgentEventListener& listener) = 0;
    virtual int StageIndex() const = 0;
    virtual void SetStageIndex(int index) = 0;
    virtual void Upgrade() = 0;
    virtual void Downgrade() = 0;
};

}  // namespace Corvane
