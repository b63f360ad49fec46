#include "data/CollectableManager.h"

#include "foundation/EventManager.h"

void CollectableManager::AddItemOfType(int type, std::int64_t amount) {
    CollectableIngameData& item = collectableItemDict[type];
    item.collectableType = type;
    item.itemCount += amount;
    EventManager* hub = EventManager::Instance();
    if (!hub) return;
    hub->OnCollectableCollected(type, amount);
    // Energy and gold are the resources whose counters redraw on this.
    if (type == 23 || type == 24) hub->OnRessourcesChanged();
}
