#include "data/CollectableManager.h"

#include "foundation/EventManager.h"

void CollectableManager::AddItemOfType(int type, std::int64_t amount) {
    itemCounts[type] += amount;
    if (EventManager* hub = EventManager::Instance()) hub->OnCollectableCollected(type, amount);
}
