/*
 * Declares the interface through which callers switch, stage and fire a gun and listen to its
 * events without knowing its kind.
 */
#pragma once

#include "corvane/agents/AgentEvents.h"

namespace Corvane {

struct WeaponStageData;

// The weapon role: how shot effects and sound hooks reach any gun.
class IWeapon {
public:
    virtual ~IWeapon() = default;
    virtual void SubscribeOnShotFire(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnShotFire(const AgentEventListener& listener) = 0;
    virtual void SubscribeOnStopFire(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnStopFire(const AgentEventListener& listener) = 0;
    virtual void SubscribeOnStartFire(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnStartFire(const AgentEventListener& listener) = 0;
    virtual void SubscribeOnShotLand(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnShotLand(const AgentEventListener& listener) = 0;
    virtual void SubscribeOnMissileLand(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnMissileLand(const AgentEventListener& listener) = 0;
    virtual void SubscribeOnStartDestroy(const AgentEventListener& listener) = 0;
    virtual void UnsubscribeOnStartDestroy(const AgentEventListener& listener) = 0;
    // None for a weapon without stages.
    virtual WeaponStageData* CurrentStage() = 0;
    virtual bool IsFiring() const = 0;
    // In NormalWeapon a start or stop event is raised only when the value changes.
    virtual void SetIsFiring(bool firing) = 0;
    // Shots per second. NormalWeapon stores the inverse, so a rate of 4 becomes an interval of
    // 0.25 seconds and a rate of 0 stops timed fire.
    virtual float Rate() const = 0;
    virtual void SetRate(float rate) = 0;
    virtual void Initialize() = 0;
    // Takes the base type; MissileWeapon ignores null and any stage that is not a missile stage.
    virtual void SetToStage(WeaponStageData* stage) = 0;
    virtual void StartDestroy() = 0;
    // Shoots at once: the firing switch and the timer are checked by the caller,
    // NormalWeapon::Update.
    virtual void Fire() = 0;
};

}  // namespace Corvane
