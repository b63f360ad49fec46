#pragma once

#include <cstdint>
#include <map>

#include "foundation/Singleton.h"

// Interim: the collectables as far as the level needs them, a count per collectable type (23 energy,
// 24 gold). The manager with the item records, the authored descriptions and the random picks replaces
// this class in place.
class CollectableManager : public Singleton<CollectableManager> {
public:
    std::map<int, std::int64_t> itemCounts;

    // Adds to the type's count (creating it), then raises CollectedCollectable with (type, amount). The
    // sign of the amount is not checked here: callers that must not subtract check it.
    void AddItemOfType(int type, std::int64_t amount);
    std::int64_t GetItemCountOfType(int type) const {
        auto it = itemCounts.find(type);
        return it == itemCounts.end() ? 0 : it->second;
    }
};
