#pragma once

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Transform.h>

#include "corvane/weapons/IWeaponModifier.h"
#include "corvane/weapons/NormalWeapon.h"

namespace Corvane {

// Turns its weapon at a steady speed; with the parent as pivot the weapon also circles its parent at its
// starting distance, turning with the circle.
class WeaponMod_Rotation : public engine::Component, public IWeaponModifier {
public:
    ModifierPivot Pivot = ModifierPivot::Parent;
    float RotationSpeed = 0.0f;  // degrees per second
    float orbitAngle = 0.0f;     // accumulated degrees
    float startAngle = 0.0f;
    float baseAngle = 0.0f;
    float orbitRadius = 0.0f;

    // Looked up on every read.
    NormalWeapon* MyWeapon() const override;
    engine::Transform* MyWeaponParent() const override { return myWeaponParent_.get(); }

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Transform> myWeaponParent_;  // set when circling
};

}  // namespace Corvane
