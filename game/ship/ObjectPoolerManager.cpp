#include "ship/ObjectPoolerManager.h"

#include <string>

#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

void ObjectPoolerManager::Start() {
    engine::Ref<engine::GameObject> parent = GoldPickupParent;
    engine::Ref<engine::GameObject> templ = GoldPickup;
    GoldPickupPool = std::make_shared<GameObjectPool>(
        [templ, parent]() -> engine::Ref<engine::GameObject> {
            if (!templ) {
                engine::Log::Error("gold pickup template missing");
                return nullptr;
            }
            return engine::Instantiate(*templ, parent ? &parent->transform() : nullptr);
        },
        // Taking one does nothing more: the drop places and activates it.
        [](engine::Ref<engine::GameObject>&) {},
        [](engine::Ref<engine::GameObject>& released) {
            if (released) released->SetActive(false);
        },
        [](engine::Ref<engine::GameObject>& discarded) {
            if (discarded) engine::Destroy(discarded.get());
        },
        true, GoldPoolCapacity, GoldPoolMaxSize);
    FillPools();
}

void ObjectPoolerManager::FillPools() {
    poolDictionary.clear();
    for (const Pool& pool : pools) FillPool(pool);
    started_ = true;
}

void ObjectPoolerManager::AddPool(const std::string& tag, const engine::GameObject& prefab, int size) {
    pools.push_back({tag, const_cast<engine::GameObject*>(&prefab), size});
    if (started_) FillPool(pools.back());
}

void ObjectPoolerManager::FillPool(const Pool& pool) {
    if (poolDictionary.find(pool.tag) != poolDictionary.end()) {
        engine::Log::Error("Pool with Tag " + pool.tag + " is listed twice; the second is ignored");
        return;
    }
    if (!pool.prefab) {
        engine::Log::Error("Pool with Tag " + pool.tag + " has no object to copy");
        return;
    }
    // A ring without copies could hand nothing out; it is left out, so its spawns log the unknown tag.
    if (pool.size < 1) {
        engine::Log::Warning("Pool with Tag " + pool.tag + " has size " + std::to_string(pool.size) +
                             " and is left out");
        return;
    }
    Ring ring;
    ring.copies.reserve(static_cast<size_t>(pool.size));
    for (int i = 0; i < pool.size; ++i) {
        engine::GameObject* copy = engine::Instantiate(*pool.prefab, &transform());
        copy->SetActive(false);
        ring.copies.emplace_back(copy);
    }
    poolDictionary.emplace(pool.tag, std::move(ring));
}

engine::GameObject* ObjectPoolerManager::SpawnFromPool(std::string_view tag, engine::Vector3 position,
                                                       engine::Quaternion rotation) {
    auto found = poolDictionary.find(tag);
    if (found == poolDictionary.end()) {
        engine::Log::Warning("Pool with Tag " + std::string(tag) + "does not exist.");
        return nullptr;
    }
    Ring& ring = found->second;
    // A copy destroyed by someone else is passed over; the ring keeps its place for the others.
    for (size_t tries = 0; tries < ring.copies.size(); ++tries) {
        engine::GameObject* copy = ring.copies[ring.next].get();
        ring.next = (ring.next + 1) % ring.copies.size();
        if (!copy) continue;
        copy->SetActive(true);
        copy->transform().SetPositionAndRotation(position, rotation);
        return copy;
    }
    engine::Log::Error("Pool with Tag " + std::string(tag) + " has no copy left");
    return nullptr;
}

engine::GameObject* ObjectPoolerManager::TakeGoldPickup() {
    if (!GoldPickupPool) return nullptr;
    engine::Ref<engine::GameObject> taken = GoldPickupPool->Get();
    while (!taken && GoldPickupPool->CountInactive() > 0) taken = GoldPickupPool->Get();
    if (!taken) taken = GoldPickupPool->Get();  // every pooled one was gone: make a new one
    return taken.get();
}

void ObjectPoolerManager::ClearGoldPickupPool() {
    if (GoldPickupParent) {
        engine::Transform& parent = GoldPickupParent->transform();
        for (int i = 0; i < parent.childCount(); ++i) engine::Destroy(&parent.GetChild(i)->gameObject());
    }
    if (GoldPickupPool) GoldPickupPool->Clear();
}
