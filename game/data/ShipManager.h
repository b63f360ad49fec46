#pragma once

#include <map>

#include "data/DataManager.h"
#include "data/ProgressionsManager.h"
#include "data/ShipStatsSO.h"
#include "foundation/EventManager.h"
#include "foundation/Singleton.h"
#include "items/ShipIngameData.h"
#include "items/ShipType.h"

// Interim: the ship roster as far as the framework needs it, the record of each ship type and the active
// one. The roster with experience and evolution replaces this class in place.
class ShipManager : public Singleton<ShipManager> {
public:
    std::map<ShipType, ShipIngameData> playerShipDict;
    // The stats asset of each ship type.
    std::map<ShipType, ShipStatsSO> PlayerShipStats;

    // None for a type without an asset.
    const ShipStatsSO* GetShipStatsWithType(ShipType type) const {
        auto it = PlayerShipStats.find(type);
        return it == PlayerShipStats.end() ? nullptr : &it->second;
    }

    // The record of the game data's active ship type; none without game data or such a record.
    ShipIngameData* GetCurrenActiveShip() {
        DataManager* data = DataManager::Instance();
        if (!data || !data->gameData) return nullptr;
        auto it = playerShipDict.find(data->gameData->ActiveShipType());
        return it == playerShipDict.end() ? nullptr : &it->second;
    }

    // Credits experience to the active ship. A ship waiting for its level-up keeps the whole amount in
    // storedExperience; experience beyond the current level waits there too, until the player confirms.
    void AddExperience(std::int64_t xp) {
        ShipIngameData* ship = GetCurrenActiveShip();
        if (!ship) return;
        if (ship->storedExperience >= 1) {
            ship->storedExperience += xp;
            return;
        }
        const ProgressionsManager* progressions = ProgressionsManager::Instance();
        const std::int64_t required =
            progressions ? progressions->GetShipXPRequiredForLevel(ship->level + 1) : 0;
        const std::int64_t need = required - ship->totalExperience;
        if (xp >= need) {
            ship->storedExperience += xp - need;
            ship->readyForLevelUp = true;
            GrantShipExperience(*ship, need);
            if (EventManager* hub = EventManager::Instance()) hub->OnReadyForShipLevelUp();
        } else {
            GrantShipExperience(*ship, xp);
            ship->readyForLevelUp = false;
        }
    }

    void GrantShipExperience(ShipIngameData& ship, std::int64_t amount) {
        ship.totalExperience += amount;
        ship.currentLevelExperience += amount;
        if (EventManager* hub = EventManager::Instance()) hub->OnStartAnimatingShipXP();
    }
};
