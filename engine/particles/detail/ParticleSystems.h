#pragma once

// Every enabled ParticleSystem and the frame's particle phase; private to engine/particles.

#include <vector>

#include <engine/core/Object.h>
#include <engine/particles/detail/ParticleCollisionGrid.h>

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace engine::detail {

class ParticleSystems {
public:
    static ParticleSystems& Get();

    // Plugs the particle phase into the runtime; a reset hook unplugs it, so the first system
    // enabled after a Runtime::Reset installs it anew.
    void EnsureInstalled();
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);

    // One frame of every system: emission, motion, collision, then the collision callbacks.
    void Step(float deltaTime);

private:
    ParticleSystems() = default;
    void Deliver();

    bool installed_ = false;
    std::vector<ParticleSystem*> systems_;  // in the order they were enabled
    std::vector<Ref<ParticleSystem>> delivering_;
    ParticleCollisionGrid grid_;
};

}  // namespace engine::detail
