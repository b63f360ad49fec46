/*
 * Gives a drone record its behaviour: it looks up its base type in DroneManager for stats, icon
 * and preview, enters the player's inventory as a copy, and reaches the spawned weapon through its
 * UID. The record owns its composite, and Bind runs whenever one is put in place here.
 * EnsureComposite therefore has to run before compositeRef is dereferenced on a record that may
 * lack one.
 */
#include "data/DroneIngameData.h"

#include <string>
#include <utility>

#include <engine/core/Log.h>

#include "data/ItemPreviewAddressable.h"
#include "foundation/EventManager.h"
#include "foundation/RequiredManager.h"
#include "items/ItemCreatorManager.h"
#include "items/ShipStatsCalculationManager.h"
#include "ship/DroneManager.h"

DroneIngameData::DroneIngameData(std::unique_ptr<ItemComposite> composite)
    : SharedCompositeData(std::move(composite)) {
    Bind();
}

// Null when the manager is missing, so callers need a fallback: the icon becomes an empty string
// and the preview lookup gets a null reference.
const DroneStatsSO* DroneIngameData::GetDroneStats() const {
    const DroneManager* manager = RequireManager<DroneManager>("DroneManager", "DroneIngameData");
    return manager ? manager->GetDroneStats(baseDroneType) : nullptr;
}

std::string DroneIngameData::GetIconSprite() const {
    const DroneStatsSO* stats = GetDroneStats();
    return stats ? stats->iconSprite : std::string();
}

engine::AssetReference DroneIngameData::GetPreviewAddressable() const {
    const DroneStatsSO* stats = GetDroneStats();
    return PreviewAddressableOrPlaceholder(stats ? &stats->previewAddressable : nullptr,
                                           "drone type " + std::to_string(baseDroneType));
}

bool DroneIngameData::AddToPlayerInventory() {
    if (isPlayerOwned) return false;
    DroneManager* manager = RequireManager<DroneManager>("DroneManager", "DroneIngameData");
    if (!manager) return false;
    if (manager->playerDroneDict.ContainsKey(itemUID)) {
        // Another record under the same UID is the player's already: adding would lose one of them.
        engine::Log::Errorf("drone {} is in the inventory already", itemUID);
        return false;
    }
    // Set before the copy is made, so both this record and the inventory's copy are marked as
    // owned and a second call on this one returns false.
    isPlayerOwned = true;
    DroneIngameData owned(*this);
    // The copy may have no composite, and the next two calls dereference it. Mods are attached
    // before the recalculation so that it can take them into account, and the finished copy is
    // then moved into the inventory.
    owned.EnsureComposite();
    ItemCreatorManager::AttatchDecoratorModsToItem(*owned.compositeRef);
    ItemCreatorManager::RecalcDataOfItem(*owned.compositeRef);
    manager->AddDroneToPlayerDroneList(std::move(owned));
    // Raised after the insertion, so listeners can find the drone; a missing hub does not undo it
    // and the result is still true.
    if (EventManager* hub = RequireManager<EventManager>("EventManager", "DroneIngameData")) {
        hub->OnPlayerGotDrone();
        hub->OnUpdateDroneInventory();
    }
    return true;
}

void DroneIngameData::ApplyStatsToInstance() const {
    if (!isEquiped) return;
    DroneManager* manager = RequireManager<DroneManager>("DroneManager", "DroneIngameData");
    Corvane::NormalWeapon* gun = manager ? manager->GetCorvanePlayerDroneWeaponWithID(itemUID) : nullptr;
    if (!gun) {
        engine::Log::Errorf("corvaneweapon of id: {} not found.", itemUID);
        return;
    }
    DroneManager::TransferDroneStatsToDroneWeaponInstance(*gun, *this);
}

Corvane::NormalWeapon* DroneIngameData::GetInstancedWeapon() const {
    if (!isEquiped) {
        engine::Log::Error("cannot get instanced Weapon, weapon not equiped");
        return nullptr;
    }
    const DroneManager* manager = RequireManager<DroneManager>("DroneManager", "DroneIngameData");
    if (manager && manager->PlayerDronesParent) {
        // The spawned object is recognised by its name, which has to equal itemUID. The first
        // match decides: if it carries no gun, the search stops and the error is logged.
        for (engine::Transform* child : manager->PlayerDronesParent->transform().children()) {
            if (child->gameObject().name() != itemUID) continue;
            if (Corvane::NormalWeapon* gun = DroneManager::GunOf(*child)) return gun;
            break;
        }
    }
    engine::Log::Error("cannot find instanced weapon");
    return nullptr;
}

void DroneIngameData::EnsureComposite() {
    if (compositeRef) return;
    compositeRef = std::make_unique<ItemComposite>();
    Bind();
}

// Does not look at isEquiped, so the caller chooses which drones count.
void DroneIngameData::AddRequirementsToUsedCapacity() const {
    ShipStatsCalculationManager* stats =
        RequireManager<ShipStatsCalculationManager>("ShipStatsCalculationManager", "DroneIngameData");
    if (!stats) return;
    stats->AddUsedReactor(ReactorReq);
    stats->AddUsedStructure(structureReq);
    stats->AddUsedComputation(ComputationReq);
}

engine::JsonResult DroneIngameData::OnAfterDeserialize() const {
    if (engine::JsonResult result = SharedCompositeData::OnAfterDeserialize(); !result) return result;
    const int ship = static_cast<int>(playerShipType);
    if (!((ship >= 0 && ship <= 9) || playerShipType == ShipType::None)) {
        return std::move(engine::JsonResult::Failure("unknown ship type " + std::to_string(ship))
                             .InField("playerShipType"));
    }
    // Only a negative number is refused here; the stats for a type are looked up later, in
    // GetDroneStats.
    if (baseDroneType < 0) {
        return std::move(engine::JsonResult::Failure("unknown base type " + std::to_string(baseDroneType))
                             .InField("baseDroneType"));
    }
    if (!Corvane::IsKnownDamageType(damageType)) {
        return std::move(
            engine::JsonResult::Failure("unknown damage type " + std::to_string(static_cast<int>(damageType)))
                .InField("damageType"));
    }
    return engine::JsonResult::Success();
}
