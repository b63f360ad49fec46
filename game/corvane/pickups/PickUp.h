#pragma once

#include <memory>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/ObjectPool.h>

#include "corvane/agents/AgentEvents.h"
#include "corvane/pickups/PickUpKind.h"
#include "corvane/pickups/PickUpMover.h"

namespace Corvane {

// Base of the pick-ups: applies its effect to the player's agent once when its mover reaches the ship,
// then goes: destroyed, or back to the pool it came from.
class PickUp : public engine::Component {
public:
    using GameObjectPool = engine::ObjectPool<engine::GameObject*>;

    PickUpKind PickUpType = PickUpKind::Heal;
    engine::Ref<PickUpMover> mover;
    // The pool the object came from; none for an instantiated pick-up.
    std::weak_ptr<GameObjectPool> PoolRef;

    bool Picked() const { return picked; }

    // The effect; the base only logs.
    virtual void ApplyPickUp();
    // On the mover's OnReachTarget.
    void Collect(const GameEventArgs* args);

    void Awake() override;

protected:
    bool picked = false;
};

// Only reports the pick-up.
class PickUpAddLife : public PickUp {
public:
    void ApplyPickUp() override;
};

class PickUpHeal : public PickUp {
public:
    float HealAmount = 0.0f;
    float HealPercentage = 0.0f;  // of the player's maximum health
    void ApplyPickUp() override;
};

class PickUpHealthUpgrade : public PickUp {
public:
    float HealthUpgradeAmount = 0.0f;
    float HealthUpgradePercentage = 0.0f;
    bool RefillHealth = false;
    bool RescaleHealth = false;
    float MaxHealthLimit = 0.0f;  // 0: no limit
    void ApplyPickUp() override;
};

// Experience, gold and energy. The gold amount follows the level's gold factor at every collection.
class PickUpPoint : public PickUp {
public:
    int PointAmount = 0;
    int GoldAmount = 0;
    int EnergyAmount = 0;
    engine::Ref<engine::GameObject> GoldStarsVisuals;
    void ApplyPickUp() override;
    void Start() override;
    // A pooled pick-up can be collected again.
    void OnEnable() override { picked = false; }
};

class PickUpWeaponUpgrade : public PickUp {
public:
    void ApplyPickUp() override;
};

}  // namespace Corvane
