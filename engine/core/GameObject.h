#pragma once

#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <engine/core/Object.h>
#include <engine/core/ScratchList.h>

namespace engine {

class Component;
class Transform;
class Scene;

// An object in a scene: a name, tag, layer, active flag, a Transform and its components.
// Scenes own their objects and objects own their components; everything else holds Refs.
class GameObject : public Object {
public:
    // Creates an object in the active scene, or under `parent` (in the parent's scene).
    // The pointer is for immediate use; keep a Ref<GameObject> if you hold on to it.
    static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
    static GameObject* CreateIn(Scene& scene, std::string name);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    template <class T, class... CtorArgs>
    T* AddComponent(CtorArgs&&... args);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = As<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = As<T>(c.get())) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same into `out` (emptied first), for callers that keep a list from frame to frame.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Engine bookkeeping.
    bool destroyPending() const { return destroyPending_; }
    void MarkDestroyPending() { destroyPending_ = true; }
    // A copy taken back into its pool at the end of the frame lives on (see DestroyIntoPool).
    void ClearDestroyPending() { destroyPending_ = false; }
    void SetSceneInternal(Scene* scene) { scene_ = scene; }
    // Grows with every adoption into a scene, so a scene's list of objects is in the order of their slots.
    size_t sceneSlot = 0;
    void RefreshActiveInHierarchy();  // recomputes this subtree and runs the enable/disable callbacks
    std::unique_ptr<Component> DetachComponent(Component* c);
    void AdoptComponent(std::unique_ptr<Component> c);  // registers without lifecycle calls
    void ReplaceTransform(std::unique_ptr<Transform> t);
    // An inactive shell around a given transform, with no lifecycle calls (used by Instantiate).
    static GameObject* CreateDetached(Scene& scene, std::string name, std::unique_ptr<Transform> transform);
    void CopySettingsFrom(const GameObject& other);

private:
    friend class Scene;
    explicit GameObject(std::string name);
    const GameObject* ParentObject() const;

    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return dynamic_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);  // an interface implemented by a component
        }
    }
    void CollectInChildren(std::vector<Component*>& out, bool includeInactive, bool firstOnly,
                           bool (*match)(Component*)) const;
    Component* AddComponentImpl(std::unique_ptr<Component> c);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

namespace detail {
template <class T>
std::unique_ptr<Component> CloneAs(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(c));
    } else {
        // Not copyable: the copy starts at the class defaults.
        return std::make_unique<T>();
    }
}

// The copy constructor run in the place of an ended component of the same class. A class that cannot be
// copied starts at its defaults, as CloneAs makes it. A copy that throws ends the program: the memory
// would otherwise be owned without an object in it.
template <class T>
Component* RebuildAs(Component& old, const Component& original, std::vector<ClonedRefEntry>* refs) noexcept {
    T* place = static_cast<T*>(&old);
    place->~T();
    SetCloneRefSink(refs);
    if constexpr (std::is_copy_constructible_v<T>) {
        ::new (static_cast<void*>(place)) T(static_cast<const T&>(original));
    } else {
        ::new (static_cast<void*>(place)) T();
    }
    SetCloneRefSink(nullptr);
    return place;
}
}  // namespace detail

}  // namespace engine

#include <engine/core/Component.h>
#include <engine/core/Transform.h>

namespace engine {

template <class T, class... CtorArgs>
T* GameObject::AddComponent(CtorArgs&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto owned = std::make_unique<T>(std::forward<CtorArgs>(args)...);
    T* raw = owned.get();
    owned->SetCloner(&detail::CloneAs<T>);
    owned->SetRebuilder(&detail::RebuildAs<T>);
    if constexpr (std::is_base_of_v<Transform, T>) {
        // A RectTransform and the like replace the object's plain Transform.
        ReplaceTransform(std::move(owned));
        return raw;
    } else {
        AddComponentImpl(std::move(owned));
        return raw;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<Component*> found;
    CollectInChildren(found, includeInactive, true, [](Component* c) { return As<T>(c) != nullptr; });
    return found.empty() ? nullptr : As<T>(found.front());
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    ScratchList<Component*> found;
    CollectInChildren(*found, includeInactive, false, [](Component* c) { return As<T>(c) != nullptr; });
    out.clear();
    out.reserve(found->size());
    for (Component* c : *found) out.push_back(As<T>(c));
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->ParentObject()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace engine
