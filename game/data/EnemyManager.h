#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <engine/assets/Addressables.h>
#include <engine/assets/AssetReference.h>
#include <engine/assets/Json.h>
#include <engine/assets/Schema.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "corvane/agents/EnemyType.h"
#include "foundation/Singleton.h"

// The asset of one enemy type.
class EnemyData {
public:
    engine::AssetReference assetRef;
};

ENGINE_SERIALIZE(EnemyData, assetRef)

// The authored registry: entry i of each list belongs to enemy type i; types beyond a list have nothing.
class EnemyManagerData {
public:
    std::vector<EnemyData> enemyAssetReferences;
    // Templates by name, for code that copies an enemy at once instead of loading it.
    std::vector<std::string> enemyPrefabs;
    std::string AsteoridPrefab;
};

ENGINE_SERIALIZE(EnemyManagerData, enemyAssetReferences, enemyPrefabs, AsteoridPrefab)
// No more entries than there are enemy types.
engine::JsonResult CheckEnemyRegistrySize(const EnemyManagerData& data);
ENGINE_SCHEMA(EnemyManagerData, .mandatory = {"enemyAssetReferences", "AsteoridPrefab"},
              .checks = {CheckEnemyRegistrySize})

// The enemy roster: the asset of each enemy type, the templates copied directly, the asteroid template, and
// the lists the addressable spawning keeps of its loads and instances.
class EnemyManager : public Singleton<EnemyManager> {
public:
    static constexpr int EnemyTypeCount = 24;
    static constexpr const char* kDataPath = "Registries/EnemyManager";

    std::vector<EnemyData> enemyAssetReferences = std::vector<EnemyData>(EnemyTypeCount);
    std::vector<engine::Ref<engine::GameObject>> enemyPrefabs =
        std::vector<engine::Ref<engine::GameObject>>(EnemyTypeCount);
    std::vector<engine::AsyncOperationHandle<engine::GameObject>> HandleList;
    std::vector<engine::Ref<engine::GameObject>> EnemyInstancesList;
    // The template that split asteroids are copied from.
    engine::Ref<engine::GameObject> AsteoridPrefab;

    // Reads the registry; the templates it names are looked up when the component starts, so the scene can
    // register them in between. False (logged) when the file is bad.
    bool LoadAuthoredValues(std::string_view path = kDataPath);
    void Start() override;

    // The template of a type; none (logged) for a type without one.
    engine::GameObject* GetEnemyGO(Corvane::EnemyType enemyType) const;
    // The empty reference for a type without an asset.
    engine::AssetReference GetAssetRefOfEnemyType(Corvane::EnemyType enemyType) const;
    // The enemy type whose asset has this key; None when no type has it.
    Corvane::EnemyType FindEnemyTypeByAsset(const std::string& key) const;

    // The types carry numbers only; a log line names a type by its number.
    static std::string EnemyTypeName(Corvane::EnemyType enemyType) {
        return std::to_string(static_cast<int>(enemyType));
    }

private:
    std::vector<std::string> prefabNames_;
    std::string asteroidName_;
};
