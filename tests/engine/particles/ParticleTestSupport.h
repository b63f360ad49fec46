#pragma once

#include <string>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/physics/Collider2D.h>

namespace particle_test {

constexpr double kFrame = 1.0 / 60.0;

// Records the particle-collision calls its object receives, with the events behind each.
class HitRecorder : public engine::Component {
public:
    std::vector<std::string> others;
    std::vector<int> eventCounts;
    std::vector<engine::ParticleCollisionEvent> lastEvents;
    engine::ParticleSystem* source = nullptr;  // the system to ask for events, if any

    void OnParticleCollision(engine::GameObject& other) override {
        others.push_back(other.name());
        if (source) {
            // Asked from the system's side with the object hit, or from the hit side with itself.
            engine::GameObject& hit = &other == &source->gameObject() ? gameObject() : other;
            eventCounts.push_back(source->GetCollisionEvents(hit, lastEvents));
        }
    }
};

// A bullet system in world space that only emits from script, like the game's guns.
inline engine::ParticleSystem* MakeGun(const std::string& name, engine::Vector3 at = {}) {
    auto* go = engine::GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->main.startLifetime = 10;
    ps->main.startSize = 0.2f;
    ps->emission.enabled = false;
    ps->shape.enabled = false;
    return ps;
}

inline engine::EmitParams Shot(engine::Vector3 position, engine::Vector3 velocity) {
    engine::EmitParams p;
    p.position = position;
    p.velocity = velocity;
    return p;
}

inline engine::GameObject* MakeTarget(const std::string& name, engine::Vector2 at,
                                      engine::Vector2 size = {1, 1}) {
    auto* go = engine::GameObject::Create(name);
    go->transform().SetPosition({at.x, at.y, 0});
    go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return go;
}

}  // namespace particle_test
