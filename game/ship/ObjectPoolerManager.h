#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/ObjectPool.h>
#include <engine/core/Quaternion.h>
#include <engine/core/Vector3.h>

#include "foundation/Singleton.h"

// Interim: the object pools as far as the framework needs them: the pool of gold pick-ups and the
// tagged pools that shot effects and damage numbers are taken from. The manager with the authored pool
// list replaces this class in place.
class ObjectPoolerManager : public Singleton<ObjectPoolerManager> {
public:
    // Weak handles: a pooled pick-up can be freed with its scene while it waits in the pool, and the
    // pool must then neither hand it out nor destroy it again.
    using GameObjectPool = engine::ObjectPool<engine::Ref<engine::GameObject>>;

    // The gold pick-up template; a new pooled object is an instance of it.
    engine::Ref<engine::GameObject> GoldPickup;
    // The scene object under which gold pick-ups are placed.
    engine::Ref<engine::GameObject> GoldPickupParent;
    // Created when the manager starts; shared so that a pick-up's weak reference reads as gone with it.
    std::shared_ptr<GameObjectPool> GoldPickupPool;

    // Whether effects come from the tagged pools (otherwise they are created from their templates).
    bool poolingEnabled = false;

    void Start() override;

    // Fills the tagged pool with `size` inactive copies of the template, under this manager's object.
    void AddPool(const std::string& tag, const engine::GameObject& prefab, int size);
    // The next object of the tagged pool, activated at the position and rotation; it goes back to the end
    // of the queue at once, so objects are reused in turn. An unknown tag logs a warning and gives none.
    engine::GameObject* SpawnFromPool(const std::string& tag, engine::Vector3 position,
                                      engine::Quaternion rotation);

    // A live gold pick-up from the pool (entries freed meanwhile are skipped), or empty.
    engine::GameObject* TakeGoldPickup();

    static constexpr int GoldPoolCapacity = 30;
    static constexpr int GoldPoolMaxSize = 10000;

private:
    std::unordered_map<std::string, std::deque<engine::Ref<engine::GameObject>>> pools_;
};
