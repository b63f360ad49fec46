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
// named rings that are reused without ever being handed back, the growing pool of gold pick-ups that
// enemies drop, and pools of whole copies per template (waves and their enemies, explosions and their
// markers, passing scenery): a copy goes back at its end and is taken again as a fresh one, so the waves
// of a level make no new objects once their pools are filled.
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

    // Fills the template's pool up to `count` waiting copies (made now, woken only when taken).
    void Prewarm(const engine::GameObject& templ, int count);
    // A fresh copy of the template under `parent` at the template's local placement, as Instantiate
    // places it: one waiting in the pool, else a new one.
    engine::GameObject* TakeCopy(const engine::GameObject& templ, engine::Transform& parent);
    // The same at a world position and rotation, then put under `parent` keeping them.
    engine::GameObject* TakeCopy(const engine::GameObject& templ, engine::Vector3 position,
                                 engine::Quaternion rotation, engine::Transform& parent);
    // Ends a copy of the template like engine::Destroy (after `delay` seconds), but into its pool.
    void ReturnCopy(engine::GameObject& copy, const engine::GameObject& templ, float delay = 0.0f);
    // The copies waiting in the template's pool.
    int WaitingCopies(const engine::GameObject& templ) const;

    // A wave's enemy: a copy from the template's pool that remembers its template, so that its
    // destruction gives it back.
    engine::GameObject* TakeEnemy(const engine::GameObject& enemyTemplate, engine::Transform& parent);

    static constexpr int GoldPoolCapacity = 30;
    static constexpr int GoldPoolMaxSize = 10000;

private:
    // A template's pool: its copies wait under the inactive holder.
    struct CopyPool {
        engine::Ref<engine::GameObject> templ;
        engine::Ref<engine::GameObject> holder;
    };
    const CopyPool* FindCopyPool(const engine::GameObject& templ) const;
    const CopyPool& CopyPoolOf(const engine::GameObject& templ);
    // The last copy that went in, or none.
    static engine::GameObject* Waiting(const CopyPool& pool);
    std::vector<CopyPool> copyPools_;

    void FillPools();
    void FillPool(const Pool& pool);
    bool started_ = false;
};
