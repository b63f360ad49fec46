#pragma once

#include <string>

#include <engine/core/Component.h>
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Transform.h>

#include "corvane/agents/Agent.h"

namespace starwake {

// Scene glue of the level's enemies: when the agent's destruction starts, it leaves an explosion marker
// under itself (the marker moves away from the dying object at once and spawns the explosion).
class ExplosionOnDestroy : public engine::Component {
public:
    std::string markerPrefab = "ExplosionMarker_Small";

    void Start() override {
        if (auto* agent = GetComponent<Corvane::Agent>()) {
            agent->SubscribeOnDestroyStart(Corvane::AgentEventListener(this, &ExplosionOnDestroy::Explode));
            agent_ = agent;
        }
    }
    void OnDestroy() override {
        if (Corvane::Agent* agent = agent_.get())
            agent->UnsubscribeOnDestroyStart(Corvane::AgentEventListener(this, &ExplosionOnDestroy::Explode));
    }

private:
    void Explode(const GameEventArgs*) {
        if (!engine::Prefabs::Instantiate(markerPrefab, &transform()))
            engine::Log::Error("explosion marker " + markerPrefab + " is not registered");
    }
    engine::Ref<Corvane::Agent> agent_;
};

}  // namespace starwake
