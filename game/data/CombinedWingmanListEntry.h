#pragma once

#include <string>

#include <engine/assets/Json.h>

// Interim: a wingman offer joined with its rating, as the hired wingman's row is kept in the game data. The
// wingman list with its documents replaces this class in place.
class CombinedWingmanListEntry {
public:
    std::string UserID;
    std::string WingmanAlias;
    int ShipType = 0;
    int ShipPower = 0;
    int GoldCost = 0;
    int EnergyCost = 0;
    // 0 to 4, 9999 none.
    int WingmanTier = 9999;
    int MissionsStarted = 0;
    int MissionsCompleted = 0;
    float PlayerRating = 0.0f;
};

ENGINE_SERIALIZE(CombinedWingmanListEntry, UserID, WingmanAlias, ShipType, ShipPower, GoldCost, EnergyCost,
                 WingmanTier, MissionsStarted, MissionsCompleted, PlayerRating)
