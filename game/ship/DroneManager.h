#pragma once

#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Vector3.h>

#include "foundation/Singleton.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <string>

#include "data/DroneIngameData.h"
#include "data/DroneStatsSO.h"
#include "foundation/TypedDictionary.h"

// Item UID to an owned drone, in the order they were added.
using DroneDataDict = TypedDictionary<std::string, DroneIngameData>;

// Interim: the drone manager as far as the player's firing, hiding, the drone targeting, the item stats
// and the save game need it. The manager with equipping replaces this class in place.
class DroneManager : public Singleton<DroneManager> {
public:
    // Entry i is the asset of drone type i; read when the manager is created.
    const std::vector<std::optional<DroneStatsSO>>& DroneStatsSOArray() const { return droneStats_; }
    void LoadDroneStats(std::string_view folder = DroneStatsSO::Folder);
    // None, after logging the type, for a type without an asset.
    const DroneStatsSO* GetDroneStats(int droneType) const;
    void Awake() override;
    // Sets the data manager's drone start-up flag.
    void Start() override;

    DroneDataDict playerDroneDict;
    // The new-game drones: none.
    void InitDroneStats() { playerDroneDict.Clear(); }
    // A new, unowned record of the base type with a new UID, the creation time and the asset's base
    // stats (not its requirements). None, after logging, without an asset.
    std::unique_ptr<DroneIngameData> CreateDroneIngameDatafromPrefabIndex(int droneType) const;
    // The translated drone name of the base type's asset; empty without an asset.
    std::string GetDroneTypeString(int droneType) const;

    // The default local offset of a drone on each drone slot.
    std::vector<engine::Vector3> DronePositions;
    engine::Ref<engine::GameObject> PlayerDronesParent;
    engine::Ref<engine::GameObject> WingmanDronesParent;

    // The gun of every player drone (the first child's first child of each drone) starts or stops.
    void SetFirePlayerDrones(bool firing);
    // Shows or hides the renderers of every player drone.
    void SetDronesVisibility(bool visible);

private:
    std::vector<std::optional<DroneStatsSO>> droneStats_;
};
