/*
 * Turns a weapon each frame by an accumulated angle and, when circling, places it around its
 * parent. Start records the starting angle, radius and direction that Update builds on.
 */
#include "corvane/weapons/WeaponMod_Rotation.h"

#include <engine/core/GameObject.h>
#include <engine/core/Quaternion.h>
#include <engine/core/Time.h>

#include "corvane/helpers/Math2D.h"
#include "corvane/weapons/NormalWeapon.h"

namespace Corvane {

namespace {
constexpr float kTinyDistance = 0.00001f;
}

NormalWeapon* WeaponMod_Rotation::MyWeapon() const {
    return GetComponent<NormalWeapon>();
}

void WeaponMod_Rotation::Start() {
    startAngle = transform().eulerAngles().z;
    engine::Transform* parent = transform().parent();
    // Without a parent the reference stays empty, so a weapon meant to circle neither moves nor
    // turns in Update.
    if (!parent || Pivot == ModifierPivot::Self) return;
    myWeaponParent_ = parent;
    const engine::Vector3 offset = transform().position() - parent->position();
    orbitRadius = offset.magnitude();
    const engine::Vector2 unit = orbitRadius > kTinyDistance
                                     ? engine::Vector2{offset.x, offset.y} / orbitRadius
                                     : engine::Vector2::zero;
    baseAngle = Math2D::VectorAngle(unit);
}

void WeaponMod_Rotation::Update() {
    orbitAngle += RotationSpeed * engine::Time::deltaTime();
    if (Pivot != ModifierPivot::Self) {
        const engine::Transform* parent = myWeaponParent_.get();
        if (!parent) return;
        transform().SetPosition(parent->position() +
                                Math2D::AngleToVector3(orbitAngle + baseAngle) * orbitRadius);
    }
    const engine::Vector3 euler = transform().eulerAngles();
    // Computed from the starting angle, not the current one: a start of 90 at 45 degrees per
    // second gives 180 after two seconds.
    transform().SetRotation(engine::Quaternion::Euler(euler.x, euler.y, startAngle + orbitAngle));
}

}  // namespace Corvane
