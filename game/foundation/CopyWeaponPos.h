#pragma once

#include <memory>

#include <engine/core/Component.h>

#include "data/ShipStatsSO.h"

// Authoring helper: the children of its object mark a ship's weapon slots; copying writes their world
// positions into the ship asset's model data.
class CopyWeaponPos : public engine::Component {
public:
    std::shared_ptr<ShipStatsSO> shipSO;

    void CopyWeaponPositionsToSO();
};
