#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <engine/core/Object.h>
#include <engine/core/Routine.h>

namespace engine {

class GameObject;
class Transform;
class Collision2D;
class Collider2D;

// A behaviour attached to a game object. Derive from it and override the lifecycle callbacks:
//   Awake      once, when the component exists on an active object (at AddComponent, or at the
//              object's first activation)
//   OnEnable   each time it becomes enabled on an object active in the hierarchy
//   Start      once, before its first Update, in creation order; never if destroyed before
//   FixedUpdate / Update / LateUpdate   every fixed step / frame while enabled and active
//   OnDisable  each time it stops being enabled-and-active, and before OnDestroy
//   OnDestroy  once, at the end of the frame in which it (or its object) was destroyed
// Never call Component::Update(), FixedUpdate() or LateUpdate() from an override: the base
// versions tell the engine that a class has no such step, so it stops calling it.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Lookups on this component's object, as on GameObject.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;

    // Routines: resumable C++20 coroutines owned by this component. They stop when the
    // component is disabled or destroyed. Starting one on an inactive object logs an error.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine handle);
    void StopAllCoroutines();

    // Timed calls in scaled game time; cancelled when the component is destroyed.
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        InvokeImpl(
            MethodKey(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay, -1.0f);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delay, float repeatRate) {
        InvokeImpl(
            MethodKey(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay, repeatRate);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokeImpl(MethodKey(method), false);
    }
    void CancelInvoke() { CancelInvokeImpl({}, true); }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return IsInvokingImpl(MethodKey(method), false);
    }
    bool IsInvoking() const { return IsInvokingImpl({}, true); }

    // Lifecycle callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Contact callbacks, delivered by the physics and particle layers after their step. Like the steps,
    // the base versions tell the engine that a class has no such callback, so it stops calling it.
    virtual void OnCollisionEnter2D(const Collision2D& collision);
    virtual void OnCollisionStay2D(const Collision2D& collision);
    virtual void OnCollisionExit2D(const Collision2D& collision);
    virtual void OnTriggerEnter2D(Collider2D& other);
    virtual void OnTriggerStay2D(Collider2D& other);
    virtual void OnTriggerExit2D(Collider2D& other);
    virtual void OnParticleCollision(GameObject& other);

    // Engine bookkeeping, used by the runtime; not for game code.
    struct State {
        bool awakened = false;
        bool started = false;
        bool enabledCalled = false;  // OnEnable ran and OnDisable has not yet
        bool destroyPending = false;
        bool destroyed = false;
        bool noUpdate = false;
        bool noLateUpdate = false;
        bool noFixedUpdate = false;
        // Contact callbacks the class lacks, one bit each: ContactBit(trigger, kind).
        uint8_t noContact = 0;
        bool noParticleCollision = false;
        size_t registryIndex = static_cast<size_t>(-1);
        // Place in the fixed, update and late-update lists (see detail::StepList).
        size_t stepIndex[3] = {static_cast<size_t>(-1), static_cast<size_t>(-1), static_cast<size_t>(-1)};
    };
    // kind: 0 enter, 1 stay, 2 exit.
    static constexpr uint8_t ContactBit(bool trigger, int kind) {
        return static_cast<uint8_t>(1u << ((trigger ? 3 : 0) + kind));
    }
    State& engineState() { return state_; }
    const State& engineState() const { return state_; }
    void AttachTo(GameObject* owner) { gameObject_ = owner; }
    bool isAttached() const { return gameObject_ != nullptr; }
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    Cloner cloner() const { return cloner_; }
    void SetCloner(Cloner c) { cloner_ = c; }
    // Ends `old` and copies `original` (of the same class) into its place: the component a pool
    // reuses becomes what a fresh copy would be, in the same memory. Refs copied meanwhile register in
    // `refs`.
    using Rebuilder = Component* (*)(Component& old, const Component& original,
                                     std::vector<detail::ClonedRefEntry>* refs);
    Rebuilder rebuilder() const { return rebuilder_; }
    void SetRebuilder(Rebuilder r) { rebuilder_ = r; }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    template <class M>
    static MethodBytes MethodKey(M method) {
        MethodBytes bytes{};
        static_assert(sizeof(M) <= sizeof(MethodBytes));
        std::memcpy(bytes.data(), &method, sizeof(M));
        return bytes;
    }
    void InvokeImpl(const MethodBytes& key, std::function<void()> fn, float delay, float repeat);
    void CancelInvokeImpl(const MethodBytes& key, bool all);
    bool IsInvokingImpl(const MethodBytes& key, bool all) const;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    State state_;
    Cloner cloner_ = nullptr;
    Rebuilder rebuilder_ = nullptr;
};

// A component that game code adds to mark an object without behaviour (used in tests too).
class EmptyComponent : public Component {};

}  // namespace engine

#include <engine/core/GameObject.h>

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}

}  // namespace engine
