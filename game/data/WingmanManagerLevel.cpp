// The hired wingman in the level: spawning it after a warp jump, equipping its agent with the hired ship's
// guns, drones and shields, and dismissing it after the level's result.
#include <engine/core/Log.h>
#include <engine/core/World.h>

#include "data/DataManager.h"
#include "data/ShipManager.h"
#include "data/WeaponManager.h"
#include "data/WingmanManager.h"
#include "foundation/RequiredManager.h"
#include "ship/DroneController.h"
#include "ship/DroneManager.h"
#include "ship/ShieldController.h"
#include "ship/ShieldManager.h"
#include "ship/WingmanMover.h"

namespace {

// The wingman ship type's gun places; none (logged) for a type without a stats asset.
const std::vector<engine::Vector3>* WeaponPositions(ShipType type) {
    const ShipManager* ships = RequireManager<ShipManager>("ShipManager", "WingmanManager");
    const ShipStatsSO* stats = ships ? ships->GetShipStatsWithType(type) : nullptr;
    // The result points into the stats asset itself rather than to a copy, and a null pointer
    // covers both a missing manager and a missing asset.
    return stats ? &stats->shipModelData.weaponPos : nullptr;
}

// Clearing the list comes ahead of every early return, so a ship without guns, or one whose gun
// places cannot be found, leaves the agent with an empty weapon list.
void EquipWeapons(WingmanAgent& agent, const AnotherPlayerData& ship) {
    agent.ClearWeaponList();
    if (ship.EquipedWeaponDataDict.Count() == 0) return;
    const WeaponManager* weapons = RequireManager<WeaponManager>("WeaponManager", "WingmanManager");
    const std::vector<engine::Vector3>* positions = WeaponPositions(ship.ShipIngameData.shipType);
    if (!weapons || !positions) return;
    if (!agent.WeaponParent) {
        engine::Log::Error("WingmanAgent: WeaponParent missing");
        return;
    }
    for (const auto& entry : ship.EquipedWeaponDataDict) {
        const WeaponIngameData& weapon = entry.second;
        const int slot = weapon.TurretSlotID;
        // The slot indexes the gun places directly: with three places, slots 0 to 2 are mounted,
        // while slot 3 or -1 is logged and skipped and the remaining guns still go on.
        if (slot < 0 || slot >= static_cast<int>(positions->size())) {
            engine::Log::Errorf("wingman weapon {}: slot {} has no weapon position", weapon.itemUID, slot);
            continue;
        }
        Corvane::NormalWeapon* gun = weapons->InstantiateWeapon(weapon, agent.WeaponParent->transform(),
                                                                (*positions)[static_cast<size_t>(slot)]);
        if (!gun) continue;
        gun->SetIsFiring(false);
        agent.AddWeaponToList(gun);
        WeaponManager::TransferWeaponDataToCorvaneWeapon(weapon, *gun,
                                                         static_cast<int>(Corvane::ShieldOwnerType::Wingman));
    }
}

void EquipDrones(WingmanAgent& agent, const AnotherPlayerData& ship) {
    agent.ClearDrones();
    if (ship.EquipedDroneDataDict.Count() == 0) return;
    DroneManager* drones = RequireManager<DroneManager>("DroneManager", "WingmanManager");
    if (!drones) return;
    for (const auto& entry : ship.EquipedDroneDataDict) {
        const DroneIngameData& drone = entry.second;
        engine::GameObject* droneObject =
            drones->InstantiateDronePrefab(drone, DroneController::WingmanOwner, &agent.transform());
        const DroneStatsSO* stats = drones->GetDroneStats(drone.baseDroneType);
        // The key is tested before AttachDroneWeapon, so a drone type without a weapon gets no gun
        // and never enters the agent's list, which holds guns rather than drone bodies.
        if (!droneObject || !stats || stats->weaponPrefab.RuntimeKey().empty()) continue;
        // The drone just made, not a search by name: the drones of an earlier wingman with the same items
        // are still there until the end of the frame.
        Corvane::NormalWeapon* gun =
            drones->AttachDroneWeapon(*droneObject, drone, Corvane::ShieldOwnerType::WingmanDrone);
        if (!gun) continue;
        gun->SetIsFiring(false);
        agent.AddDroneToList(gun);
    }
}

void EquipShields(WingmanAgent& agent, const AnotherPlayerData& ship) {
    agent.ClearShields();
    if (ship.EquipedShieldDataDict.Count() == 0) return;
    const ShieldManager* shields = RequireManager<ShieldManager>("ShieldManager", "WingmanManager");
    if (!shields) return;
    if (!agent.ShieldParent) {
        engine::Log::Error("WingmanAgent: ShieldParent missing");
        return;
    }
    for (const auto& entry : ship.EquipedShieldDataDict) {
        ShieldController* controller =
            shields->InstantiateShield(entry.second, agent.ShieldParent->transform());
        if (!controller) continue;
        // A breaking shield passes the rest of a hit to the wingman.
        controller->owner = &agent;
        controller->SetData(entry.second, Corvane::ShieldOwnerType::Wingman);
        // Zeroing the HP and disabling the shield come after SetData, so they have the last word
        // over whatever state the item's data brings.
        controller->SetCurrentHP(0.0f);
        controller->DisableShield();
    }
}

}  // namespace

// The active flag decides whether a jump brings the wingman in; DismissRoutine clears it, so a
// jump after the dismissal spawns nothing.
void WingmanManager::HandleWarpJumpFinished(engine::Object*, const EventArgs&) {
    const DataManager* data = DataManager::Instance();
    if (data && data->gameData && data->gameData->WingmanIsActive()) SpawnWingman();
}

void WingmanManager::SpawnWingman() {
    const DataManager* data = DataManager::Instance();
    // The hired ship is checked here as well as the flag, since the two are stored separately and
    // the code below dereferences the ship.
    if (!data || !data->gameData || !data->gameData->HiredWingman()) {
        engine::Log::Error("SpawnWingman: no hired wingman");
        return;
    }
    if (!WingmanPrefab) {
        engine::Log::Error("WingmanManager: WingmanPrefab missing");
        return;
    }
    engine::GameObject* instance = engine::Instantiate(*WingmanPrefab.get());
    WingmanInstance = instance;
    ActiveAgent = instance->GetComponent<WingmanAgent>();
    if (!ActiveAgent) {
        engine::Log::Error("WingmanManager: the wingman template has no WingmanAgent");
        return;
    }
    // This refers to the ship held in the game data, which DismissRoutine resets. It is used only
    // before the fly-in starts, and FlyInRoutine does not receive it.
    const AnotherPlayerData& ship = *data->gameData->HiredWingman();
    ActiveAgent->InitWingmanAgent(ship);
    EquipAgent(*ActiveAgent, ship);
    // The agent is initialised and fully equipped before it is shown, so it does not appear
    // without its guns, drones and shields.
    ActiveAgent->SetWingmanVisible(true);
    engine::Log::Info("Wingman Spawned");
    StartCoroutine(FlyInRoutine());
}

// The three steps are independent, and each empties its own list first: a missing WeaponParent
// costs the guns but not the drones or shields, and a second call does not add to the old lists.
void WingmanManager::EquipAgent(WingmanAgent& agent, const AnotherPlayerData& ship) {
    EquipWeapons(agent, ship);
    EquipDrones(agent, ship);
    EquipShields(agent, ship);
}

engine::Routine WingmanManager::FlyInRoutine() {
    if (!ActiveAgent) co_return;
    // The mover is placed at its start before the state changes, so the fly-in begins from there
    // and not from where the prefab was instantiated.
    if (WingmanMover* mover = ActiveAgent->Mover.get()) mover->SetToStartPosition();
    ActiveAgent->SetWingmanState(WingmanState::FlyIn);
    co_await engine::WaitForSeconds{1.5f};
    // The agent is tested again because it may have been cleared during the 1.5 seconds of
    // waiting.
    if (ActiveAgent) ActiveAgent->SetWingmanState(WingmanState::Patrol);
}

void WingmanManager::DisableWingman() {
    StartCoroutine(DismissRoutine());
}

// The hire is removed from the game data before the first wait, while the object lives on for
// about 3.5 seconds: 1.5 flying away, then 2 despawning. With nothing in the level, only the data
// is cleared.
engine::Routine WingmanManager::DismissRoutine() {
    if (DataManager* data = DataManager::Instance(); data && data->gameData) {
        data->gameData->SetWingmanIsActive(false);
        data->gameData->HiredWingman().reset();
        data->gameData->HiredWingmanEntry().reset();
    }
    if (!ActiveAgent || !WingmanInstance) co_return;
    ActiveAgent->SetWingmanState(WingmanState::FlyAway);
    co_await engine::WaitForSeconds{1.5f};
    if (ActiveAgent) ActiveAgent->SetWingmanState(WingmanState::Despawn);
    co_await engine::WaitForSeconds{2.0f};
    // DroneManager created the drones, so they are removed through it, before the wingman's own
    // object is destroyed.
    if (DroneManager* drones = RequireManager<DroneManager>("DroneManager", "WingmanManager"))
        drones->DestroyAllWingmanDrones();
    if (WingmanInstance) engine::Destroy(WingmanInstance.get());
    // Both references are emptied together, because the entry check above needs both and a later
    // dismissal should then stop after clearing the data.
    WingmanInstance = nullptr;
    ActiveAgent = nullptr;
}
