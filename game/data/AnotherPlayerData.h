#pragma once

#include <engine/assets/Json.h>

#include "items/ShipIngameData.h"

// Interim: another player's ship as hired or previewed. Only the ship record is held so far; the
// equipped-item dictionaries arrive with the equipment records.
class AnotherPlayerData {
public:
    ::ShipIngameData ShipIngameData;
};

ENGINE_SERIALIZE(AnotherPlayerData, ShipIngameData)
