/*
 * Ties each configured entry to its agent event at waking, so that the event runs the entry's
 * object action with the event's arguments. Entries added after that get no listener here.
 */
#include "corvane/effects/ObjectsControl.h"

#include <engine/core/Log.h>

namespace Corvane {

void ObjectsControl::Awake() {
    if (!agent) agent = GetComponent<Agent>();
    Agent* owner = agent.get();
    if (!owner) {
        engine::Log::Warning("you don't have agent");
        return;
    }
    for (size_t i = 0; i < ObjectControlSettings.size(); ++i) {
        AgentObjectControlSettings& entry = ObjectControlSettings[i];
        entry.Settings._controller = this;
        // By index: the handler reads the entry as it stands when the event comes.
        const AgentEventListener listener =
            AgentEventListener::Owned(this, [this, i](const GameEventArgs* args) {
                // If the list has shrunk since waking, the index may lie past its end, and the
                // event is ignored.
                if (i < ObjectControlSettings.size())
                    ObjectControlSettings[i].Settings.ApplyObjectSettings(args);
            });
        if (!owner->Subscribe(listener, entry.Event)) engine::Log::Warning("Subscribe failed");
    }
}

}  // namespace Corvane
