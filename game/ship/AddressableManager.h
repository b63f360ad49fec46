#pragma once

#include <set>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Vector3.h>

#include "corvane/agents/EnemyType.h"
#include "foundation/Singleton.h"

// Interim: the addressable spawning as far as the framework needs it, the small explosions. Their
// templates are given directly until the addressable loading of effects exists; the manager with the
// enemy, planet and effect loading replaces this class in place.
class AddressableManager : public Singleton<AddressableManager> {
public:
    std::vector<engine::Ref<engine::GameObject>> smallExplosions;

    // A random small explosion 0.35 above the point, turned randomly about z and scaled by a random 0.75
    // to 1.25 times the factor, destroyed after 5 seconds, with the sound "ExplosionSmall".
    void CreateRandomSmallExplosionAtPosition(engine::Vector3 position, float factor);

    // Starts loading the enemy kind's template unless it is loaded, loading or kind 0; the waves call it
    // before a level. Until the addressable enemy loading exists this only records the kinds asked for.
    void PreloadEnemyType(Corvane::EnemyType enemyType);
    std::set<Corvane::EnemyType> preloadedEnemyTypes;
    // True while enemy templates are loading; wave creation waits for it. Nothing loads yet, so it stays
    // false.
    bool EnemiesAreLoading = false;
};
