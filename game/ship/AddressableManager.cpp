#include "ship/AddressableManager.h"

#include <engine/audio/AudioManager.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

void AddressableManager::CreateRandomSmallExplosionAtPosition(engine::Vector3 position, float factor) {
    engine::AudioManager::PlaySound("ExplosionSmall");
    if (smallExplosions.empty()) return;
    const auto& chosen = smallExplosions[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(smallExplosions.size())))];
    if (!chosen) {
        engine::Log::Error("small explosion template missing");
        return;
    }
    const engine::Vector3 at{position.x, position.y + 0.35f, position.z};
    engine::GameObject* explosion = engine::Instantiate(*chosen, at, engine::Random::rotationZ());
    const float scale = engine::Random::Range(0.75f, 1.25f) * factor;
    explosion->transform().SetLocalScale({scale, scale, scale});
    engine::Destroy(explosion, 5.0f);
}
