#pragma once

#include <map>

#include "data/DataManager.h"
#include "foundation/Singleton.h"
#include "items/ShipIngameData.h"
#include "items/ShipType.h"

// Interim: the ship roster as far as the framework needs it, the record of each ship type and the active
// one. The roster with experience and evolution replaces this class in place.
class ShipManager : public Singleton<ShipManager> {
public:
    std::map<ShipType, ShipIngameData> playerShipDict;

    // The record of the game data's active ship type; none without game data or such a record.
    ShipIngameData* GetCurrenActiveShip() {
        DataManager* data = DataManager::Instance();
        if (!data || !data->gameData) return nullptr;
        auto it = playerShipDict.find(data->gameData->ActiveShipType());
        return it == playerShipDict.end() ? nullptr : &it->second;
    }
};
