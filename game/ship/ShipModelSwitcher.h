#pragma once

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

// Interim: the player's ship model switch as far as hiding the ship needs it. The switcher that loads
// the models of the ship types replaces this class in place.
class ShipModelSwitcher : public engine::Component {
public:
    // The instanced model of the active ship.
    engine::Ref<engine::GameObject> activeShipModel;

    void SetActiveShipVisible(bool visible) {
        if (activeShipModel) activeShipModel->SetActive(visible);
    }
};
