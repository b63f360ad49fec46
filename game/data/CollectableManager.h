#pragma once

#include <cstdint>

#include <engine/assets/Json.h>

#include "foundation/Singleton.h"
#include "foundation/TypedDictionary.h"

// Interim: an owned collectable, with only its type and count so far. The record with the shared item data
// replaces this class in place.
class CollectableIngameData {
public:
    int collectableType = 0;
    std::int64_t itemCount = 0;
};

ENGINE_SERIALIZE(CollectableIngameData, collectableType, itemCount)

// Collectable type to the owned collectable, in the order they were first collected.
using CollectableDict = TypedDictionary<int, CollectableIngameData>;

// Interim: the collectables as far as the level and the save game need them, the owned collectables by
// type (23 energy, 24 gold). The manager with the item records, the authored descriptions and the random
// picks replaces this class in place.
class CollectableManager : public Singleton<CollectableManager> {
public:
    CollectableDict collectableItemDict;

    // Adds to the type's count (creating it), then raises CollectedCollectable with (type, amount). The
    // sign of the amount is not checked here: callers that must not subtract check it.
    void AddItemOfType(int type, std::int64_t amount);
    std::int64_t GetItemCountOfType(int type) const {
        const CollectableIngameData* item = collectableItemDict.TryGetValue(type);
        return item ? item->itemCount : 0;
    }
    // The new-game collectables: none.
    void InitItemStats() { collectableItemDict.Clear(); }
};
