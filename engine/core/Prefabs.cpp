/*
 * Keeps prefab builders by name and turns each into a template object on first request.
 * Registering only stores the builder; Get runs it on a new object in the template scene and
 * remembers the result, and both Instantiate overloads copy what Get returns. Entries hold their
 * templates weakly, so one that is gone is built again by the next Get.
 */
#include <engine/core/Prefabs.h>

#include <map>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/World.h>
#include <engine/core/detail/EngineState.h>

namespace engine {
namespace {

struct Entry {
    std::function<bool(GameObject&)> builder;
    Ref<GameObject> built;  // reads as empty again after Runtime::Reset tears the store down
};

// The std::less<> comparator lets find take a string_view without building a std::string.
std::map<std::string, Entry, std::less<>>& Registry() {
    static std::map<std::string, Entry, std::less<>> registry;
    return registry;
}

}  // namespace

void Prefabs::Register(std::string name, Builder builder) {
    RegisterChecked(std::move(name), [build = std::move(builder)](GameObject& root) {
        // A plain builder has no result to report, so it can fail only by throwing.
        build(root);
        return true;
    });
}

void Prefabs::RegisterChecked(std::string name, CheckedBuilder builder) {
    auto& reg = Registry();
    auto it = reg.find(name);
    // The entry does not own its template, so it must be destroyed before the overwrite drops the
    // handle to it.
    if (it != reg.end() && it->second.built) Destroy(it->second.built.get());
    reg[std::move(name)] = Entry{std::move(builder), {}};
}

bool Prefabs::Contains(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

GameObject* Prefabs::Get(std::string_view name) {
    auto& reg = Registry();
    auto it = reg.find(name);
    if (it == reg.end()) {
        Log::Error("The prefab '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    Entry& entry = it->second;
    if (!entry.built) {
        GameObject* root = GameObject::CreateIn(detail::TemplateScene(), it->first);
        // Stays false when the builder throws, so that counts as a failure too.
        bool built = false;
        Runtime::Guard("prefab builder", nullptr, [&] { built = entry.builder(*root); });
        // A template missing its data or half built by a throwing builder would hand out wrong copies.
        if (!built) {
            detail::DestroyObjectNow(*root);
            Log::Error("The prefab '" + it->first + "' could not be built");
            return nullptr;
        }
        // Set only after success, so a failed build is tried afresh on the next call.
        entry.built = root;
    }
    return entry.built.get();
}

GameObject* Prefabs::Instantiate(std::string_view name, Transform* parent) {
    GameObject* prefab = Get(name);
    // The engine:: qualifier is needed because the member overloads hide the free function here.
    return prefab ? engine::Instantiate(*prefab, parent) : nullptr;
}

GameObject* Prefabs::Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent) {
    GameObject* prefab = Get(name);
    return prefab ? engine::Instantiate(*prefab, position, rotation, parent) : nullptr;
}

// Drops the builders as well as the templates: Get fails for a name until it is registered again.
void Prefabs::Clear() {
    for (auto& [name, entry] : Registry()) {
        if (entry.built) Destroy(entry.built.get());
    }
    Registry().clear();
}

}  // namespace engine
