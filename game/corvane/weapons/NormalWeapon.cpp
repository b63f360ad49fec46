/*
 * Runs a gun's fire timer and firing switch. Awake sets up the timer and applies the stage; Update
 * then calls the kind's Fire when a shot is due.
 */
#include "corvane/weapons/NormalWeapon.h"

#include <engine/core/Time.h>

#include "corvane/agents/Agent.h"

namespace Corvane {

// The event goes out before the field changes, so a listener that asks IsFiring still gets the old
// value.
void NormalWeapon::SetIsFiring(bool firing) {
    if (firing != isFiring) {
        if (firing) {
            OnStartFire.Raise(nullptr);
        } else {
            OnStopFire.Raise(nullptr);
        }
    }
    isFiring = firing;
}

float NormalWeapon::Rate() const {
    return shotInterval == 0.0f ? 0.0f : 1.0f / shotInterval;
}

void NormalWeapon::SetRate(float rate) {
    shotInterval = rate <= 0.0f ? 0.0f : 1.0f / rate;
}

void NormalWeapon::StartDestroy() {
    OnStartDestroy.Raise(nullptr);
}

bool NormalWeapon::IsFriendly(const Agent* agent) const {
    // Counting a missing agent as friendly lets callers use the agent without a null check once
    // this returns false.
    if (!agent) return true;
    const ShieldOwnerType target = agent->Side();
    const ShieldOwnerType firer = FiringSide();
    if (target == firer) return true;
    const bool playerAndWingman = (target == ShieldOwnerType::Wingman && firer == ShieldOwnerType::Player) ||
                                  (target == ShieldOwnerType::Player && firer == ShieldOwnerType::Wingman);
    return playerAndWingman;
}

void NormalWeapon::Awake() {
    // Every kind supplies a stage; reading its rate unchecked would crash on a kind that does not.
    WeaponStageData* stage = CurrentStage();
    const float rate = stage ? stage->Rate : 0.0f;
    shotInterval = rate <= 0.0f ? 0.0f : 1.0f / rate;
    nextShotTime = engine::Time::time();
    if (!Initialized) Initialize();
    // Applied after Initialize, which in the missile kinds fills in the template references that
    // SetToStage reads.
    SetToStage(CurrentStage());
}

void NormalWeapon::Update() {
    const float now = engine::Time::time();
    if (now >= nextShotTime && isFiring && shotInterval > 0.0f) {
        Fire();
        // With an interval of 0.25, a shot due at 1.00 but fired at 1.02 puts the next at 1.27.
        nextShotTime = now + shotInterval;
    }
}

}  // namespace Corvane
