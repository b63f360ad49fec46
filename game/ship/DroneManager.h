#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Transform.h>
#include <engine/core/Vector3.h>

#include "corvane/agents/ShieldOwnerType.h"
#include "data/DroneIngameData.h"
#include "data/DroneStatsSO.h"
#include "foundation/Singleton.h"
#include "foundation/TypedDictionary.h"

namespace Corvane {
class NormalWeapon;
}

// The player's drones by item UID, in the order they were added; the save game stores it as it is.
using DroneDataDict = TypedDictionary<std::string, DroneIngameData>;

// The player's drones: the stats asset of every drone type, the drone inventory, the in-level drones of
// the active ship (children of PlayerDronesParent, each named after its item's UID, its gun at the
// drone's first child's first child) and the wingman's drones.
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
    // Services updateDroneStatsFlag.
    void Update() override;

    // Authored: the default local offset of a drone on each drone slot.
    std::vector<engine::Vector3> DronePositions;
    engine::Ref<engine::GameObject> PlayerDronesParent;
    engine::Ref<engine::GameObject> WingmanDronesParent;
    engine::Ref<engine::GameObject> WingmanShieldParent;
    // The inventory; persisted. Every walk over it goes in insertion order.
    DroneDataDict playerDroneDict;
    // Set by the item stat calculation and the overload ability; serviced in the next frame.
    bool updateDroneStatsFlag = false;

    // New game: no drones.
    void InitDroneStats() { playerDroneDict.Clear(); }
    // A new, unowned record of the type; nullopt, after logging the type, for a type without an asset.
    std::optional<DroneIngameData> CreateDroneIngameDatafromPrefabIndex(int droneType);
    // Marks the record owned and adds it under its UID; a UID already present is logged and not added.
    void AddDroneToPlayerDroneList(DroneIngameData drone);
    void RemoveDroneFromList(const std::string& uid);
    // None, with the information "droneUID not found", for an unknown UID.
    DroneIngameData* GetDroneByUID(const std::string& uid);
    std::string GetIconSpriteWithBaseDroneType(int droneType) const;
    ItemType GetItemTypeOfBaseDroneType(int droneType) const;
    std::string GetDroneTypeString(int droneType) const;

    void AssignAllDronesToActivePlayer();
    void AssignDroneFromListToDroneSlot(const std::string& uid, int slot);
    void RemoveDroneFromSlot(DroneIngameData& drone, int slot);
    void RemoveAllDronesFromActivePlayer();
    // The record of the active ship equipped on that slot; one not equipped does not count.
    DroneIngameData* GetDroneofActiveShipSlot(int slot);
    // Equipping and unequipping the record itself. Unequipping keeps its ship type.
    void EquipToSlot(DroneIngameData& drone, int slot);
    void Unequip(DroneIngameData& drone);

    // The player's drone named uid; none, with the error "Drone not found", without one.
    engine::GameObject* FindPlayerDrone(const std::string& uid) const;
    // Creates the drone body of the record's type for the owner (0 player, 1 wingman) and places it at the
    // record's offset, or at its slot's default place when the offset is zero. A slot without a default
    // place is logged and leaves the drone at its follow target.
    engine::GameObject* InstantiateDronePrefab(const DroneIngameData& drone, int owner,
                                               engine::Transform* follow);
    // Mounts the gun of the record's type on the drone's first child at the asset's weapon offset, with the
    // record's stats and the firing side, named by the item's UID; the caller starts it firing. None, logged,
    // without a mount or a gun template.
    Corvane::NormalWeapon* AttachDroneWeapon(engine::GameObject& droneObject, const DroneIngameData& drone,
                                             Corvane::ShieldOwnerType side);
    // The record's global stats into the drone's gun.
    static void TransferDroneStatsToDroneWeaponInstance(Corvane::NormalWeapon& gun,
                                                        const DroneIngameData& drone);
    void UpdateAllActiveCorvaneDrones();

    // The gun of every player drone (the first child's first child of each drone) starts or stops.
    void SetFirePlayerDrones(bool firing);
    // Shows or hides the renderers of every player drone.
    void SetDronesVisibility(bool visible);
    bool HasDroneOfTypeEquiped(int droneType);
    Corvane::NormalWeapon* GetCorvanePlayerDroneWeaponWithID(const std::string& uid);
    void DestroyAllWingmanDrones();

    void AttatchItemModsToDrones();
    void RecalcStatsOfAllDrones();

    // The gun of a drone object (its first child's first child), or none.
    static Corvane::NormalWeapon* GunOf(engine::Transform& drone);

private:
    std::vector<std::optional<DroneStatsSO>> droneStats_;
};
