#pragma once

#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Vector3.h>

#include <string>

#include <nlohmann/json.hpp>

#include "foundation/Singleton.h"
#include "foundation/TypedDictionary.h"

// Interim: item UID to an owned drone, each kept exactly as it was saved until the drone record exists.
using DroneDataDict = TypedDictionary<std::string, nlohmann::ordered_json>;

// Interim: the drone manager as far as the player's firing, hiding and the drone targeting need it. The
// manager with the drone records and equipping replaces this class in place.
class DroneManager : public Singleton<DroneManager> {
public:
    DroneDataDict playerDroneDict;

    // Sets the data manager's drone start-up flag.
    void Start() override;
    // The new-game drones: none.
    void InitDroneStats() { playerDroneDict.Clear(); }
    // The default local offset of a drone on each drone slot.
    std::vector<engine::Vector3> DronePositions;
    engine::Ref<engine::GameObject> PlayerDronesParent;
    engine::Ref<engine::GameObject> WingmanDronesParent;

    // The gun of every player drone (the first child's first child of each drone) starts or stops.
    void SetFirePlayerDrones(bool firing);
    // Shows or hides the renderers of every player drone.
    void SetDronesVisibility(bool visible);
};
