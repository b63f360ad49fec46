#pragma once

#include <map>

#include "foundation/TypedDictionary.h"

#include "data/DataManager.h"
#include "data/ProgressionsManager.h"
#include "data/ShipStatsSO.h"
#include "foundation/EventManager.h"
#include "foundation/Singleton.h"
#include "items/ShipIngameData.h"
#include "items/ShipType.h"

// Interim: the ship roster as far as the framework needs it, the record of each ship type and the active
// one, and the saved fleet. The roster with experience and evolution replaces this class in place.
// The fleet, keyed by ship type, in the order the ships were added (the save game keeps that order).
using ShipDataDict = TypedDictionary<ShipType, ShipIngameData>;

class ShipManager : public Singleton<ShipManager> {
public:
    ShipDataDict playerShipDict;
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
        return playerShipDict.TryGetValue(data->gameData->ActiveShipType());
    }

    // Sets the data manager's ship start-up flag.
    void Start() override {
        if (DataManager* data = DataManager::Instance()) data->ShipDataIsInit = true;
    }
    // The new-game fleet: one record per stats asset (and ship 0 in any case); only ship 0 is unlocked.
    void InitShipStats() {
        playerShipDict.Clear();
        ShipIngameData& first = playerShipDict[ShipType::Ship0];
        first.shipType = ShipType::Ship0;
        first.starRating = 1;
        first.currentlyActive = true;
        for (const auto& stats : PlayerShipStats) {
            if (playerShipDict.ContainsKey(stats.first)) continue;
            ShipIngameData ship;
            ship.shipType = stats.first;
            playerShipDict.Add(stats.first, std::move(ship));
        }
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
