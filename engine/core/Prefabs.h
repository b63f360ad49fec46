#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <engine/core/Quaternion.h>
#include <engine/core/Vector3.h>

namespace engine {

class GameObject;
class Transform;

// Prefabs are built by code: a builder registered by name fills in a template object (components,
// authored values, children). The template lives in a store where nothing runs; Instantiate copies it.
//
//     Prefabs::Register("EnemyMine", [](GameObject& root) {
//         root.AddComponent<EnemyMine>()->DetonationRadius = 2.0f;
//     });
//     GameObject* mine = Prefabs::Instantiate("EnemyMine", position, Quaternion::identity);
//
// Prefabs fed with numbers from a data file are registered through engine/assets/DataPrefabs.h.
class Prefabs {
public:
    using Builder = std::function<void(GameObject& root)>;

    // Registering a name again replaces its builder (and drops a template already built from it).
    static void Register(std::string name, Builder builder);

    // A builder that can fail: returning false (or throwing) throws the half-built object away, Get logs
    // that the prefab could not be built, returns nullptr and tries again on the next call. The data-fed
    // prefabs of engine/assets are built on it.
    using CheckedBuilder = std::function<bool(GameObject& root)>;
    static void RegisterChecked(std::string name, CheckedBuilder builder);

    static bool Contains(std::string_view name);
    // The template, built on first use; nullptr (with an error naming the prefab) when unknown.
    static GameObject* Get(std::string_view name);
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);
    static void Clear();
};

}  // namespace engine
