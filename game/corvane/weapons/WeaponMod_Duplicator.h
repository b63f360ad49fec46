#pragma once

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Transform.h>

#include "corvane/agents/AgentEvents.h"
#include "corvane/weapons/IWeaponModifier.h"
#include "corvane/weapons/NormalWeapon.h"

namespace Corvane {

// Spreads copies of its weapon around a centre: the source and its copies stand at equal angles around
// the weapon's parent (or all on the source's spot), each turned by its share of the circle. The copies
// fire at once and stop only when the source weapon starts its destruction.
class WeaponMod_Duplicator : public engine::Component, public IWeaponModifier {
public:
    DuplicateRotation Rotation = DuplicateRotation::Rotate;
    ModifierPivot Pivot = ModifierPivot::Parent;
    int DuplicateNum = 0;
    std::vector<engine::Ref<NormalWeapon>> copies;

    NormalWeapon* MyWeapon() const override { return myWeapon_.get(); }
    engine::Transform* MyWeaponParent() const override { return myWeaponParent_.get(); }

    void Start() override;

private:
    void StopCopies(const GameEventArgs* args);

    engine::Ref<NormalWeapon> myWeapon_;
    engine::Ref<engine::Transform> myWeaponParent_;
};

}  // namespace Corvane
