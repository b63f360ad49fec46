#include <engine/assets/Addressables.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <map>
#include <unordered_map>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

namespace engine {
namespace addressables_detail {
namespace {

struct Operation {
    Kind kind;
    std::string key;
    std::uint64_t dueFrame = 0;
    AsyncOperationStatus status = AsyncOperationStatus::None;
    std::string error;
    // The loaded asset this operation holds one use of (set once it succeeded).
    bool holdsAsset = false;
    void* asset = nullptr;
    // For engine objects: read before the object can be freed, since a freed object cannot be asked.
    ObjectId assetObject;
    // Instancing only.
    bool instantiate = false;
    bool hadParent = false;
    bool worldSpace = false;
    Ref<Transform> parent;
    Ref<GameObject> instance;
    std::vector<std::function<void()>> callbacks;
};

struct CacheEntry {
    std::shared_ptr<void> asset;
    ObjectId object;
    int users = 0;
};

using CacheKey = std::pair<std::type_index, std::string>;
using InstanceKey = std::pair<std::uint32_t, std::uint32_t>;

struct State {
    bool installed = false;
    int delayFrames = 1;
    // Ordered by id, which is creation order: operations due in the same frame complete in request order.
    std::map<std::uint64_t, Operation> operations;
    std::map<CacheKey, CacheEntry> cache;
    std::map<InstanceKey, std::uint64_t> instances;
};

State& TheState() {
    static State state;
    return state;
}

// Ids are never reused, not even across Runtime::Reset, so a stale handle never names a newer operation.
std::uint64_t g_nextId = 0;

std::unordered_map<std::type_index, ErasedLoader>& Loaders() {
    static std::unordered_map<std::type_index, ErasedLoader> loaders;
    return loaders;
}

InstanceKey KeyOf(ObjectId id) {
    return {id.index, id.generation};
}

Operation* Find(std::uint64_t id) {
    auto& ops = TheState().operations;
    auto it = ops.find(id);
    return it == ops.end() ? nullptr : &it->second;
}

std::shared_ptr<void> LoadPrefabTemplate(const std::string& key, std::string& error) {
    if (!Prefabs::Contains(key)) {
        error = "no prefab of that name is registered";
        return nullptr;
    }
    GameObject* root = Prefabs::Get(key);
    if (!root) {
        error = "its template could not be built";
        return nullptr;
    }
    // The template store owns templates; the cache only points at them.
    return std::shared_ptr<void>(root, [](void*) {});
}

ErasedLoader LoaderFor(const Kind& kind) {
    auto it = Loaders().find(kind.type);
    if (it != Loaders().end() && it->second) return it->second;
    if (kind.fallback) return kind.fallback;
    if (kind.type == std::type_index(typeid(GameObject))) return LoadPrefabTemplate;
    return {};
}

// Object templates can be freed under the cache (a prefab registered again); other assets live as long
// as the cache holds them.
bool Alive(const Kind& kind, const void* asset, ObjectId object) {
    return asset && (!kind.objectIdOf || Object::IsAlive(object));
}

// Takes one use of the operation's asset, loading it when no other operation holds it.
bool Acquire(Operation& op) {
    if (op.key.empty()) {
        op.error = "the asset reference is empty";
        return false;
    }
    CacheEntry& entry = TheState().cache[{op.kind.type, op.key}];
    // An object template can vanish under the cache (its prefab registered again): load it afresh.
    if (!Alive(op.kind, entry.asset.get(), entry.object)) {
        std::string error;
        std::shared_ptr<void> loaded;
        if (ErasedLoader loader = LoaderFor(op.kind)) {
            try {
                loaded = loader(op.key, error);
            } catch (const std::exception& e) {
                error = std::string("the loader threw: ") + e.what();
            } catch (...) {
                error = "the loader threw";
            }
            if (!loaded && error.empty()) error = "not found";
        } else {
            error = "no loader handles this kind of asset";
        }
        const ObjectId object = loaded && op.kind.objectIdOf ? op.kind.objectIdOf(loaded.get()) : ObjectId{};
        if (!Alive(op.kind, loaded.get(), object)) {
            if (entry.users == 0) TheState().cache.erase({op.kind.type, op.key});
            op.error = error.empty() ? "the loader gave an object that is already gone" : error;
            return false;
        }
        entry.asset = std::move(loaded);
        entry.object = object;
    }
    ++entry.users;
    op.holdsAsset = true;
    op.asset = entry.asset.get();
    op.assetObject = entry.object;
    return true;
}

void Unacquire(Operation& op) {
    if (!op.holdsAsset) return;
    op.holdsAsset = false;
    op.asset = nullptr;
    auto& cache = TheState().cache;
    auto it = cache.find({op.kind.type, op.key});
    if (it != cache.end() && --it->second.users <= 0) cache.erase(it);
}

// Gone, or going at the end of this frame with one of its ancestors: an instance made under it would die
// with it at once.
bool ParentGone(const Operation& op) {
    if (!op.hadParent) return false;
    for (const Transform* t = op.parent.get(); t; t = t->parent()) {
        if (t->gameObject().destroyPending()) return true;
    }
    return !op.parent;
}

void Complete(std::uint64_t id, Operation& op) {
    bool ok = Acquire(op);
    if (ok && op.instantiate) {
        if (ParentGone(op)) {
            op.error = "its parent was destroyed before the instance was made";
            Unacquire(op);
            ok = false;
        } else {
            GameObject* copy =
                Instantiate(*static_cast<GameObject*>(op.asset), op.parent.get(), op.worldSpace);
            op.instance = copy;
            TheState().instances[KeyOf(copy->id())] = id;
        }
    }
    if (ok) {
        op.status = AsyncOperationStatus::Succeeded;
        return;
    }
    op.status = AsyncOperationStatus::Failed;
    op.error = std::string(op.instantiate ? "cannot instantiate " : "cannot load ") + op.kind.name + " '" +
               op.key + "': " + op.error;
    Log::Error("Addressables: " + op.error);
}

void ReleaseOperation(std::uint64_t id) {
    State& st = TheState();
    auto it = st.operations.find(id);
    if (it == st.operations.end()) return;
    Operation op = std::move(it->second);
    st.operations.erase(it);
    if (op.instantiate && op.instance) {
        st.instances.erase(KeyOf(op.instance->id()));
        Destroy(op.instance.get());
    }
    Unacquire(op);
}

void Tick() {
    State& st = TheState();
    // Instances destroyed by other means (their parent went, a scene unloaded) give their template back.
    for (auto it = st.instances.begin(); it != st.instances.end();) {
        Operation* op = Find(it->second);
        if (op && op->instance) {
            ++it;
            continue;
        }
        if (op) Unacquire(*op);
        it = st.instances.erase(it);
    }

    const std::uint64_t frame = Time::frameCount();
    std::vector<std::uint64_t> due;
    for (const auto& [id, op] : st.operations) {
        const bool pendingAndDue = op.status == AsyncOperationStatus::None && op.dueFrame <= frame;
        const bool doneWithCallbacks = op.status != AsyncOperationStatus::None && !op.callbacks.empty();
        if (pendingAndDue || doneWithCallbacks) due.push_back(id);
    }
    for (std::uint64_t id : due) {
        Operation* op = Find(id);
        if (!op) continue;  // released by an earlier callback
        if (op->status == AsyncOperationStatus::None) Complete(id, *op);
        std::vector<std::function<void()>> callbacks;
        callbacks.swap(op->callbacks);
        for (auto& callback : callbacks) {
            // A callback may release its own operation; the ones after it are then not called.
            if (!Find(id)) break;
            Runtime::Guard("asset completion callback", nullptr, callback);
        }
    }
}

void EnsureInstalled() {
    State& st = TheState();
    if (st.installed) return;
    st.installed = true;
    Runtime::AddSystem(FramePhase::EarlyUpdate, Tick);
    // Reset drops systems and hooks after calling the hooks, so the next request installs both again.
    Runtime::AddResetHook([] {
        State& s = TheState();
        s.operations.clear();
        s.cache.clear();
        s.instances.clear();
        s.delayFrames = 1;
        s.installed = false;
    });
}

std::uint64_t Start(Operation op) {
    EnsureInstalled();
    State& st = TheState();
    op.dueFrame = Time::frameCount() + static_cast<std::uint64_t>(st.delayFrames);
    const std::uint64_t id = ++g_nextId;
    st.operations.emplace(id, std::move(op));
    return id;
}

}  // namespace

std::uint64_t StartLoad(Kind kind, std::string key) {
    Operation op;
    op.kind = std::move(kind);
    op.key = std::move(key);
    return Start(std::move(op));
}

std::uint64_t StartInstantiate(std::string key, Transform* parent, bool instantiateInWorldSpace) {
    Operation op;
    op.kind = KindOf<GameObject>();
    op.key = std::move(key);
    op.instantiate = true;
    op.hadParent = parent != nullptr;
    op.parent = parent;
    op.worldSpace = instantiateInWorldSpace;
    return Start(std::move(op));
}

bool IsValid(std::uint64_t id) {
    return Find(id) != nullptr;
}

AsyncOperationStatus Status(std::uint64_t id) {
    const Operation* op = Find(id);
    return op ? op->status : AsyncOperationStatus::None;
}

void* Result(std::uint64_t id) {
    const Operation* op = Find(id);
    if (!op || op->status != AsyncOperationStatus::Succeeded) return nullptr;
    if (op->instantiate) return op->instance.get();
    return Alive(op->kind, op->asset, op->assetObject) ? op->asset : nullptr;
}

std::string Error(std::uint64_t id) {
    const Operation* op = Find(id);
    return op ? op->error : std::string();
}

void OnCompleted(std::uint64_t id, std::function<void()> callback) {
    if (Operation* op = Find(id)) op->callbacks.push_back(std::move(callback));
}

void Release(std::uint64_t id) {
    ReleaseOperation(id);
}

void SetLoader(std::type_index type, ErasedLoader loader) {
    if (loader) {
        Loaders()[type] = std::move(loader);
    } else {
        Loaders().erase(type);
    }
}

std::string KindName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // "engine::GameObject" reads better in a log line as "GameObject".
    if (const auto colon = name.rfind("::");
        colon != std::string::npos && name.find('<') == std::string::npos) {
        name.erase(0, colon + 2);
    }
    return name;
}

}  // namespace addressables_detail

AsyncOperationHandle<GameObject> Addressables::InstantiateAsync(const AssetReference& reference,
                                                                Transform* parent,
                                                                bool instantiateInWorldSpace) {
    return AsyncOperationHandle<GameObject>(
        addressables_detail::StartInstantiate(reference.RuntimeKey(), parent, instantiateInWorldSpace));
}

bool Addressables::ReleaseInstance(GameObject* instance) {
    if (!instance || !Object::IsAlive(instance->id())) return false;
    auto& st = addressables_detail::TheState();
    auto it = st.instances.find(addressables_detail::KeyOf(instance->id()));
    if (it != st.instances.end()) {
        addressables_detail::ReleaseOperation(it->second);
    } else {
        Destroy(instance);
    }
    return true;
}

void Addressables::SetLoadDelayFrames(int frames) {
    addressables_detail::TheState().delayFrames = std::max(1, frames);
}

int Addressables::LoadDelayFrames() {
    return addressables_detail::TheState().delayFrames;
}

std::size_t Addressables::PendingCount() {
    std::size_t pending = 0;
    for (const auto& [id, op] : addressables_detail::TheState().operations) {
        if (op.status == AsyncOperationStatus::None) ++pending;
    }
    return pending;
}

std::size_t Addressables::LoadedAssetCount() {
    return addressables_detail::TheState().cache.size();
}

}  // namespace engine
