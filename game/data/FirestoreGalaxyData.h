#pragma once

#include <string>

#include <engine/assets/Json.h>

// The document of one cloud galaxy: whose it is, the data version that wrote it and the galaxy's level
// dictionary as JSON text.
class FirestoreGalaxyData {
public:
    std::string userID;
    int VersionCode = 0;
    std::string galaxyLevelData;
};

ENGINE_SERIALIZE(FirestoreGalaxyData, userID, VersionCode, galaxyLevelData)
