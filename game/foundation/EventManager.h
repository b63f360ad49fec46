#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include <engine/core/Event.h>
#include <engine/core/Object.h>

#include "foundation/EventArgs.h"
#include "foundation/EventManagerEvents.h"
#include "foundation/Singleton.h"

namespace Corvane {
class Enemy;
}

class EventManager;

// One event of the hub. Listeners subscribe and unsubscribe here; only the hub raises it, through
// its On... operation, so that every raise builds its payload the same way.
//
// Handlers are (target, method) pairs, equal by value: unsubscribing with a freshly named
// `(this, &T::Method)` removes the earlier subscription. A handler whose target object was
// destroyed is never called again, even if it never unsubscribed. The other rules (append order,
// double subscriptions, changes during a raise) are those of engine::Event.
template <class Payload>
class HubEvent {
public:
    using Function = void (*)(engine::Object* sender, const Payload& e);

    template <class T, class M>
    void Subscribe(T* target, M method) {
        event_.Subscribe(target, method);
    }
    template <class T, class M>
    void Unsubscribe(T* target, M method) {
        event_.Unsubscribe(target, method);
    }
    void Subscribe(Function fn) { event_.Subscribe(fn); }
    void Unsubscribe(Function fn) { event_.Unsubscribe(fn); }

    // A listener that is not a method; it ends with `owner` or with RemoveListener(token).
    int AddListener(const engine::Object* owner, std::function<void(engine::Object*, const Payload&)> fn) {
        return event_.AddListener(owner, std::move(fn));
    }
    void RemoveListener(int token) { event_.RemoveListener(token); }

    std::size_t Count() const { return event_.Count(); }
    bool empty() const { return event_.empty(); }

private:
    friend class EventManager;
    engine::Event<engine::Object*, const Payload&> event_;
};

// The parameters of each kind of typed raise operation, and how they build the payload.
#define EVENTMANAGER_HEAD_IntEventArgs
#define EVENTMANAGER_PARAMS_IntEventArgs (int value)
#define EVENTMANAGER_ARGS_IntEventArgs (value)
#define EVENTMANAGER_HEAD_TakeDamageEventArgs
#define EVENTMANAGER_PARAMS_TakeDamageEventArgs (int damage, int damageType, bool isCrit)
#define EVENTMANAGER_ARGS_TakeDamageEventArgs (damage, damageType, isCrit)
#define EVENTMANAGER_HEAD_CollectableCollectedEventArgs
#define EVENTMANAGER_PARAMS_CollectableCollectedEventArgs (int collectableType, std::int64_t amount)
#define EVENTMANAGER_ARGS_CollectableCollectedEventArgs (collectableType, amount)
#define EVENTMANAGER_HEAD_CollectionEventArgs
#define EVENTMANAGER_PARAMS_CollectionEventArgs (int eventType, int amount)
#define EVENTMANAGER_ARGS_CollectionEventArgs (eventType, amount)
#define EVENTMANAGER_HEAD_CollectionMaxValueEventArgs
#define EVENTMANAGER_PARAMS_CollectionMaxValueEventArgs (int eventType, int value)
#define EVENTMANAGER_ARGS_CollectionMaxValueEventArgs (eventType, value)
#define EVENTMANAGER_HEAD_GalaxyLevelCompletedEventArgs
#define EVENTMANAGER_PARAMS_GalaxyLevelCompletedEventArgs (int levelType)
#define EVENTMANAGER_ARGS_GalaxyLevelCompletedEventArgs (levelType)
#define EVENTMANAGER_HEAD_UIEventArgs
#define EVENTMANAGER_PARAMS_UIEventArgs (int uiEventType)
#define EVENTMANAGER_ARGS_UIEventArgs (uiEventType)
#define EVENTMANAGER_HEAD_SpeedEventArgs
#define EVENTMANAGER_PARAMS_SpeedEventArgs (float speed)
#define EVENTMANAGER_ARGS_SpeedEventArgs (speed)
#define EVENTMANAGER_HEAD_MissionEventArgs
#define EVENTMANAGER_PARAMS_MissionEventArgs (bool completable)
#define EVENTMANAGER_ARGS_MissionEventArgs (completable)
#define EVENTMANAGER_HEAD_ShipTypeEventArgs
#define EVENTMANAGER_PARAMS_ShipTypeEventArgs (int shipType)
#define EVENTMANAGER_ARGS_ShipTypeEventArgs (shipType)
#define EVENTMANAGER_HEAD_TargetLost
#define EVENTMANAGER_PARAMS_TargetLost (int droneType)
#define EVENTMANAGER_ARGS_TargetLost (droneType)
// A template so that this header needs no complete Corvane::Enemy: the handle to the enemy is
// built where the tracker raises the event, which knows the class.
#define EVENTMANAGER_HEAD_TargetFound template <class EnemyT>
#define EVENTMANAGER_PARAMS_TargetFound (EnemyT * target, int droneType)
#define EVENTMANAGER_ARGS_TargetFound (target, droneType)

// The hub through which managers, gameplay components and screens notify one another: a scene
// singleton in the main scene, reached through EventManager::Instance().
//
//     EventManager::Instance()->UserDataLoaded.Subscribe(this, &ShipManager::HandleUserDataLoaded);
//     EventManager::Instance()->OnUserDataLoaded();
//
// A handler receives the hub as sender and the payload: `void H(engine::Object*, const EventArgs&)`
// for a plain event, `void H(engine::Object*, const EventManager::IntEventArgs&)` and so on for a
// typed one. Raising an event nobody listens to does nothing and builds no payload. Listeners
// that unsubscribe in OnDisable or OnDestroy test EventManager::IsInitialized() first.
class EventManager : public Singleton<EventManager> {
public:
    // ---- payload records, one new record per raise ----

    struct IntEventArgs : EventArgs {
        int Value = 0;
        IntEventArgs() = default;
        explicit IntEventArgs(int value) : Value(value) {}
    };
    struct EnemyTargetEventArgs : EventArgs {
        engine::Ref<Corvane::Enemy> Target;  // empty when a target was lost
        int DroneType = 0;
        EnemyTargetEventArgs() = default;
        explicit EnemyTargetEventArgs(int droneType) : DroneType(droneType) {}
        template <class EnemyT>
        EnemyTargetEventArgs(EnemyT* target, int droneType) : Target(target), DroneType(droneType) {}
    };
    struct TakeDamageEventArgs : EventArgs {
        int Damage = 0;
        int DamageType = 0;
        bool IsCrit = false;
        TakeDamageEventArgs() = default;
        TakeDamageEventArgs(int damage, int damageType, bool isCrit)
            : Damage(damage), DamageType(damageType), IsCrit(isCrit) {}
    };
    struct CollectableCollectedEventArgs : EventArgs {
        int CollectableType = 0;
        std::int64_t Amount = 0;
        CollectableCollectedEventArgs() = default;
        CollectableCollectedEventArgs(int collectableType, std::int64_t amount)
            : CollectableType(collectableType), Amount(amount) {}
    };
    struct CollectionEventArgs : EventArgs {
        int EventType = 0;
        int Amount = 0;
        CollectionEventArgs() = default;
        CollectionEventArgs(int eventType, int amount) : EventType(eventType), Amount(amount) {}
    };
    struct CollectionMaxValueEventArgs : EventArgs {
        int EventType = 0;
        int Value = 0;
        CollectionMaxValueEventArgs() = default;
        CollectionMaxValueEventArgs(int eventType, int value) : EventType(eventType), Value(value) {}
    };
    struct GalaxyLevelCompletedEventArgs : EventArgs {
        int LevelType = 0;
        GalaxyLevelCompletedEventArgs() = default;
        explicit GalaxyLevelCompletedEventArgs(int levelType) : LevelType(levelType) {}
    };
    struct UIEventArgs : EventArgs {
        int UIEventType = 0;
        UIEventArgs() = default;
        explicit UIEventArgs(int uiEventType) : UIEventType(uiEventType) {}
    };
    struct SpeedEventArgs : EventArgs {
        float Speed = 0.0f;
        SpeedEventArgs() = default;
        explicit SpeedEventArgs(float speed) : Speed(speed) {}
    };
    struct MissionEventArgs : EventArgs {
        bool Completable = false;
        MissionEventArgs() = default;
        explicit MissionEventArgs(bool completable) : Completable(completable) {}
    };
    struct ShipTypeEventArgs : EventArgs {
        int ShipType = 0;
        ShipTypeEventArgs() = default;
        explicit ShipTypeEventArgs(int shipType) : ShipType(shipType) {}
    };

    // ---- the events and their raise operations ----

#define EVENTMANAGER_DECLARE_PLAIN(Name, RaiseOp)  \
    HubEvent<EventArgs> Name;                      \
    void RaiseOp() {                               \
        if (Name.empty()) return;                  \
        Name.event_.Raise(this, EventArgs::Empty); \
    }
#define EVENTMANAGER_DECLARE_TYPED(Name, RaiseOp, Payload, Kind)       \
    HubEvent<Payload> Name;                                            \
    EVENTMANAGER_HEAD_##Kind void RaiseOp EVENTMANAGER_PARAMS_##Kind { \
        if (Name.empty()) return;                                      \
        Name.event_.Raise(this, Payload EVENTMANAGER_ARGS_##Kind);     \
    }

    EVENTMANAGER_PLAIN_EVENTS(EVENTMANAGER_DECLARE_PLAIN)
    EVENTMANAGER_TYPED_EVENTS(EVENTMANAGER_DECLARE_TYPED)

#undef EVENTMANAGER_DECLARE_PLAIN
#undef EVENTMANAGER_DECLARE_TYPED

    // Removes every handler of UpdateGalaxyLevels: the galaxy map clears its level buttons, and
    // the next galaxy's buttons subscribe anew.
    void ClearAllOnUpdateGalaxyLevels();
};
