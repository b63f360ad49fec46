#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/ObjectPool.h>
#include <engine/core/Quaternion.h>
#include <engine/core/Vector3.h>

#include "foundation/Singleton.h"

// One named ring of ready-made copies, filled when the manager starts.
struct Pool {
    std::string tag;
    engine::Ref<engine::GameObject> prefab;
    int size = 0;
};

// Keeps ready-made copies of short-lived effects (damage numbers, shot effects, collection icons) in
// named rings that are reused without ever being handed back, and the growing pool of gold pick-ups that
// enemies drop.
class ObjectPoolerManager : public Singleton<ObjectPoolerManager> {
public:
    // Weak handles: a pooled pick-up can be freed with its scene while it waits in the pool, and the
    // pool must then neither hand it out nor destroy it again.
    using GameObjectPool = engine::ObjectPool<engine::Ref<engine::GameObject>>;

    // The copies of one tag in spawn order; `next` is the least recently spawned. A vector with a cursor
    // rather than a queue, so a spawn never allocates.
    struct Ring {
        std::vector<engine::Ref<engine::GameObject>> copies;
        size_t next = 0;
    };

    std::vector<Pool> pools;
    // The gold pick-up template; an enemy's drop is a gold drop when its object has this template's name.
    engine::Ref<engine::GameObject> GoldPickup;
    // The scene object under which gold pick-ups are placed.
    engine::Ref<engine::GameObject> GoldPickupParent;
    // Authored beside the pools; damage numbers come from the "DamagePopUp" pool.
    engine::Ref<engine::GameObject> damagePopup;

    std::map<std::string, Ring, std::less<>> poolDictionary;
    // Created when the manager starts; shared so that a pick-up's weak reference reads as gone with it.
    std::shared_ptr<GameObjectPool> GoldPickupPool;

    // Whether effects come from the tagged pools (otherwise they are created from their templates).
    bool poolingEnabled = false;

    void Start() override;

    // Adds a pool to the authored list; once the manager has started, its ring is filled at once.
    void AddPool(const std::string& tag, const engine::GameObject& prefab, int size);

    // The least recently spawned copy of the tag, activated and moved to the place; it is at once the
    // last in the ring again. An unknown tag logs a warning and gives none.
    engine::GameObject* SpawnFromPool(std::string_view tag, engine::Vector3 position,
                                      engine::Quaternion rotation);

    // A live gold pick-up from the pool (entries freed meanwhile are skipped), or empty.
    engine::GameObject* TakeGoldPickup();
    // Destroys every gold pick-up under the parent and empties the pool; the next drop makes a new copy.
    void ClearGoldPickupPool();

    static constexpr int GoldPoolCapacity = 30;
    static constexpr int GoldPoolMaxSize = 10000;

private:
    void FillPools();
    void FillPool(const Pool& pool);
    bool started_ = false;
};
