/*
 * Builds a ring of weapon copies at start-up and silences them when the source weapon begins its
 * destruction. Start finds the weapon and its parent, subscribes StopCopies, then clones its own
 * game object under the same parent, placing, turning and firing each clone. The copies list links
 * the two steps: Start fills it by index and StopCopies walks it.
 */
#include "corvane/weapons/WeaponMod_Duplicator.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Quaternion.h>
#include <engine/core/World.h>

#include "corvane/helpers/Math2D.h"
#include "corvane/weapons/NormalWeapon.h"
#include "flow/GameManager.h"
#include "flow/GameStates.h"

namespace Corvane {

namespace {
constexpr float kTinyDistance = 0.00001f;
}

void WeaponMod_Duplicator::Start() {
    myWeapon_ = GetComponent<NormalWeapon>();
    NormalWeapon* weapon = myWeapon_.get();
    if (!weapon) {
        engine::Log::Warning("no weapon found to duplicate");
        return;
    }
    // Sized before the loop, which writes by index; a negative count becomes zero rather than a
    // huge unsigned size.
    copies.assign(static_cast<size_t>(DuplicateNum > 0 ? DuplicateNum : 0), {});
    engine::Transform* parent = transform().parent();
    myWeaponParent_ = parent;
    if (!parent) return;
    weapon->SubscribeOnStartDestroy(AgentEventListener(this, &WeaponMod_Duplicator::StopCopies));

    const engine::Vector3 parentPosition = parent->position();
    const engine::Vector3 ownPosition = transform().position();
    const engine::Vector3 offset = ownPosition - parentPosition;
    const float r = engine::Vector2{offset.x, offset.y}.magnitude();
    float base = 0.0f;
    if (Pivot == ModifierPivot::Parent) {
        // A weapon standing on its parent has no direction, so the zero vector avoids a division
        // by zero.
        const engine::Vector2 unit =
            r > kTinyDistance ? engine::Vector2{offset.x, offset.y} / r : engine::Vector2::zero;
        base = Math2D::VectorAngle(unit);
    }
    const engine::Vector3 ownEuler = transform().eulerAngles();
    const bool endless = GameManager::CurrentStateIs<InfiniteLevelState>();
    const float c = ownEuler.z;

    for (int i = 0; i < DuplicateNum; ++i) {
        // The divisor counts the source too: with three duplicates the step is 360 / 4, giving 90,
        // 180 and 270 degrees, while the source keeps 0.
        const float d = 360.0f / static_cast<float>(DuplicateNum + 1) * static_cast<float>(i + 1);
        engine::GameObject* copy = engine::Instantiate(gameObject(), parent);
        if (Pivot == ModifierPivot::Parent) {
            copy->transform().SetPosition(parentPosition + Math2D::AngleToVector3(base + d) * r);
        } else {
            copy->transform().SetPosition(ownPosition);
        }
        if (Rotation == DuplicateRotation::Rotate) {
            copy->transform().SetRotation(engine::Quaternion::Euler(ownEuler.x, ownEuler.y, c + d));
        }
        NormalWeapon* copyWeapon = copy->GetComponent<NormalWeapon>();
        copies[static_cast<size_t>(i)] = copyWeapon;
        // Like the fire control, the copies stay silent in the endless stages.
        if (copyWeapon && !endless) copyWeapon->SetIsFiring(true);
        // Copies must not multiply.
        if (auto* own = copy->GetComponent<WeaponMod_Duplicator>()) engine::Destroy(own);
    }
}

void WeaponMod_Duplicator::StopCopies(const GameEventArgs* /*args*/) {
    for (auto& copy : copies) {
        // Entries can be empty, for instance when a clone carried no NormalWeapon.
        if (copy) copy->SetIsFiring(false);
    }
}

}  // namespace Corvane
