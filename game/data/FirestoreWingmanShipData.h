#pragma once

#include <string>

#include <engine/assets/Json.h>

// The published wingman ship document "wingman_ships/<user id>": the publisher's id and the JSON texts of
// the ship record and of the three dictionaries of its equipped items.
class FirestoreWingmanShipData {
public:
    std::string userID;
    std::string ShipIngameData;
    std::string EquipedWeaponDataDict;
    std::string EquipedDroneDataDict;
    std::string EquipedShieldDataDict;
};

ENGINE_SERIALIZE(FirestoreWingmanShipData, userID, ShipIngameData, EquipedWeaponDataDict,
                 EquipedDroneDataDict, EquipedShieldDataDict)
