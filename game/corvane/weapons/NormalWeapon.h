#pragma once

#include <string>

#include <engine/core/Component.h>

#include "corvane/agents/AgentEvents.h"
#include "corvane/agents/ShieldOwnerType.h"
#include "corvane/weapons/IWeapon.h"
#include "corvane/weapons/ShotArgs.h"
#include "corvane/weapons/WeaponStageData.h"

// The item kinds are declared by the item model; a weapon only stores which one it stands for.
enum class ItemType : int;

namespace Corvane {

class Agent;

// Common base of every gun in a level (ship, wingman, drone and enemy weapons). It owns the fire timer,
// the firing switch and the weapon events; the concrete kinds produce the shots and supply the stage.
//
// The fire timer fires at most once a frame and counts the next shot from the frame of the last one, so
// an interval shorter than a frame fires once a frame and every interval is stretched to whole frames.
class NormalWeapon : public engine::Component, public virtual IWeapon {
public:
    bool Initialized = false;  // the kind's one-time set-up has run (a template may ship with it set)
    std::string WeaponUID;     // not read: a player weapon is found by its object's name
    ItemType itemType{};

    AgentEventHandler OnStartFire;
    AgentEventHandler OnStopFire;
    AgentEventHandler OnShotFire;
    AgentEventHandler OnMissileLand;
    AgentEventHandler OnShotLand;
    AgentEventHandler OnStartDestroy;

    float nextShotTime = 0.0f;  // game time at which the next shot may be fired
    float shotInterval = 0.0f;  // seconds between shots; 0: never fires

    // IWeapon
    void SubscribeOnShotFire(const AgentEventListener& l) override { l.AddTo(OnShotFire); }
    void UnsubscribeOnShotFire(const AgentEventListener& l) override { l.RemoveFrom(OnShotFire); }
    void SubscribeOnStopFire(const AgentEventListener& l) override { l.AddTo(OnStopFire); }
    void UnsubscribeOnStopFire(const AgentEventListener& l) override { l.RemoveFrom(OnStopFire); }
    void SubscribeOnStartFire(const AgentEventListener& l) override { l.AddTo(OnStartFire); }
    void UnsubscribeOnStartFire(const AgentEventListener& l) override { l.RemoveFrom(OnStartFire); }
    void SubscribeOnShotLand(const AgentEventListener& l) override { l.AddTo(OnShotLand); }
    void UnsubscribeOnShotLand(const AgentEventListener& l) override { l.RemoveFrom(OnShotLand); }
    void SubscribeOnMissileLand(const AgentEventListener& l) override { l.AddTo(OnMissileLand); }
    void UnsubscribeOnMissileLand(const AgentEventListener& l) override { l.RemoveFrom(OnMissileLand); }
    void SubscribeOnStartDestroy(const AgentEventListener& l) override { l.AddTo(OnStartDestroy); }
    void UnsubscribeOnStartDestroy(const AgentEventListener& l) override { l.RemoveFrom(OnStartDestroy); }

    WeaponStageData* CurrentStage() override { return nullptr; }
    bool IsFiring() const override { return isFiring; }
    void SetIsFiring(bool firing) override;
    float Rate() const override;
    void SetRate(float rate) override;
    void Initialize() override {}
    void SetToStage(WeaponStageData* /*stage*/) override {}
    // Announces the end only; the owner destroys the weapon's object later.
    void StartDestroy() override;
    void Fire() override {}

    virtual ShieldOwnerType FiringSide() const { return firingSide_; }
    virtual void SetFiringSide(ShieldOwnerType side) { firingSide_ = side; }

    void RaiseShotFire(const ShotFireArgs& args) { OnShotFire.Raise(&args); }
    void RaiseShotLand(const ShotLandArgs& args) { OnShotLand.Raise(&args); }
    void RiseOnMissileLand(const ShotLandArgs& args) { OnMissileLand.Raise(&args); }

    // Whether a hit on that agent must be ignored: no agent, the same side, or player and wingman,
    // who never hurt each other.
    bool IsFriendly(const Agent* agent) const;

    // The creation step: timer from the current stage, then the kind's set-up.
    void Awake() override;
    // The kinds run their own per-frame work first and then call this.
    void Update() override;

protected:
    bool isFiring = false;

private:
    ShieldOwnerType firingSide_ = ShieldOwnerType::Wingman;
};

}  // namespace Corvane
