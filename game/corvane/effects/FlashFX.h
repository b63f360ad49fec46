#pragma once

#include <vector>

#include <engine/core/Color.h>
#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Routine.h>
#include <engine/render/Renderer.h>

#include "corvane/agents/Agent.h"
#include "corvane/agents/AgentEvents.h"

namespace Corvane {

// Flashes a renderer on agent events: the colour goes from white to the flash colour over the flash
// time, then back to white at once. Every event starts a flash of its own, so flashes may overlap.
class FlashFX : public engine::Component {
public:
    struct FlashObject {
        AgentEvent Event = AgentEvent::OnTakeHealthDamage;
        engine::Color color = engine::Color::white;
        float FlashTime = 0.0f;  // seconds
        engine::Ref<FlashFX> FlashFXInstance;
        engine::Ref<engine::Renderer> TargetRender;
    };

    engine::Ref<Agent> TargetAgent;
    engine::Ref<engine::Renderer> TargetRenderer;
    std::vector<FlashObject> FlashsFX;

    // A sprite renderer takes the colour itself; any other renderer in its material's "_Color".
    static void ApplyColor(engine::Renderer& renderer, engine::Color color);

    void Awake() override;

private:
    engine::Routine Flash(FlashObject flash);
};

}  // namespace Corvane
