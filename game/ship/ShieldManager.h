#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "foundation/Singleton.h"
#include "foundation/TypedDictionary.h"

// Interim: item UID to an owned shield, each kept exactly as it was saved until the shield record exists.
using ShieldDataDict = TypedDictionary<std::string, nlohmann::ordered_json>;

// Interim: the shield manager as far as hiding and showing the player's ship needs it. The manager with
// the shield records and equipping replaces this class in place.
class ShieldManager : public Singleton<ShieldManager> {
public:
    ShieldDataDict playerShieldDict;

    // Sets the data manager's shield start-up flag.
    void Start() override;
    // DisableShield, or EnableShield(true), on the controller of every child of the player object's
    // "ShieldParent".
    void DisalbeAllPlayerShields();
    void EnableAllPlayerShields();
};
