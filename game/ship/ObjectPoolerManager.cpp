#include "ship/ObjectPoolerManager.h"

#include <engine/core/Log.h>
#include <engine/core/World.h>

void ObjectPoolerManager::Start() {
    engine::Ref<engine::GameObject> parent = GoldPickupParent;
    engine::Ref<engine::GameObject> templ = GoldPickup;
    GoldPickupPool = std::make_shared<GameObjectPool>(
        [templ, parent]() -> engine::GameObject* {
            if (!templ) {
                engine::Log::Error("gold pickup template missing");
                return nullptr;
            }
            return engine::Instantiate(*templ, parent ? &parent->transform() : nullptr);
        },
        // Taking one does nothing more: the drop places and activates it.
        [](engine::GameObject*&) {},
        [](engine::GameObject*& released) {
            if (released) released->SetActive(false);
        },
        [](engine::GameObject*& discarded) {
            if (discarded) engine::Destroy(discarded);
        },
        true, GoldPoolCapacity, GoldPoolMaxSize);
}
