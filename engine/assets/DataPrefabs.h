#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <engine/assets/Resources.h>
#include <engine/core/Prefabs.h>

namespace engine {

class GameObject;

// Prefabs whose numbers designers tune: the builder is fed with a record read from a JSON asset under
// data/ each time the template is built, so the numbers live in the data, not in the code.
//
//     DataPrefabs::Register<MineStats>("EnemyMine", "Prefabs/EnemyMine",
//                                      [](GameObject& root, const MineStats& stats) {
//                                          root.AddComponent<EnemyMine>()->DetonationRadius =
//                                              stats.DetonationRadius;
//                                      });
//     GameObject* mine = Prefabs::Instantiate("EnemyMine", position, Quaternion::identity);
//
// The record is read like Resources::Load (with its schema checked). When the file is missing or bad the
// template is not built: Prefabs::Get logs the file and field, returns nullptr, and tries again on the next
// call.
class DataPrefabs {
public:
    template <typename Data>
    static void Register(std::string name, std::string dataPath,
                         std::function<void(GameObject& root, const Data& data)> builder) {
        Prefabs::RegisterChecked(std::move(name),
                                 [path = std::move(dataPath), build = std::move(builder)](GameObject& root) {
                                     std::optional<Data> data = Resources::Load<Data>(path);
                                     if (!data) return false;
                                     build(root, *data);
                                     return true;
                                 });
    }
};

}  // namespace engine
