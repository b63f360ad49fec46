#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

namespace Corvane {

// One entry of an enemy's drop list.
class Drop {
public:
    // Percent: the entry succeeds when a draw r from 0 to 99 satisfies r <= DropChance.
    int DropChance = 0;
    // The pick-up to spawn; its name decides the gold handling.
    engine::Ref<engine::GameObject> DropObject;
};

}  // namespace Corvane
