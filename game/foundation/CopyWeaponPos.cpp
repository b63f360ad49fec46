/*
 * Replaces the ship asset's weapon positions with those of this object's direct children, in child
 * order; without an asset nothing changes.
 */
#include "foundation/CopyWeaponPos.h"

#include <engine/core/Transform.h>

void CopyWeaponPos::CopyWeaponPositionsToSO() {
    if (!shipSO) return;
    std::vector<engine::Vector3> positions;
    const engine::Transform& t = transform();
    positions.reserve(static_cast<size_t>(t.childCount()));
    for (int i = 0; i < t.childCount(); ++i) positions.push_back(t.GetChild(i)->position());
    shipSO->shipModelData.weaponPos = std::move(positions);
}
