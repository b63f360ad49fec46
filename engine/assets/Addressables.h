#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include <engine/assets/AssetReference.h>
#include <engine/assets/Json.h>
#include <engine/assets/Resources.h>
#include <engine/core/Object.h>

namespace engine {

class GameObject;
class Transform;

enum class AsyncOperationStatus { None, Succeeded, Failed };

namespace addressables_detail {

// Loads one asset by key; on failure returns nullptr and says why in `error`.
using ErasedLoader = std::function<std::shared_ptr<void>(const std::string& key, std::string& error)>;
// For kinds that are engine objects: the id that tells whether the loaded object still exists.
using ObjectIdOf = ObjectId (*)(void* asset);

struct Kind {
    std::type_index type = typeid(void);
    std::string name;
    ErasedLoader fallback;  // used when no loader was set for the kind
    ObjectIdOf objectIdOf = nullptr;
};

std::uint64_t StartLoad(Kind kind, std::string key);
std::uint64_t StartInstantiate(std::string key, Transform* parent, bool instantiateInWorldSpace);
bool IsValid(std::uint64_t id);
AsyncOperationStatus Status(std::uint64_t id);
void* Result(std::uint64_t id);
std::string Error(std::uint64_t id);
void OnCompleted(std::uint64_t id, std::function<void()> callback);
void Release(std::uint64_t id);
void SetLoader(std::type_index type, ErasedLoader loader);
std::string KindName(const std::type_info& type);

template <typename T>
Kind KindOf() {
    Kind kind{typeid(T), KindName(typeid(T)), {}, nullptr};
    if constexpr (std::is_base_of_v<Object, T>) {
        kind.objectIdOf = [](void* asset) { return static_cast<T*>(asset)->id(); };
    } else if constexpr (json_detail::Record<T> || json_detail::HasAdapter<T>) {
        // Records the serializer reads are JSON assets by path under data/.
        kind.fallback = [](const std::string& key, std::string& error) -> std::shared_ptr<void> {
            auto asset = std::make_shared<T>();
            const JsonResult result = Resources::TryLoad(key, *asset);
            if (!result) {
                error = result.error;
                return nullptr;
            }
            return asset;
        };
    }
    return kind;
}

}  // namespace addressables_detail

// The state of one asynchronous load or instancing. Copies name the same operation; once it is released
// every copy reads as invalid. A default handle is invalid.
template <typename T>
class AsyncOperationHandle {
public:
    AsyncOperationHandle() = default;

    bool IsValid() const { return addressables_detail::IsValid(id_); }
    bool IsDone() const { return Status() != AsyncOperationStatus::None; }
    // None while pending (and for an invalid handle).
    AsyncOperationStatus Status() const { return addressables_detail::Status(id_); }
    // The loaded asset or the new instance; nullptr while pending, after a failure, once released, and once
    // an instance or template object is gone.
    T* Result() const { return static_cast<T*>(addressables_detail::Result(id_)); }
    // Why it failed; empty otherwise.
    std::string Error() const { return addressables_detail::Error(id_); }

    // Runs on the main thread when the operation completes, during a later frame than the one that started
    // it and never inside this call (an operation already done calls it on the next frame). Not called once
    // the handle was released.
    void Completed(std::function<void(AsyncOperationHandle)> callback) const {
        if (!callback) return;
        addressables_detail::OnCompleted(id_, [self = *this, cb = std::move(callback)] { cb(self); });
    }
    // The same, but skipped when `owner` (the component whose method the callback calls) is gone by then.
    void Completed(const Object& owner, std::function<void(AsyncOperationHandle)> callback) const {
        if (!callback) return;
        addressables_detail::OnCompleted(id_, [self = *this, ownerId = owner.id(), cb = std::move(callback)] {
            if (Object::IsAlive(ownerId)) cb(self);
        });
    }

    // Same as Addressables::Release(handle).
    void Release() const { addressables_detail::Release(id_); }

    bool operator==(const AsyncOperationHandle&) const = default;

private:
    friend class Addressables;
    explicit AsyncOperationHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

// The addressable asset system: asynchronous loads of assets by key, asynchronous instancing of object
// templates, and release. Everything completes on the main thread in the frame's early-update step, at the
// earliest one frame after the request, so a caller never sees its callback run inside its own call.
// A loaded asset is shared by every load of the same key and kind, and freed when the last is released.
//
// Asset kinds plug in by loader. Two come built in: GameObject (prefab templates by prefab name, see
// Prefabs) and any record the JSON serializer reads (JSON assets by path under data/, see Resources).
// Other layers add theirs with SetLoader (textures, sprites). Loaders survive Runtime::Reset; operations
// and loaded assets do not. Main thread only.
class Addressables {
public:
    template <typename T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& key, std::string& error)>;

    // Replaces the loader of a kind; an empty loader goes back to the built-in one. The loader runs on the
    // main thread when an operation is due; returning nullptr (with `error` set) fails the operation.
    template <typename T>
    static void SetLoader(Loader<T> loader) {
        addressables_detail::ErasedLoader erased;
        if (loader) {
            erased = [load = std::move(loader)](const std::string& key,
                                                std::string& error) -> std::shared_ptr<void> {
                return load(key, error);
            };
        }
        addressables_detail::SetLoader(typeid(T), std::move(erased));
    }

    // Starts loading an asset. An empty reference or unknown key fails (logged) when the operation is due.
    template <typename T>
    static AsyncOperationHandle<T> LoadAssetAsync(const AssetReference& reference) {
        return LoadAssetAsync<T>(reference.RuntimeKey());
    }
    template <typename T>
    // The key is moved into the load; the check misses the move inside the template.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    static AsyncOperationHandle<T> LoadAssetAsync(std::string key) {
        return AsyncOperationHandle<T>(
            addressables_detail::StartLoad(addressables_detail::KindOf<T>(), std::move(key)));
    }

    // Starts making a copy of an object template under `parent`; the copy keeps the template's placement
    // relative to the parent unless `instantiateInWorldSpace`. A parent destroyed before the copy is made
    // fails the operation instead of leaving an orphan at the scene root.
    static AsyncOperationHandle<GameObject> InstantiateAsync(const AssetReference& reference,
                                                             Transform* parent = nullptr,
                                                             bool instantiateInWorldSpace = false);

    // Ends an operation: a pending one never completes, a loaded asset loses one user, an instance made by
    // InstantiateAsync is destroyed. Releasing an invalid or already released handle does nothing.
    template <typename T>
    static void Release(const AsyncOperationHandle<T>& handle) {
        handle.Release();
    }

    // Destroys an instance. For one made by InstantiateAsync this also releases its operation (and so its
    // template); a plain copy of a template loaded earlier is simply destroyed. False for a missing object.
    static bool ReleaseInstance(GameObject* instance);

    // The test switch: loads complete this many frames after the request (at least 1; 1 after Reset).
    static void SetLoadDelayFrames(int frames);
    static int LoadDelayFrames();

    // Operations that have not completed yet.
    static std::size_t PendingCount();
    // Distinct assets currently loaded (each held by one or more operations).
    static std::size_t LoadedAssetCount();
};

}  // namespace engine
