#pragma once

#include <memory>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/ObjectPool.h>

#include "foundation/Singleton.h"

// Interim: the object pools as far as the framework needs them, the pool of gold pick-ups. The manager
// with the tagged effect pools replaces this class in place.
class ObjectPoolerManager : public Singleton<ObjectPoolerManager> {
public:
    using GameObjectPool = engine::ObjectPool<engine::GameObject*>;

    // The gold pick-up template; a new pooled object is an instance of it.
    engine::Ref<engine::GameObject> GoldPickup;
    // The scene object under which gold pick-ups are placed.
    engine::Ref<engine::GameObject> GoldPickupParent;
    // Created when the manager starts; shared so that a pick-up's weak reference reads as gone with it.
    std::shared_ptr<GameObjectPool> GoldPickupPool;

    void Start() override;

    static constexpr int GoldPoolCapacity = 30;
    static constexpr int GoldPoolMaxSize = 10000;
};
