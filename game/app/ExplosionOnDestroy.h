#pragma once

#include <string>

#include <engine/core/Component.h>
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/agents/Agent.h"
#include "ship/ObjectPoolerManager.h"
#include "ship/RandomExplosionCreator.h"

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
        const engine::GameObject* marker = engine::Prefabs::Get(markerPrefab);
        if (!marker) {
            engine::Log::Error("explosion marker " + markerPrefab + " is not registered");
            return;
        }
        // From the marker's pool where the level has pools: a kill then makes no new objects.
        ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
        if (!pools) {
            engine::Instantiate(*marker, &transform());
            return;
        }
        engine::GameObject* copy = pools->TakeCopy(*marker, transform());
        if (auto* creator = copy->GetComponent<RandomExplosionCreator>())
            creator->PoolTemplate = const_cast<engine::GameObject*>(marker);
    }
    engine::Ref<Corvane::Agent> agent_;
};

}  // namespace starwake
