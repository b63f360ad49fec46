#pragma once

#include <string>
#include <utility>

#include <engine/assets/Json.h>

namespace engine {

// Names an addressable asset by its key: a prefab's name for object templates, an asset path under data/
// for JSON assets. Authored records hold these (a ship's model, an item's preview); an empty reference
// names nothing and loads nothing.
class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string key) : key_(std::move(key)) {}

    const std::string& RuntimeKey() const { return key_; }
    // False for an empty reference.
    bool RuntimeKeyIsValid() const { return !key_.empty(); }
    bool empty() const { return key_.empty(); }

    bool operator==(const AssetReference&) const = default;

private:
    std::string key_;
};

// In authored and saved records a reference is its key as a plain string; null or "" is the empty one.
template <>
struct JsonAdapter<AssetReference> {
    static nlohmann::ordered_json ToValue(const AssetReference& reference) { return reference.RuntimeKey(); }
    static JsonResult FromValue(const nlohmann::ordered_json& in, AssetReference& out) {
        if (in.is_null()) {
            out = AssetReference();
            return {};
        }
        if (!in.is_string()) return json_detail::TypeMismatch("string", in);
        out = AssetReference(in.get<std::string>());
        return {};
    }
};

}  // namespace engine
