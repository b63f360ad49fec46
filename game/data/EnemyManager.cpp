/*
 * Fills the enemy roster in two steps and then answers lookups by enemy type. LoadAuthoredValues
 * stores the asset references and only the names of the templates; Start turns those names into
 * templates, so it has to run after the load and after the templates are registered. The type's
 * number is the index into both lists, and the lookups check it against the list size before using
 * it.
 */
#include "data/EnemyManager.h"

#include <optional>

#include <engine/assets/Resources.h>
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>

// Runs as a schema check of the registry data. Shorter lists pass; when both lists are too long,
// only the asset list is reported.
engine::JsonResult CheckEnemyRegistrySize(const EnemyManagerData& data) {
    const auto tooMany = [](std::size_t size, const char* field) {
        return std::move(engine::JsonResult::Failure(std::to_string(size) + " entries for " +
                                                     std::to_string(EnemyManager::EnemyTypeCount) +
                                                     " enemy types")
                             .InField(field));
    };
    if (data.enemyAssetReferences.size() > EnemyManager::EnemyTypeCount)
        return tooMany(data.enemyAssetReferences.size(), "enemyAssetReferences");
    if (data.enemyPrefabs.size() > EnemyManager::EnemyTypeCount)
        return tooMany(data.enemyPrefabs.size(), "enemyPrefabs");
    return engine::JsonResult::Success();
}

bool EnemyManager::LoadAuthoredValues(std::string_view path) {
    const std::optional<EnemyManagerData> data = engine::Resources::Load<EnemyManagerData>(path);
    if (!data) return false;
    // Refilled to the full 24 entries first, so a second load leaves no old references and types
    // beyond the authored list get an empty one. The copy below relies on the size check, since a
    // longer list would write past the end.
    enemyAssetReferences.assign(EnemyTypeCount, EnemyData{});
    std::copy(data->enemyAssetReferences.begin(), data->enemyAssetReferences.end(),
              enemyAssetReferences.begin());
    prefabNames_ = data->enemyPrefabs;
    asteroidName_ = data->AsteoridPrefab;
    return true;
}

void EnemyManager::Start() {
    HandleList.clear();
    EnemyInstancesList.clear();
    for (std::size_t type = 0; type < prefabNames_.size(); ++type) {
        // An empty name marks a type without a template; its slot is left as it is and nothing is
        // logged.
        if (prefabNames_[type].empty()) continue;
        enemyPrefabs[type] = engine::Prefabs::Get(prefabNames_[type]);
        if (!enemyPrefabs[type])
            engine::Log::Error("EnemyManager: enemy template " + prefabNames_[type] + " of type " +
                               std::to_string(type) + " is not registered");
    }
    if (!asteroidName_.empty()) {
        AsteoridPrefab = engine::Prefabs::Get(asteroidName_);
        if (!AsteoridPrefab)
            engine::Log::Error("EnemyManager: asteroid template " + asteroidName_ + " is not registered");
    }
}

engine::GameObject* EnemyManager::GetEnemyGO(Corvane::EnemyType enemyType) const {
    const int type = static_cast<int>(enemyType);
    // Both the range and the slot are tested, because a type can be in range and still have no
    // template. The caller gets a plain pointer; the roster's reference keeps the template.
    if (type >= 0 && type < static_cast<int>(enemyPrefabs.size()) &&
        enemyPrefabs[static_cast<std::size_t>(type)])
        return enemyPrefabs[static_cast<std::size_t>(type)].get();
    engine::Log::Error("enemy of type" + EnemyTypeName(enemyType) +
                       "not defined in EnemyManager enemyprefabs");
    return nullptr;
}

engine::AssetReference EnemyManager::GetAssetRefOfEnemyType(Corvane::EnemyType enemyType) const {
    const int type = static_cast<int>(enemyType);
    // Unlike GetEnemyGO, this stays silent for an unknown type.
    if (type < 0 || type >= static_cast<int>(enemyAssetReferences.size())) return {};
    return enemyAssetReferences[static_cast<std::size_t>(type)].assetRef;
}

Corvane::EnemyType EnemyManager::FindEnemyTypeByAsset(const std::string& key) const {
    // Entry 0 is never matched. If two types share a key, the lower number wins.
    for (std::size_t type = 1; type < enemyAssetReferences.size(); ++type) {
        if (!key.empty() && enemyAssetReferences[type].assetRef.RuntimeKey() == key)
            return static_cast<Corvane::EnemyType>(type);
    }
    return Corvane::EnemyType::None;
}
