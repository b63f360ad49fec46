#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <engine/assets/Resources.h>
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
// Numbers that designers tune come from a JSON asset under data/ instead of the code:
//
//     Prefabs::Register<MineStats>("EnemyMine", "Prefabs/EnemyMine",
//                                  [](GameObject& root, const MineStats& stats) {
//                                      root.AddComponent<EnemyMine>()->DetonationRadius =
//                                      stats.DetonationRadius;
//                                  });
class Prefabs {
public:
    using Builder = std::function<void(GameObject& root)>;

    // Registering a name again replaces its builder (and drops a template already built from it).
    static void Register(std::string name, Builder builder);

    // A builder fed with the record read from `dataPath` (an asset path as for Resources::Load) each time
    // the template is built. When the file is missing or bad the template is not built: Get logs the file
    // and field, returns nullptr, and tries again on the next call.
    template <typename Data>
    static void Register(std::string name, std::string dataPath,
                         std::function<void(GameObject& root, const Data& data)> builder) {
        RegisterChecked(std::move(name),
                        [path = std::move(dataPath), build = std::move(builder)](GameObject& root) {
                            std::optional<Data> data = Resources::Load<Data>(path);
                            if (!data) return false;
                            build(root, *data);
                            return true;
                        });
    }
    static bool Contains(std::string_view name);
    // The template, built on first use; nullptr (with an error naming the prefab) when unknown.
    static GameObject* Get(std::string_view name);
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);
    static void Clear();

private:
    // Returns false when the template could not be built; the half-built object is thrown away.
    using CheckedBuilder = std::function<bool(GameObject& root)>;
    static void RegisterChecked(std::string name, CheckedBuilder builder);
};

}  // namespace engine
