#pragma once

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Routine.h>

#include "corvane/agents/Agent.h"
#include "corvane/agents/AgentRoles.h"
#include "corvane/weapons/NormalWeapon.h"

namespace Corvane {

// An enemy's fire control. It gathers the guns under the enemy's weapon parent, switches them on after a
// start delay, and when the enemy dies it detaches the weapon parent so that bullets in flight outlive
// the enemy for a while. In the endless stages it gathers nothing: enemies fire only in galaxy levels.
class HandleWeapon : public engine::Component, public virtual IFireControl {
public:
    engine::Ref<Agent> agent;                      // the owner; the own agent when empty
    engine::Ref<engine::GameObject> WeaponParent;  // its direct children are the weapons
    std::vector<engine::Ref<NormalWeapon>> weapons;
    float BulletRemainTime = 10.0f;  // seconds the detached weapon parent lives after the owner's death
    float WeaponStartDelay = 0.0f;
    AgentEventHandler OnStartFire;
    AgentEventHandler OnStopFire;

    void SubscribeOnStartFire(const AgentEventListener& l) override { l.AddTo(OnStartFire); }
    void UnsubscribeOnStartFire(const AgentEventListener& l) override { l.RemoveFrom(OnStartFire); }
    void SubscribeOnStopFire(const AgentEventListener& l) override { l.AddTo(OnStopFire); }
    void UnsubscribeOnStopFire(const AgentEventListener& l) override { l.RemoveFrom(OnStopFire); }
    bool IsFiring() const override { return isFiring; }
    void SetIsFiring(bool firing) override;
    // Every gathered weapon fires at once, whatever its timer.
    void Fire() override;
    void DestroyWeapon() override;

    void Start() override;

private:
    engine::Routine StartDelayRoutine();
    void HandleOwnerDestroyStart(const GameEventArgs* args);
    void GatherWeapons();

    bool isFiring = false;
    bool weaponDestroyed_ = false;
};

}  // namespace Corvane
