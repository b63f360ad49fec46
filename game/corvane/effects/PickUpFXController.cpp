/*
 * Subscribes one listener per entry to the agent's pick-up event, and each listener compares the
 * kind picked up with its entry's kind. Entries that share a kind therefore all run on the same
 * pick-up.
 */
#include "corvane/effects/PickUpFXController.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>

namespace Corvane {

void PickUpFXController::Awake() {
    Agent* owner = agent.get();
    if (!owner) {
        engine::Log::Warningf("PickUpFXController on {} has no agent set", gameObject().name());
        return;
    }
    for (size_t i = 0; i < FX.size(); ++i) {
        FX[i].Settings._controller = owner;
        const AgentEventListener listener =
            AgentEventListener::Owned(this, [this, i](const GameEventArgs* args) {
                const auto* pick = dynamic_cast<const PickUpArgs*>(args);
                // The kind is read when the event comes, so changing an entry's kind after waking
                // takes effect.
                if (!pick || i >= FX.size() || pick->Kind != FX[i].Event) return;
                FX[i].Settings.ApplyObjectSettings(args);
            });
        if (!owner->Subscribe(listener, AgentEvent::OnPick)) engine::Log::Warning("Subscribe failed");
    }
}

}  // namespace Corvane
