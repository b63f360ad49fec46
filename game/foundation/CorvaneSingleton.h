#pragma once

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/World.h>

namespace Corvane {

namespace detail {

// Shared body of the framework's two singletons. Unlike the game's managers, these are found or
// created on first use, and a second component of the class removes itself.
template <class T, bool Persistent>
class FindOrCreateSingleton : public engine::Component {
public:
    // The registered instance; failing that the first active one in the loaded scenes; failing
    // that a new one on a new, empty scene object.
    static T* Instance() {
        if (!instance_) {
            if (T* found = engine::FindObjectOfType<T>()) {
                // Stored before its own Awake may have run: that Awake then keeps it.
                instance_ = found;
            } else {
                engine::GameObject* holder = engine::GameObject::Create();
                // Awake runs inside AddComponent and registers the new component.
                instance_ = holder->AddComponent<T>();
            }
        }
        return instance_.get();
    }
    static bool IsInitialized() { return static_cast<bool>(instance_); }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (instance_ && instance_.get() != self) {
            // Only the component goes; its object and the object's other components stay.
            engine::Destroy(this);
            return;
        }
        instance_ = self;
        if constexpr (Persistent) engine::DontDestroyOnLoad(gameObject());
    }

protected:
    FindOrCreateSingleton() = default;
    FindOrCreateSingleton(const FindOrCreateSingleton& other) : engine::Component(other) {}

private:
    // Never cleared on destruction: a destroyed instance reads as empty through the weak handle,
    // and the next Instance() finds or creates a new one.
    inline static engine::Ref<T> instance_;
};

}  // namespace detail

// A scene singleton of the framework, found or created on first use.
template <class T>
class Singleton : public detail::FindOrCreateSingleton<T, false> {};

// As Singleton, and the instance's object survives scene loads.
template <class T>
class PersistentSingleton : public detail::FindOrCreateSingleton<T, true> {};

}  // namespace Corvane
