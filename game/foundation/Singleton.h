#pragma once

#include <engine/core/Component.h>
#include <engine/core/Log.h>
#include <engine/core/Object.h>

// Base of the game's managers: one registered instance per manager class, reachable through the
// class itself. A manager is declared as `class ShipManager : public Singleton<ShipManager>`.
//
// The instance registers itself in Awake (when the component is created on an active object) and
// unregisters in OnDestroy. There is no lookup and no lazy creation: before the manager exists and
// after it is gone, Instance() is null. A manager with creation work of its own overrides Awake and
// calls Singleton<T>::Awake() first.
//
// The slot is a weak handle, so a manager freed without its OnDestroy (a scene torn down) still
// reads as absent.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() { return instance_.get(); }
    // Listeners that unsubscribe while being disabled or destroyed test this first: during scene
    // teardown the manager may already be gone.
    static bool IsInitialized() { return static_cast<bool>(instance_); }

    void Awake() override {
        if (instance_) {
            // The duplicate stays as it is, unregistered; the first manager keeps the slot.
            engine::Log::Error("Singleton trying to instantiate a second time");
            return;
        }
        instance_ = static_cast<T*>(this);
    }

    void OnDestroy() override {
        // A destroyed duplicate must not clear the slot of the registered manager.
        if (instance_.get() == static_cast<T*>(this)) instance_.reset();
    }

protected:
    Singleton() = default;
    // A copied manager (Instantiate) is a new component and registers in its own Awake.
    Singleton(const Singleton& other) : engine::Component(other) {}

private:
    inline static engine::Ref<T> instance_;
};
