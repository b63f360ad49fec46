#include <engine/particles/detail/ParticleSystems.h>

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>
#include <engine/particles/ParticleSystem.h>

namespace engine::detail {

ParticleSystems& ParticleSystems::Get() {
    // Never freed: systems torn down at exit may still leave it.
    static ParticleSystems* systems = new ParticleSystems();
    return *systems;
}

void ParticleSystems::EnsureInstalled() {
    if (installed_) return;
    installed_ = true;
    Runtime::AddSystem(FramePhase::Particles, [this] { Step(Time::deltaTime()); });
    Runtime::AddResetHook([this] {
        // Reset removes the systems itself; the components leave one by one as they are torn down.
        installed_ = false;
        grid_.Clear();
    });
}

void ParticleSystems::Add(ParticleSystem& system) {
    EnsureInstalled();
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void ParticleSystems::Remove(ParticleSystem& system) {
    std::erase(systems_, &system);
}

void ParticleSystems::Step(float deltaTime) {
    // Everything moves first; then the colliders are gathered once, sized to the moves.
    float reach = 0;
    bool colliding = false;
    for (size_t i = 0; i < systems_.size(); ++i) {
        ParticleSystem& s = *systems_[i];
        s.Step(deltaTime * std::max(0.0f, s.main.simulationSpeed));
        if (s.collision.enabled && s.data_.count > 0) {
            colliding = true;
            reach = std::max(reach, s.stepReach_);
        }
    }
    if (colliding) grid_.Build(reach);
    for (size_t i = 0; i < systems_.size(); ++i) {
        ParticleSystem& s = *systems_[i];
        if (colliding && s.collision.enabled && s.data_.count > 0) s.Collide(grid_);
        if (s.trails.enabled) s.RecordTrails();
    }
    Deliver();
}

void ParticleSystems::Deliver() {
    delivering_.clear();
    for (ParticleSystem* s : systems_) {
        if (!s->hitOrder_.empty() && s->collision.sendCollisionMessages) delivering_.emplace_back(s);
    }
    auto call = [](GameObject& target, GameObject& other) {
        const ObjectId id = target.id();
        // Only a callback can end the object: it is looked up again after each one.
        if (!Object::IsAlive(id)) return;
        for (size_t i = 0; i < target.components().size(); ++i) {
            Component* c = target.components()[i].get();
            if (c->engineState().noParticleCollision) continue;
            if (!c->isActiveAndEnabled() || c->engineState().destroyed) continue;
            Runtime::Guard("OnParticleCollision", c, [&] { c->OnParticleCollision(other); });
            if (!Object::IsAlive(id)) return;
        }
    };
    for (const Ref<ParticleSystem>& ref : delivering_) {
        ParticleSystem* s = ref.get();
        if (!s) continue;
        // One call per object hit, in the order of first contact, however many particles hit it.
        for (size_t g = 0; g < s->hitOrder_.size(); ++g) {
            const ObjectId hitId = s->hitOrder_[g].objectId;
            auto* hit = dynamic_cast<GameObject*>(Object::Resolve(hitId));
            if (!hit || !ref) continue;
            call(*hit, s->gameObject());
            if (!ref || !Object::IsAlive(hitId)) continue;
            call(s->gameObject(), *hit);
            if (!ref) break;
        }
    }
}

}  // namespace engine::detail
