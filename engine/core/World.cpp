#include <engine/core/World.h>

#include <algorithm>
#include <unordered_map>

#include <engine/core/Log.h>
#include <engine/core/Scene.h>
#include <engine/core/ScratchList.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/detail/EngineState.h>

namespace engine {
namespace detail {
void MoveSubtreeToScene(GameObject& root, Scene& scene);
}  // namespace detail

namespace {

// One Instantiate: which original object became which copy, and every Ref the copies hold.
struct CloneContext {
    std::unordered_map<const Object*, Object*> copies;
    std::vector<detail::ClonedRefEntry> refs;
};

std::unique_ptr<Component> CopyComponent(const Component& c) {
    if (!c.cloner()) return nullptr;
    std::unique_ptr<Component> copy = c.cloner()(c);
    copy->SetCloner(c.cloner());
    copy->SetRebuilder(c.rebuilder());
    return copy;
}

GameObject* CloneNode(const GameObject& src, Scene& scene, Transform* copyParent, CloneContext& ctx) {
    std::unique_ptr<Component> t = CopyComponent(src.transform());
    std::unique_ptr<Transform> transform(dynamic_cast<Transform*>(t.get()));
    // Ownership moves to `transform`; a copy that is not a Transform stays with `t` and is freed.
    if (transform) static_cast<void>(t.release());
    if (!transform) transform = std::make_unique<Transform>();
    GameObject* go = GameObject::CreateDetached(scene, src.name(), std::move(transform));
    go->CopySettingsFrom(src);
    ctx.copies[&src] = go;
    ctx.copies[&src.transform()] = &go->transform();
    if (copyParent) copyParent->LinkChild(&go->transform());

    const auto& comps = src.components();
    for (size_t i = 1; i < comps.size(); ++i) {
        const Component& c = *comps[i];
        if (c.engineState().destroyPending) continue;
        std::unique_ptr<Component> copy = CopyComponent(c);
        if (!copy) continue;
        Component* raw = copy.get();
        go->AdoptComponent(std::move(copy));
        ctx.copies[&c] = raw;
    }
    for (Transform* child : src.transform().children()) {
        if (child->gameObject().destroyPending()) continue;
        CloneNode(child->gameObject(), scene, &go->transform(), ctx);
    }
    return go;
}

// Refs copied from the original that named something inside it now name that thing's copy
// (`copyOf` answers none for what lies outside the original).
template <class CopyOf>
void RepointCopiedRefs(const std::vector<detail::ClonedRefEntry>& refs, CopyOf&& copyOf) {
    for (const auto& entry : refs) {
        Object* target = entry.read(entry.ref);
        if (!target) continue;
        if (Object* copy = copyOf(target)) entry.repoint(entry.ref, copy);
    }
}

GameObject* CloneTree(const GameObject& original, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : SceneManager::GetActiveScene();
    CloneContext ctx;
    GameObject* root = nullptr;
    {
        // Every Ref copied while the copies are made registers in ctx.refs.
        detail::SetCloneRefSink(&ctx.refs);
        try {
            root = CloneNode(original, scene, nullptr, ctx);
        } catch (const std::exception& e) {
            detail::SetCloneRefSink(nullptr);
            Log::Exception(e, "Instantiate '" + original.name() + "'");
            throw;
        }
        detail::SetCloneRefSink(nullptr);
    }
    RepointCopiedRefs(ctx.refs, [&ctx](const Object* target) -> Object* {
        auto it = ctx.copies.find(target);
        return it != ctx.copies.end() ? it->second : nullptr;
    });
    root->SetName(original.name() + "(Clone)");
    if (parent) parent->LinkChild(&root->transform());
    return root;
}

void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* child : go.transform().children()) CollectSubtree(child->gameObject(), out);
}

void DisableSubtree(GameObject& go) {
    // An OnDisable may destroy objects (at once while tearing down): walk snapshots, skip what is gone.
    ScratchList<Ref<Component>> comps;
    for (const auto& c : go.components()) comps->emplace_back(c.get());
    for (auto& c : *comps) {
        if (c) detail::CallOnDisable(c.get());
    }
    ScratchList<Ref<GameObject>> kids;
    for (Transform* child : go.transform().children()) kids->emplace_back(&child->gameObject());
    for (auto& k : *kids) {
        if (k) DisableSubtree(*k);
    }
}

void RunOnDestroy(Component& c) {
    auto& s = c.engineState();
    if (s.destroyed) return;
    detail::StopRoutinesOf(&c);
    detail::CancelInvokesOf(&c);
    const bool wasAwake = s.awakened;
    s.destroyed = true;
    if (wasAwake) Runtime::Guard("OnDestroy", &c, [&c] { c.OnDestroy(); });
}

// The live (not destroy-pending) components and children, as Instantiate copies them.
template <class F>
void ForEachLiveComponent(const GameObject& go, F&& visit) {
    for (const auto& c : go.components()) {
        if (!c->engineState().destroyPending) visit(*c);
    }
}
template <class F>
void ForEachLiveChild(const GameObject& go, F&& visit) {
    for (Transform* child : go.transform().children()) {
        if (!child->gameObject().destroyPending()) visit(child->gameObject());
    }
}

// Whether the copy still holds, in order, a component of the same class for each of the original's and
// a child of the same shape for each of its children. Extra ones at the end are allowed: they go.
bool SameShape(const GameObject& copy, const GameObject& original) {
    ScratchList<const Component*> mine;
    ForEachLiveComponent(copy, [&mine](const Component& c) { mine->push_back(&c); });
    size_t i = 0;
    bool same = true;
    ForEachLiveComponent(original, [&](const Component& c) {
        if (!same) return;
        // The transform (always first) stays; every other component is rebuilt by its class's copy.
        same = i < mine->size() && (*mine)[i]->cloner() == c.cloner() && (i == 0 || c.rebuilder());
        ++i;
    });
    if (!same) return false;
    ScratchList<const GameObject*> kids;
    ForEachLiveChild(copy, [&kids](const GameObject& k) { kids->push_back(&k); });
    size_t k = 0;
    ForEachLiveChild(original, [&](const GameObject& child) {
        if (!same) return;
        same = k < kids->size() && SameShape(*(*kids)[k], child);
        ++k;
    });
    return same;
}

// Which original object became which object of the copy, for pointing copied Refs at the copy's own.
using CopyMap = std::vector<std::pair<const Object*, Object*>>;

// The end of the copy's old life, as a destroy would end it: components added since go at once, the
// rest get OnDestroy while every object of the copy still exists.
void EndNode(GameObject& copy, const GameObject& original) {
    ScratchList<Component*> mine;
    ForEachLiveComponent(copy, [&mine](Component& c) { mine->push_back(&c); });
    size_t theirs = 0;
    ForEachLiveComponent(original, [&theirs](const Component&) { ++theirs; });
    for (size_t i = mine->size(); i-- > theirs;) detail::DestroyComponentNow(*(*mine)[i]);
    for (size_t i = 1; i < theirs; ++i) RunOnDestroy(*(*mine)[i]);
    ScratchList<GameObject*> kids;
    ForEachLiveChild(copy, [&kids](GameObject& k) { kids->push_back(&k); });
    size_t k = 0;
    ForEachLiveChild(original, [&](const GameObject& child) { EndNode(*(*kids)[k++], child); });
}

void RebuildNode(GameObject& copy, const GameObject& original, CopyMap& map,
                 std::vector<detail::ClonedRefEntry>& refs) {
    ScratchList<Component*> mine;
    ForEachLiveComponent(copy, [&mine](Component& c) { mine->push_back(&c); });
    ScratchList<const Component*> theirs;
    ForEachLiveComponent(original, [&theirs](const Component& c) { theirs->push_back(&c); });

    Transform& t = copy.transform();
    t.CopyPlacementFrom(original.transform());
    t.RenewIdentity();
    copy.RenewIdentity();
    copy.CopySettingsFrom(original);
    map.emplace_back(&original, &copy);
    map.emplace_back(&original.transform(), &t);
    for (size_t i = 1; i < theirs->size(); ++i) {
        Component* old = (*mine)[i];
        const Component& from = *(*theirs)[i];
        detail::UnregisterComponent(old);
        Component* fresh = from.rebuilder()(*old, from, &refs);
        fresh->SetCloner(from.cloner());
        fresh->SetRebuilder(from.rebuilder());
        fresh->AttachTo(&copy);
        detail::RegisterComponent(fresh);
        map.emplace_back(&from, fresh);
    }

    ScratchList<GameObject*> kids;
    ForEachLiveChild(copy, [&kids](GameObject& k) { kids->push_back(&k); });
    ScratchList<const GameObject*> theirKids;
    ForEachLiveChild(original, [&theirKids](const GameObject& k) { theirKids->push_back(&k); });
    for (size_t k = 0; k < theirKids->size(); ++k) RebuildNode(*(*kids)[k], *(*theirKids)[k], map, refs);
    // Children added since (a model, a marker) are not part of a fresh copy: inactive and loose, they
    // are destroyed at the end of the frame.
    for (size_t k = theirKids->size(); k < kids->size(); ++k) {
        GameObject& extra = *(*kids)[k];
        extra.SetActive(false);
        extra.transform().SetParent(nullptr, false);
        Destroy(extra);
    }
}

}  // namespace

void DestroyIntoPool(GameObject& copy, const GameObject& original, Transform& holder, float delay) {
    if (!Object::IsAlive(copy.id()) || copy.destroyPending()) return;
    auto& st = detail::State();
    if (delay > 0) {
        st.delayedDestroys.push_back(
            {&copy, copy.id(), Time::timeAsDouble() + delay, const_cast<GameObject*>(&original), &holder});
        return;
    }
    if (st.tearingDown) {
        Destroy(copy);
        return;
    }
    copy.MarkDestroyPending();
    st.poolReturns.push_back({&copy, const_cast<GameObject*>(&original), &holder});
}

bool Reinstantiate(GameObject& copy, const GameObject& original) {
    if (copy.activeInHierarchy() || !SameShape(copy, original)) return false;
    ScratchList<std::pair<const Object*, Object*>> map;
    ScratchList<detail::ClonedRefEntry> refs;
    EndNode(copy, original);
    // An OnDestroy may have taken apart what was checked.
    if (!SameShape(copy, original)) return false;
    RebuildNode(copy, original, *map, *refs);
    RepointCopiedRefs(*refs, [&map](const Object* target) -> Object* {
        auto it =
            std::find_if(map->begin(), map->end(), [target](const auto& m) { return m.first == target; });
        return it != map->end() ? it->second : nullptr;
    });
    // As after Instantiate: a copy that is active by now wakes at once.
    copy.RefreshActiveInHierarchy();
    return true;
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    const Vector3 worldPos = original.transform().position();
    const Quaternion worldRot = original.transform().rotation();
    GameObject* copy = CloneTree(original, parent);
    if (parent && worldPositionStays) copy->transform().SetPositionAndRotation(worldPos, worldRot);
    // Awake and OnEnable run now, as for any new object; Start waits for the next Start phase.
    copy->RefreshActiveInHierarchy();
    return copy;
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    GameObject* copy = CloneTree(original, parent);
    copy->transform().SetPositionAndRotation(position, rotation);
    // Awake and OnEnable run now, as for any new object; Start waits for the next Start phase.
    copy->RefreshActiveInHierarchy();
    return copy;
}

void Destroy(GameObject* object, float delay) {
    if (!object || !Object::IsAlive(object->id())) return;
    auto& st = detail::State();
    if (delay > 0) {
        st.delayedDestroys.push_back({object, object->id(), Time::timeAsDouble() + delay, {}, {}});
        return;
    }
    if (object->destroyPending()) return;
    object->MarkDestroyPending();
    if (st.tearingDown) {
        detail::DestroyObjectNow(*object);
        return;
    }
    st.destroyObjects.emplace_back(object);
}

void Destroy(Component* component, float delay) {
    if (!component || !Object::IsAlive(component->id())) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Destroying the transform component is not permitted. Destroy the game object instead.");
        return;
    }
    auto& st = detail::State();
    if (delay > 0) {
        st.delayedDestroys.push_back({component, component->id(), Time::timeAsDouble() + delay, {}, {}});
        return;
    }
    auto& s = component->engineState();
    if (s.destroyPending) return;
    s.destroyPending = true;
    if (st.tearingDown) {
        detail::DestroyComponentNow(*component);
        return;
    }
    st.destroyComponents.emplace_back(component);
}

void DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent()) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    detail::MoveSubtreeToScene(object, detail::DontDestroyScene());
}

GameObject* FindGameObject(std::string_view name) {
    const size_t slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    GameObject* found = nullptr;
    detail::ForEachLiveObject(false, [&](GameObject& go) {
        if (go.name() != head) return true;
        if (slash == std::string_view::npos) {
            found = &go;
            return false;
        }
        if (Transform* t = go.transform().Find(name.substr(slash + 1))) {
            if (t->gameObject().activeInHierarchy()) {
                found = &t->gameObject();
                return false;
            }
        }
        return true;
    });
    return found;
}

GameObject* FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    detail::ForEachLiveObject(false, [&](GameObject& go) {
        if (!go.CompareTag(tag)) return true;
        found = &go;
        return false;
    });
    return found;
}

namespace detail {

void ForEachLiveObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    auto& st = State();
    auto walk = [&](Scene& scene) {
        for (const auto& go : scene.objects()) {
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (!visit(*go)) return false;
        }
        return true;
    };
    for (auto& scene : st.scenes) {
        if (!walk(*scene)) return;
    }
    if (st.dontDestroyScene) walk(*st.dontDestroyScene);
}

namespace {
// The place of the walk's scenes: loaded scenes in load order, then the one kept across loads; -1 for a
// scene the walk skips (the prefab templates).
int WalkRank(const Scene& scene) {
    auto& st = State();
    for (size_t i = 0; i < st.scenes.size(); ++i) {
        if (st.scenes[i].get() == &scene) return static_cast<int>(i);
    }
    if (st.dontDestroyScene.get() == &scene) return static_cast<int>(st.scenes.size());
    return -1;
}

size_t IndexOn(const GameObject& go, const Component& c) {
    const auto& list = go.components();
    return static_cast<size_t>(
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }) - list.begin());
}
}  // namespace

bool InLiveScene(const Component& c) {
    return WalkRank(c.gameObject().scene()) >= 0;
}

bool WalkedBefore(const Component& a, const Component& b) {
    const GameObject& ga = a.gameObject();
    const GameObject& gb = b.gameObject();
    if (&ga.scene() != &gb.scene()) return WalkRank(ga.scene()) < WalkRank(gb.scene());
    if (&ga != &gb) return ga.sceneSlot < gb.sceneSlot;
    return IndexOn(ga, a) < IndexOn(gb, b);
}

Component* InstantiateComponentCopy(const Component& component, GameObject* copy) {
    // The copy has the same component at the same place in its list.
    const auto& original = component.gameObject().components();
    auto it =
        std::find_if(original.begin(), original.end(), [&](const auto& c) { return c.get() == &component; });
    if (!copy || it == original.end()) return nullptr;
    size_t index = static_cast<size_t>(it - original.begin());
    size_t skipped = 0;
    for (size_t i = 0; i < index; ++i) {
        if (original[i]->engineState().destroyPending) ++skipped;
    }
    index -= skipped;
    return index < copy->components().size() ? copy->components()[index].get() : nullptr;
}

void DestroyComponentNow(Component& c) {
    CallOnDisable(&c);
    RunOnDestroy(c);
    std::unique_ptr<Component> owned = c.gameObject().DetachComponent(&c);
    // `owned` frees the component here: from now on every Ref to it reads as empty.
}

void ReturnToPoolNow(const PoolReturn& entry) {
    GameObject* copy = entry.copy.get();
    if (!copy) return;
    Transform* holder = entry.holder.get();
    const GameObject* original = entry.original.get();
    if (!holder || !original || holder->gameObject().activeInHierarchy()) {
        DestroyObjectNow(*copy);
        return;
    }
    // Parked under the inactive holder, the copy gets its OnDisable callbacks here.
    copy->transform().SetParent(holder, false);
    copy->ClearDestroyPending();
    if (!Reinstantiate(*copy, *original)) DestroyObjectNow(*copy);
}

void DestroyObjectNow(GameObject& go) {
    // Callbacks first, for the whole subtree, while every object in it still exists.
    if (go.activeInHierarchy()) DisableSubtree(go);
    ScratchList<GameObject*> subtree;
    CollectSubtree(go, *subtree);
    ScratchList<Ref<GameObject>> alive;
    alive->assign(subtree->begin(), subtree->end());
    for (auto& r : *alive) {
        if (!r) continue;
        r->MarkDestroyPending();
        ScratchList<Ref<Component>> comps;
        for (const auto& c : r->components()) comps->emplace_back(c.get());
        for (auto& c : *comps) {
            if (c) RunOnDestroy(*c);
        }
    }
    if (!Object::IsAlive(go.id())) return;
    // OnDestroy may have added children or reparented: collect the subtree again.
    subtree->clear();
    CollectSubtree(go, *subtree);
    go.transform().UnlinkFromParent();
    // Free leaves first, so no freed parent is ever reachable from a live child.
    for (auto it = subtree->rbegin(); it != subtree->rend(); ++it) {
        GameObject* obj = *it;
        obj->transform().UnlinkFromParent();
        for (const auto& c : obj->components()) RunOnDestroy(*c);
        std::unique_ptr<GameObject> owned = obj->scene().Release(*obj);
    }
}

}  // namespace detail
}  // namespace engine
