#pragma once

#include <nlohmann/json.hpp>

#include "foundation/Singleton.h"

// Interim: the collection tracker as far as the save game needs it. Its totals record is kept exactly as
// it was saved (a JSON object) until the tracker with its sums replaces this class in place.
class CollectionTrackerManager : public Singleton<CollectionTrackerManager> {
public:
    nlohmann::ordered_json collectionData = nlohmann::ordered_json::object();

    // A new game's totals: none.
    void InitCollectionData() { collectionData = nlohmann::ordered_json::object(); }
};
