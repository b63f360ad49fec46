#pragma once

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Routine.h>

#include "corvane/agents/AgentEvents.h"
#include "corvane/weapons/IWeaponModifier.h"
#include "corvane/weapons/NormalWeapon.h"

namespace Corvane {

// One step of a fire-rate sequence: the rate (shots per second; 0 or less pauses) held for Time seconds.
struct FireSteps {
    float Time = 0.0f;
    float Rate = 0.0f;
};

// Plays a timed sequence of fire rates on its weapon, once or in a loop, until the weapon starts its
// destruction.
class WeaponMod_RateControl : public engine::Component, public IWeaponModifier {
public:
    std::vector<FireSteps> Steps;
    bool Loop = false;

    NormalWeapon* MyWeapon() const override { return myWeapon_.get(); }
    engine::Transform* MyWeaponParent() const override;

    void Start() override;

private:
    engine::Routine RateStepsRoutine();
    void StopRateControl(const GameEventArgs* args);

    engine::Ref<NormalWeapon> myWeapon_;
    engine::Coroutine routine_;
};

}  // namespace Corvane
