/*
 * Spawns energy icons at a position and tweens each to the counter, where its completion callback
 * destroys it.
 */
#include "flow/CollectionAnimationManager.h"

#include <algorithm>

#include <engine/core/Quaternion.h>
#include <engine/core/World.h>
#include <engine/tween/Tweens.h>

int CollectionAnimationManager::CreateEnergyCollectionAnimation(int amount, engine::Vector3 position) {
    if (!energyIcon || !energyCollectionTarget || amount <= 0) return 0;
    // An amount of 100 gives 30 icons, so the returned number counts icons, not energy.
    const int count = std::min(amount, MaxEnergyIcons);
    // The target is read once, so icons do not follow a counter that moves during the flight.
    const engine::Vector3 target = energyCollectionTarget->position();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* icon = engine::Instantiate(*energyIcon, position, engine::Quaternion::identity);
        engine::Ref<engine::GameObject> handle = icon;
        engine::Tweens::Move(icon->transform(), target, SpawnAnimationDuration)
            .SetEase(SpawnAnimationEase)
            .OnComplete([handle] {
                if (handle) engine::Destroy(handle.get());
            });
    }
    return count;
}
