#include "ship/ObjectPoolerManager.h"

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
}

engine::GameObject* ObjectPoolerManager::TakeGoldPickup() {
    if (!GoldPickupPool) return nullptr;
    engine::Ref<engine::GameObject> taken = GoldPickupPool->Get();
    while (!taken && GoldPickupPool->CountInactive() > 0) taken = GoldPickupPool->Get();
    if (!taken) taken = GoldPickupPool->Get();  // every pooled one was gone: make a new one
    return taken.get();
}

void ObjectPoolerManager::AddPool(const std::string& tag, const engine::GameObject& prefab, int size) {
    std::deque<engine::Ref<engine::GameObject>>& pool = pools_[tag];
    for (int i = 0; i < size; ++i) {
        engine::GameObject* object = engine::Instantiate(prefab, &transform());
        object->SetActive(false);
        pool.emplace_back(object);
    }
}

engine::GameObject* ObjectPoolerManager::SpawnFromPool(const std::string& tag, engine::Vector3 position,
                                                       engine::Quaternion rotation) {
    auto found = pools_.find(tag);
    if (found == pools_.end()) {
        engine::Log::Warning("Pool with Tag " + tag + "does not exist.");
        return nullptr;
    }
    std::deque<engine::Ref<engine::GameObject>>& pool = found->second;
    // Objects destroyed meanwhile (with a level they were moved into) leave the queue.
    while (!pool.empty() && !pool.front()) pool.pop_front();
    if (pool.empty()) return nullptr;
    engine::Ref<engine::GameObject> taken = pool.front();
    pool.pop_front();
    engine::GameObject* object = taken.get();
    // Taken again while still showing: it starts over.
    object->SetActive(false);
    object->transform().SetPosition(position);
    object->transform().SetRotation(rotation);
    object->SetActive(true);
    pool.push_back(taken);
    return object;
}
