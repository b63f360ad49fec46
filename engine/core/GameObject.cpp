/*
 * Builds game objects, owns their components and carries activation changes down the hierarchy. A
 * component is attached and registered first; its callbacks follow only if the object is active
 * and outside a template store. Active state is cached per object and recomputed from the parent's
 * cached value, so parents must be refreshed before children. Callbacks can change the object
 * while it is being processed, which is why the code copies lists and tests conditions again after
 * each call.
 */
#include <engine/core/GameObject.h>

#include <algorithm>

#include <engine/core/Layers.h>
#include <engine/core/Log.h>
#include <engine/core/Scene.h>
#include <engine/core/ScratchList.h>
#include <engine/core/detail/EngineState.h>

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Components go in reverse order so that later ones, which may refer to earlier ones, go first;
    // the Transform (always first) goes last.
    while (!components_.empty()) {
        // Unregister while the component still exists: this reads its saved indices and clears the
        // registry's raw pointers to it.
        detail::UnregisterComponent(components_.back().get());
        components_.pop_back();
    }
}

GameObject* GameObject::CreateIn(Scene& scene, std::string name) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    scene.Adopt(std::move(go));
    auto t = std::make_unique<Transform>();
    t->SetCloner(&detail::CloneAs<Transform>);
    raw->transform_ = t.get();
    raw->AdoptComponent(std::move(t));
    // The flag is set directly, without a refresh, so the new Transform gets Awake but no
    // OnEnable.
    raw->activeInHierarchy_ = !scene.isTemplateStore();
    detail::CallAwake(raw->transform_);
    return raw;
}

// Leaves activeInHierarchy_ false whatever activeSelf_ says; a later RefreshActiveInHierarchy has
// to wake the object. The transform must not be null, as AdoptComponent dereferences it.
GameObject* GameObject::CreateDetached(Scene& scene, std::string name, std::unique_ptr<Transform> t) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    scene.Adopt(std::move(go));
    raw->transform_ = t.get();
    raw->AdoptComponent(std::move(t));
    return raw;
}

void GameObject::CopySettingsFrom(const GameObject& other) {
    tag_ = other.tag_;
    layer_ = other.layer_;
    // Written without a refresh, so no callbacks run and activeInHierarchy_ keeps its old value
    // until the next one.
    activeSelf_ = other.activeSelf_;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : SceneManager::GetActiveScene();
    GameObject* go = CreateIn(scene, std::move(name));
    if (parent) {
        parent->LinkChild(go->transform_);
        // CreateIn made the object active as a root. Under an inactive parent this turns
        // activeInHierarchy_ false again, while activeSelf_ stays true.
        go->RefreshActiveInHierarchy();
    }
    return go;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerMask::kLayerCount) {
        Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = transform_->parent();
    bool now = activeSelf_ && !scene_->isTemplateStore() && (!p || p->gameObject().activeInHierarchy());
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (now) {
            // Copy: callbacks may add components.
            ScratchList<Ref<Component>> list;
            // Refs let the loop skip components destroyed by an earlier callback. Awake also runs
            // for disabled components; OnEnable needs the enabled flag and an object that Awake
            // has not deactivated.
            for (auto& c : components_) list->emplace_back(c.get());
            for (auto& r : *list) {
                Component* c = r.get();
                if (!c || !activeInHierarchy_) continue;
                detail::CallAwake(c);
                if (c->enabled() && activeInHierarchy_) detail::CallOnEnable(c);
            }
        } else {
            // Indexing with a fresh size check survives an OnDisable that adds components and
            // reallocates the vector.
            for (size_t i = 0; i < components_.size(); ++i) detail::CallOnDisable(components_[i].get());
        }
    }
    // Children follow; copy the list because callbacks may reparent.
    ScratchList<Ref<Transform>> kids;
    // Children are visited even if this object's own state did not change, since one may have just
    // been linked, as in Create.
    kids->assign(transform_->children().begin(), transform_->children().end());
    for (auto& k : *kids) {
        if (k) k->gameObject().RefreshActiveInHierarchy();
    }
}

Component* GameObject::AddComponentImpl(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    AdoptComponent(std::move(c));
    if (scene_->isTemplateStore()) return raw;
    if (activeInHierarchy_) {
        detail::CallAwake(raw);
        // Awake may have disabled the component, deactivated the object or marked the component
        // destroyed, so all three are tested afterwards.
        if (raw->enabled() && activeInHierarchy_ && !raw->engineState().destroyed) detail::CallOnEnable(raw);
    }
    return raw;
}

void GameObject::AdoptComponent(std::unique_ptr<Component> c) {
    c->AttachTo(this);
    detail::RegisterComponent(c.get());
    components_.push_back(std::move(c));
}

std::unique_ptr<Component> GameObject::DetachComponent(Component* c) {
    auto it =
        std::find_if(components_.begin(), components_.end(), [c](const auto& p) { return p.get() == c; });
    if (it == components_.end()) return nullptr;
    // Ownership moves out before the erase, which would otherwise destroy the component. The
    // caller receives it unregistered, with no OnDisable run here.
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    detail::UnregisterComponent(owned.get());
    return owned;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    Transform* old = transform_;
    t->CopyPlacementFrom(*old);
    Transform* raw = t.get();
    // Take over the old transform's place in the hierarchy.
    Transform* parent = old->parent();
    int sibling = old->GetSiblingIndex();
    // A copy, because unlinking the children below changes the old transform's own list. The
    // parent and sibling index are likewise read before the unlinking loses them.
    std::vector<Transform*> kids = old->children();
    old->UnlinkFromParent();
    for (Transform* k : kids) k->UnlinkFromParent();
    t->AttachTo(this);
    // Must come before the assignment to the front slot, which frees the old transform. That slot
    // is the Transform's by rule, as it is the first component adopted.
    detail::UnregisterComponent(old);
    detail::RegisterComponent(raw);
    components_.front() = std::move(t);  // frees the old transform
    transform_ = raw;
    if (parent) {
        parent->LinkChild(raw);
        raw->SetSiblingIndex(sibling);
    }
    for (Transform* k : kids) raw->LinkChild(k);
    if (!scene_->isTemplateStore() && activeInHierarchy_) {
        detail::CallAwake(raw);
        if (raw->enabled()) detail::CallOnEnable(raw);
    }
}

// Searches depth first, an object's own components before its children's. An inactive object cuts
// off its whole subtree unless includeInactive is set. With firstOnly, `out` must start empty,
// because any entry in it ends the walk after the first child.
void GameObject::CollectInChildren(std::vector<Component*>& out, bool includeInactive, bool firstOnly,
                                   bool (*match)(Component*)) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (match(c.get())) {
            out.push_back(c.get());
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform_->children()) {
        child->gameObject().CollectInChildren(out, includeInactive, firstOnly, match);
        if (firstOnly && !out.empty()) return;
    }
}

}  // namespace engine

namespace engine {

const GameObject* GameObject::ParentObject() const {
    const Transform* parent = transform_ ? transform_->parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

}  // namespace engine
