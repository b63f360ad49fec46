/*
 * Schedules the object's removal for one main duration after Start; without a particle system it
 * logs a warning and the object stays.
 */
#include "foundation/DestroyParticleAfterPlay.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/World.h>
#include <engine/particles/ParticleSystem.h>

void DestroyParticleAfterPlay::Start() {
    const auto* system = GetComponent<engine::ParticleSystem>();
    if (!system) {
        engine::Log::Warningf("DestroyParticleAfterPlay on {} has no particle system", gameObject().name());
        return;
    }
    engine::Destroy(&gameObject(), system->main.duration);
}
