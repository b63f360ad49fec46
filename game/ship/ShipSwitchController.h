#pragma once

#include <engine/core/Component.h>
#include <engine/core/Routine.h>

#include "items/ShipType.h"

// Interim: the in-level ship switch as far as the ship roster needs it: the sequence makes the new type
// the active one. The controller with its flight, sounds and model change replaces this class in place.
class ShipSwitchController : public engine::Component {
public:
    engine::Routine SwitchSequence(ShipType type);
};
