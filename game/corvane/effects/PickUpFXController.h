#pragma once

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

#include "corvane/agents/Agent.h"
#include "corvane/camera/ObjectSettings.h"
#include "corvane/pickups/PickUpKind.h"

namespace Corvane {

// Runs an object action when the player's ship picks up an item of a given kind.
class PickUpFXController : public engine::Component {
public:
    struct PickUpFX {
        PickUpKind Event = PickUpKind{};
        ObjectSettings Settings;
    };

    engine::Ref<Agent> agent;  // the player's agent; set in the template
    std::vector<PickUpFX> FX;

    void Awake() override;
};

}  // namespace Corvane
