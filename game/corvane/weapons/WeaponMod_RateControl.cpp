/*
 * Drives a weapon's fire rate from a coroutine that Start launches and the weapon's
 * start-of-destruction event ends.
 */
#include "corvane/weapons/WeaponMod_RateControl.h"

#include <engine/core/Transform.h>

#include "corvane/weapons/NormalWeapon.h"

namespace Corvane {

engine::Transform* WeaponMod_RateControl::MyWeaponParent() const {
    const NormalWeapon* weapon = myWeapon_.get();
    return weapon ? weapon->transform().parent() : nullptr;
}

void WeaponMod_RateControl::Start() {
    myWeapon_ = GetComponent<NormalWeapon>();
    NormalWeapon* weapon = myWeapon_.get();
    if (!weapon) return;
    weapon->SubscribeOnStartDestroy(AgentEventListener(this, &WeaponMod_RateControl::StopRateControl));
    routine_ = StartCoroutine(RateStepsRoutine());
}

engine::Routine WeaponMod_RateControl::RateStepsRoutine() {
    // An empty sequence has nothing to play, looping or not: the routine ends rather than spin.
    if (Steps.empty()) co_return;
    // Without Loop, the last step's rate stays set after the routine ends.
    do {
        for (size_t i = 0; i < Steps.size(); ++i) {
            // The weapon is looked up again at each step because it may disappear during a wait;
            // the timing then runs on without it.
            if (NormalWeapon* weapon = myWeapon_.get()) weapon->SetRate(Steps[i].Rate);
            co_await engine::WaitForSeconds{Steps[i].Time};
        }
    } while (Loop);
}

void WeaponMod_RateControl::StopRateControl(const GameEventArgs* /*args*/) {
    if (NormalWeapon* weapon = myWeapon_.get()) {
        weapon->SetRate(0.0f);
        weapon->SetIsFiring(false);
    }
    // Left running, the routine would set a rate again at its next step.
    StopCoroutine(routine_);
}

}  // namespace Corvane
