#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Listed.h>
#include <engine/core/Quaternion.h>
#include <engine/core/Vector3.h>

namespace engine {

class Object;
class Transform;

// Copies an object with its children and components. Component state is copied, event
// subscriptions are not; Refs that point inside the copied tree are pointed at the copy's own
// objects. The copy is named "<name>(Clone)" and lives in the active scene or under `parent`.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Copies the component's object and returns the copy's matching component.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr, bool worldPositionStays = false);
template <class T>
T* Instantiate(const T& component, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr);

// Takes effect at the end of the current frame (or after `delay` seconds of game time); until
// then the object keeps receiving callbacks. Destroying twice is harmless.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
inline void Destroy(GameObject& object, float delay = 0) {
    Destroy(&object, delay);
}

// Pools of copies. DestroyIntoPool ends a copy's life like Destroy (at the end of the frame, every Ref
// to it then reads as empty), but keeps its memory: the copy is disabled, parked under `holder` and
// given a new life as a fresh copy of `original` (Reinstantiate). A pool takes its copies from under
// its holder, which stays inactive so nothing runs on them there. A copy whose shape changed (children
// or components gone) cannot be reused and is destroyed instead. A delay counts as for Destroy.
void DestroyIntoPool(GameObject& copy, const GameObject& original, Transform& holder, float delay = 0);
// Turns an inactive copy made from `original` back into what Instantiate(original) would make, in
// place: its components are destroyed (OnDestroy) and copied again from the original's, children and
// components added since are removed, every object and component in it answers to a new identity, and
// Awake, OnEnable and Start run again on its next activation. False, with nothing changed, for an
// active copy or one that lost a child or component the original has.
bool Reinstantiate(GameObject& copy, const GameObject& original);

// Keeps a root object (and its children) alive across single scene loads.
void DontDestroyOnLoad(GameObject& object);

// The first active object by name across loaded scenes ("a/b" paths allowed).
GameObject* FindGameObject(std::string_view name);
GameObject* FindWithTag(std::string_view tag);

namespace detail {
void ForEachLiveObject(bool includeInactive, const std::function<bool(GameObject&)>& visit);
Component* InstantiateComponentCopy(const Component& component, GameObject* copy);
// Whether the walk over the loaded scenes (ForEachLiveObject) reaches the component's object at all.
bool InLiveScene(const Component& c);
// Whether the walk reaches `a` before `b`: loaded scenes in load order, then the objects kept across
// loads; objects in their scene's order; components in their object's order.
bool WalkedBefore(const Component& a, const Component& b);

// Whether the walk finds the listed component `c`.
inline bool WalkFinds(const Component& c, bool includeInactive) {
    if (!c.isAttached() || !InLiveScene(c)) return false;
    return includeInactive || (c.gameObject().activeInHierarchy() && c.enabled());
}

// FindObjectsOfType for a listed type: its instances that the walk would find, in the walk's order.
template <class T>
void FindListed(std::vector<T*>& out, bool includeInactive) {
    for (Listed<T>* entry : Listed<T>::instances()) {
        T& c = entry->listedComponent();
        if (WalkFinds(c, includeInactive)) out.push_back(&c);
    }
    std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return WalkedBefore(*a, *b); });
}
}  // namespace detail

// The first active, enabled component of type T in the loaded scenes.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    if constexpr (std::is_base_of_v<Listed<T>, T>) {
        for (Listed<T>* entry : Listed<T>::instances()) {
            T& c = entry->listedComponent();
            if (detail::WalkFinds(c, includeInactive) && (!found || detail::WalkedBefore(c, *found)))
                found = &c;
        }
    } else {
        detail::ForEachLiveObject(includeInactive, [&](GameObject& go) {
            for (const auto& c : go.components()) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    if (includeInactive || c->enabled()) {
                        found = t;
                        return false;
                    }
                }
            }
            return true;
        });
    }
    return found;
}

// Fills `out` (emptied first) with what FindObjectsOfType returns: per-frame callers pass a kept list.
template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
    out.clear();
    if constexpr (std::is_base_of_v<Listed<T>, T>) {
        detail::FindListed(out, includeInactive);
    } else {
        detail::ForEachLiveObject(includeInactive, [&](GameObject& go) {
            for (const auto& c : go.components()) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    if (includeInactive || c->enabled()) out.push_back(t);
                }
            }
            return true;
        });
    }
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
}

template <class T>
T* Instantiate(const T& component, Transform* parent, bool worldPositionStays) {
    GameObject* copy = Instantiate(component.gameObject(), parent, worldPositionStays);
    return dynamic_cast<T*>(detail::InstantiateComponentCopy(component, copy));
}

template <class T>
T* Instantiate(const T& component, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    GameObject* copy = Instantiate(component.gameObject(), position, rotation, parent);
    return dynamic_cast<T*>(detail::InstantiateComponentCopy(component, copy));
}

}  // namespace engine
