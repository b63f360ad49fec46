#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <engine/core/Event.h>
#include <engine/core/Vector3.h>

#include "corvane/weapons/DamageType.h"
#include "foundation/GameEventArgs.h"

namespace Corvane {

// Declared by their owners (pick-ups and trackers); the payloads only carry them along.
enum class PickUpKind : int;
enum class TrackingState : int;

// An agent, tracker, mover or weapon event: handlers take one payload, which is null for events that
// carry none.
using AgentEventHandler = engine::Event<const GameEventArgs*>;

// A handler that can be added to, and removed again from, any agent event without the event's owner
// knowing the listener's class. Built from a (target, method) pair, it compares by value the way the
// engine's events do.
class AgentEventListener {
public:
    template <class T>
    AgentEventListener(T* target, void (T::*method)(const GameEventArgs*))
        : add_([target, method](AgentEventHandler& e) { e.Subscribe(target, method); }),
          remove_([target, method](AgentEventHandler& e) { e.Unsubscribe(target, method); }) {}
    explicit AgentEventListener(void (*fn)(const GameEventArgs*))
        : add_([fn](AgentEventHandler& e) { e.Subscribe(fn); }),
          remove_([fn](AgentEventHandler& e) { e.Unsubscribe(fn); }) {}

    // A handler that is not a method (one entry of a component's list, for instance): dropped when
    // `owner` is destroyed, and removed again through this listener or any copy of it.
    static AgentEventListener Owned(const engine::Object* owner,
                                    std::function<void(const GameEventArgs*)> fn) {
        auto tokens = std::make_shared<std::vector<std::pair<AgentEventHandler*, int>>>();
        AgentEventListener l;
        l.add_ = [owner, fn = std::move(fn), tokens](AgentEventHandler& e) {
            tokens->emplace_back(&e, e.AddListener(owner, fn));
        };
        l.remove_ = [tokens](AgentEventHandler& e) {
            for (auto it = tokens->rbegin(); it != tokens->rend(); ++it) {
                if (it->first != &e) continue;
                e.RemoveListener(it->second);
                tokens->erase(std::next(it).base());
                return;
            }
        };
        return l;
    }

    void AddTo(AgentEventHandler& e) const { add_(e); }
    void RemoveFrom(AgentEventHandler& e) const { remove_(e); }

private:
    AgentEventListener() = default;

    std::function<void(AgentEventHandler&)> add_;
    std::function<void(AgentEventHandler&)> remove_;
};

// The kinds an effect component can ask an agent for through Subscribe. Kind 3 is reserved: no agent
// accepts it.
enum class AgentEvent {
    OnStart = 0,
    OnDestroyStart = 1,
    OnTakeHealthDamage = 2,
    Reserved = 3,
    OnTakeCollision = 4,
    OnCollide = 5,
    OnImmunityActivate = 6,
    OnImmunityDisabled = 7,
    OnStartFire = 8,
    OnStopFire = 9,
    OnWeaponUpgrade = 10,
    OnWeaponDowngrade = 11,
    OnDrop = 12,
    OnPick = 13,
    OnDetonationStart = 14,
    OnWarpDriveActivate = 15
};

struct HealthDamageArgs : GameEventArgs {
    float Damage = 0.0f;         // health removed by the hit
    float MaxHealth = 0.0f;      // after the hit
    float CurrentHealth = 0.0f;  // after the hit
    Corvane::DamageType DamageType = Corvane::DamageType::Plain;
    bool IsCrit = false;
    HealthDamageArgs(float damage, float maxHealth, float currentHealth, Corvane::DamageType damageType,
                     bool isCrit)
        : Damage(damage),
          MaxHealth(maxHealth),
          CurrentHealth(currentHealth),
          DamageType(damageType),
          IsCrit(isCrit) {}
};

struct ImmunityArgs : GameEventArgs {
    float Duration = 0.0f;  // seconds
    explicit ImmunityArgs(float duration) : Duration(duration) {}
};

struct DropArgs : GameEventArgs {
    engine::Vector3 Position;  // where the drop was spawned
    engine::Vector3 Offset;    // the random spread offset, z 0
    DropArgs(engine::Vector3 position, engine::Vector3 offset) : Position(position), Offset(offset) {}
};

struct PickUpArgs : GameEventArgs {
    PickUpKind Kind;
    explicit PickUpArgs(PickUpKind kind) : Kind(kind) {}
};

struct TrackingStateArgs : GameEventArgs {
    TrackingState State;
    explicit TrackingStateArgs(TrackingState state) : State(state) {}
};

enum class MovingState { Moving = 0, Stopped = 1 };

struct MoveStateArgs : GameEventArgs {
    MovingState State = MovingState::Moving;
    explicit MoveStateArgs(MovingState state) : State(state) {}
};

}  // namespace Corvane
