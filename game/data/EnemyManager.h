#pragma once

#include <map>
#include <string>

#include <engine/assets/AssetReference.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "corvane/agents/EnemyType.h"
#include "foundation/Singleton.h"

// Interim: the enemy roster as far as the asset loading and the asteroids need it: the asset of each
// enemy type and the asteroid template. The enemy manager with its authored roster replaces this class in
// place.
class EnemyManager : public Singleton<EnemyManager> {
public:
    std::map<Corvane::EnemyType, engine::AssetReference> enemyAssetReferences;
    // The template that split asteroids are copied from.
    engine::Ref<engine::GameObject> AsteoridPrefab;

    // The empty reference for a type without an asset.
    engine::AssetReference GetAssetRefOfEnemyType(Corvane::EnemyType enemyType) const {
        auto it = enemyAssetReferences.find(enemyType);
        return it == enemyAssetReferences.end() ? engine::AssetReference() : it->second;
    }

    // The types carry numbers only; a log line names a type by its number.
    static std::string EnemyTypeName(Corvane::EnemyType enemyType) {
        return std::to_string(static_cast<int>(enemyType));
    }
};
