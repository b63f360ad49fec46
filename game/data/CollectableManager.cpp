#include "data/CollectableManager.h"

#include "foundation/EventManager.h"

void CollectableManager::AddItemOfType(int type, std::int64_t amount) {
    CollectableIngameData& item = collectableItemDict[type];
    item.collectableType = type;
    item.itemCount += amount;
    if (EventManager* hub = EventManager::Instance()) hub->OnCollectableCollected(type, amount);
}
