#include "ship/ObjectPoolerManager.h"

#include <engine/core/Log.h>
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
