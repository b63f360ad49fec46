#pragma once

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

#include "corvane/agents/Agent.h"
#include "corvane/agents/AgentEvents.h"
#include "corvane/camera/ObjectSettings.h"

namespace Corvane {

// Runs an object action on each of its agent's events it is set up for: an explosion object shown on
// the agent's destruction, a spark on a collision, and so on.
class ObjectsControl : public engine::Component {
public:
    struct AgentObjectControlSettings {
        AgentEvent Event = AgentEvent::OnStart;
        ObjectSettings Settings;
        AgentObjectControlSettings() = default;
        explicit AgentObjectControlSettings(ObjectSettings settings) : Settings(std::move(settings)) {}
    };

    engine::Ref<Agent> agent;  // the own object's agent when empty
    std::vector<AgentObjectControlSettings> ObjectControlSettings;

    void Awake() override;
};

}  // namespace Corvane
