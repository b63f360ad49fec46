/*
 * Keeps the player's drone records and the drone objects in the level in step. Equipping marks a
 * record and builds its body, and a drone that is not a utility type then gets a gun; unequipping
 * clears the marks and destroys the body. An object finds its record through its name, the item
 * UID, so renaming a drone cuts that link. Changed stats reach live guns and trackers through
 * updateDroneStatsFlag: Update recalculates the global values and then copies them over.
 */
#include "ship/DroneManager.h"

#include <utility>

#include <engine/core/Clock.h>
#include <engine/core/Guid.h>
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/World.h>
#include <engine/i18n/Localization.h>
#include <engine/render/Renderer.h>

#include "corvane/agents/Player.h"
#include "corvane/tracking/TargetTracker.h"
#include "corvane/weapons/IWeapon.h"
#include "corvane/weapons/PlayerPathWeapon.h"
#include "data/DataManager.h"
#include "data/StatsAssetArray.h"
#include "data/WeaponManager.h"
#include "foundation/EventManager.h"
#include "foundation/RequiredManager.h"
#include "items/ItemCreatorManager.h"
#include "items/ItemStatsCalculationManager.h"
#include "ship/DroneController.h"
#include "ship/PlayerManager.h"

namespace {

// Gives None without a data manager or game data. A record that was never equipped carries None
// too, so searches by ship must also check isEquiped.
ShipType ActiveShipType() {
    DataManager* data = RequireManager<DataManager>("DataManager", "DroneManager");
    return data && data->gameData ? data->gameData->ActiveShipType() : ShipType::None;
}

bool IsFiringDrone(ItemType type) {
    return type == ItemType::AttackDrone || type == ItemType::FiringDrone4;
}

}  // namespace

// Both child counts are checked before stepping down, so a drone without a mount, or with an empty
// one, gives null instead of a bad child access.
Corvane::NormalWeapon* DroneManager::GunOf(engine::Transform& drone) {
    if (drone.childCount() == 0) return nullptr;
    engine::Transform* mount = drone.GetChild(0);
    if (mount->childCount() == 0) return nullptr;
    return mount->GetChild(0)->gameObject().GetComponent<Corvane::NormalWeapon>();
}

void DroneManager::SetFirePlayerDrones(bool firing) {
    if (!PlayerDronesParent) return;
    for (engine::Transform* drone : PlayerDronesParent->transform().children()) {
        const DroneIngameData* record = playerDroneDict.TryGetValue(drone->gameObject().name());
        if (!record || !IsFiringDrone(record->itemType)) continue;
        if (Corvane::NormalWeapon* gun = GunOf(*drone)) gun->SetIsFiring(firing);
    }
}

void DroneManager::SetDronesVisibility(bool visible) {
    if (!PlayerDronesParent) return;
    for (engine::Transform* drone : PlayerDronesParent->transform().children()) {
        for (engine::Renderer* r : drone->gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
            r->SetEnabled(visible);
        }
    }
}

void DroneManager::Awake() {
    Singleton<DroneManager>::Awake();
    // The stats table is filled in Awake, so it is there before Start reports the drone data as
    // ready.
    LoadDroneStats();
}

void DroneManager::Start() {
    if (DataManager* data = RequireManager<DataManager>("DataManager", "DroneManager"))
        data->DroneDataIsInit = true;
}

void DroneManager::Update() {
    if (!updateDroneStatsFlag) return;
    if (ItemStatsCalculationManager* stats =
            RequireManager<ItemStatsCalculationManager>("ItemStatsCalculationManager", "DroneManager")) {
        // Has to come before UpdateAllActiveCorvaneDrones, which copies the records' global stats
        // into the guns; the other way round the guns would get the old numbers.
        stats->CalcGlobalDataOfAllEquipedActiveDrones();
    }
    UpdateAllActiveCorvaneDrones();
    // Cleared last, so a request raised by the calls above is covered by this pass. Cleared first,
    // such a request would repeat the work in the next frame.
    updateDroneStatsFlag = false;
}

void DroneManager::LoadDroneStats(std::string_view folder) {
    droneStats_ = LoadStatsAssetArray<DroneStatsSO>(folder, "DroneStatsSO", DroneStatsSO::Rules(),
                                                    [](const DroneStatsSO& s) { return s.droneType; });
}

const DroneStatsSO* DroneManager::GetDroneStats(int droneType) const {
    // The range is tested before the entry is read. With 4 entries, types -1 and 4 fail the range
    // test, and type 2 fails as well if its entry is empty.
    if (droneType >= 0 && droneType < static_cast<int>(droneStats_.size()) &&
        droneStats_[static_cast<size_t>(droneType)]) {
        return &*droneStats_[static_cast<size_t>(droneType)];
    }
    engine::Log::Errorf("no drone stats asset for drone type {}", droneType);
    return nullptr;
}

std::optional<DroneIngameData> DroneManager::CreateDroneIngameDatafromPrefabIndex(int droneType) {
    const DroneStatsSO* s = GetDroneStats(droneType);
    if (!s) return std::nullopt;
    // Only the base stats are copied in below. The global stats that feed the guns are not set
    // here.
    DroneIngameData d(std::make_unique<ItemComposite>());
    d.itemType = s->ItemType;
    d.itemUID = engine::NewGuid();
    d.creationTime = engine::Clock::Now().Ticks();
    d.baseDroneType = droneType;
    d.damageType = s->damageType;
    d.isPlayerOwned = false;
    d.isEquiped = false;
    d.playerShipType = ShipType::None;
    d.droneSlotID = -1;
    d.fireRate = s->baseFirerate;
    d.droneSpeed = static_cast<float>(s->baseSpeed);
    d.projectileSpeed = s->baseProjectileSpeed;
    d.projectileSpread = s->baseProjectileSpread;
    d.damage = static_cast<float>(s->baseDamage);
    d.projectileDuration = static_cast<float>(s->baseProjectileDuration);
    d.critChance = s->baseCritChance;
    return d;
}

void DroneManager::AddDroneToPlayerDroneList(DroneIngameData drone) {
    drone.isPlayerOwned = true;
    // Copied first because the record is moved away in the next statement, while the log message
    // still needs the UID.
    const std::string uid = drone.itemUID;
    if (!playerDroneDict.Add(uid, std::move(drone)))
        engine::Log::Errorf("drone {} is in the inventory already", uid);
}

// Drops the record only. A drone object still in the level would lose its record and be skipped by
// later stat updates, so unequip it first.
void DroneManager::RemoveDroneFromList(const std::string& uid) {
    playerDroneDict.Remove(uid);
}

DroneIngameData* DroneManager::GetDroneByUID(const std::string& uid) {
    // Points at the stored record itself, so changes through it reach the inventory, and it must
    // not be used after the record is removed.
    DroneIngameData* drone = playerDroneDict.TryGetValue(uid);
    if (!drone) engine::Log::Info("droneUID not found");
    return drone;
}

std::string DroneManager::GetIconSpriteWithBaseDroneType(int droneType) const {
    const DroneStatsSO* s = GetDroneStats(droneType);
    return s ? s->iconSprite : std::string();
}

ItemType DroneManager::GetItemTypeOfBaseDroneType(int droneType) const {
    const DroneStatsSO* s = GetDroneStats(droneType);
    // An unknown type reads as AttackDrone, so the logged error is the only sign of the failure.
    return s ? s->ItemType : ItemType::AttackDrone;
}

std::string DroneManager::GetDroneTypeString(int droneType) const {
    const DroneStatsSO* s = GetDroneStats(droneType);
    return s ? engine::Localization::Translate(s->droneName) : std::string();
}

void DroneManager::AssignAllDronesToActivePlayer() {
    const ShipType active = ActiveShipType();
    // The UIDs and slots are collected first and equipped afterwards, because equipping writes to
    // the records and raises an event; the walk over the dictionary is over by then.
    std::vector<std::pair<std::string, int>> equipped;
    for (const auto& entry : playerDroneDict) {
        if (entry.second.isEquiped && entry.second.playerShipType == active)
            equipped.emplace_back(entry.first, entry.second.droneSlotID);
    }
    for (const auto& slot : equipped) AssignDroneFromListToDroneSlot(slot.first, slot.second);
}

void DroneManager::EquipToSlot(DroneIngameData& drone, int slot) {
    drone.isEquiped = true;
    drone.playerShipType = ActiveShipType();
    // The slot must be set before the body is created, since InstantiateDronePrefab reads it to
    // choose the default place.
    drone.droneSlotID = slot;
    PlayerManager* players = PlayerManager::Instance();
    engine::Transform* follow =
        players && players->PlayerObject ? &players->PlayerObject->transform() : nullptr;
    InstantiateDronePrefab(drone, DroneController::PlayerOwner, follow);
    // Raised last, so listeners find the record marked and the creation of the body already done.
    if (EventManager* hub = EventManager::Instance()) hub->OnNewDroneEquiped();
}

void DroneManager::Unequip(DroneIngameData& drone) {
    // Cleared before the recalculation event below, so listeners no longer see the drone as
    // equipped.
    drone.isEquiped = false;
    drone.droneSlotID = -1;
    if (PlayerDronesParent) {
        Corvane::Player* player = PlayerAgentOfLevel();
        for (engine::Transform* child : PlayerDronesParent->transform().children()) {
            if (child->gameObject().name() != drone.itemUID) continue;
            // The player gives up the weapon before the drone object, and the gun mounted under
            // it, is destroyed.
            if (player) player->RemoveWeaponWithUID(drone.itemUID);
            engine::Destroy(&child->gameObject());
        }
    }
    if (EventManager* hub = EventManager::Instance()) {
        // Raised even if no drone object was found, because the record has changed either way.
        hub->OnRecalcActiveShipstats();
        if (DroneStatsSO::IsUtilityDroneType(drone.baseDroneType))
            hub->OnEnemyTargetLost(drone.baseDroneType);
    }
}

void DroneManager::AssignDroneFromListToDroneSlot(const std::string& uid, int slot) {
    DroneIngameData* drone = GetDroneByUID(uid);
    if (!drone) return;
    EquipToSlot(*drone, slot);
    // EquipToSlot does not hand back the body, so it is looked up by name; null here means it
    // could not be created or does not hang under the player's parent.
    engine::GameObject* droneObject = FindPlayerDrone(uid);
    // Utility drones are complete at this point: InitDroneData gave them a tracker, and they get
    // no gun.
    if (DroneStatsSO::IsUtilityDroneType(drone->baseDroneType)) return;
    if (!droneObject) return;
    if (Corvane::NormalWeapon* gun =
            AttachDroneWeapon(*droneObject, *drone, Corvane::ShieldOwnerType::PlayerDrone))
        gun->SetIsFiring(true);
}

Corvane::NormalWeapon* DroneManager::AttachDroneWeapon(engine::GameObject& droneObject,
                                                       const DroneIngameData& drone,
                                                       Corvane::ShieldOwnerType side) {
    const DroneStatsSO* s = GetDroneStats(drone.baseDroneType);
    if (!s || droneObject.transform().childCount() == 0) {
        engine::Log::Errorf("drone {} has no mount for its gun", drone.itemUID);
        return nullptr;
    }
    engine::GameObject* gunObject =
        engine::Prefabs::Instantiate(s->weaponPrefab.RuntimeKey(), droneObject.transform().GetChild(0));
    if (!gunObject) return nullptr;
    gunObject->transform().SetLocalPosition(s->weaponOffset);
    auto* gun = gunObject->GetComponent<Corvane::NormalWeapon>();
    if (!gun) {
        engine::Log::Errorf("the drone gun template '{}' has no weapon", s->weaponPrefab.RuntimeKey());
        return nullptr;
    }
    // The gun must already hang on its mount, because the transfer looks for the drone's
    // controller two parents up.
    TransferDroneStatsToDroneWeaponInstance(*gun, drone);
    gun->SetFiringSide(side);
    // GetCorvanePlayerDroneWeaponWithID compares this name with the UID it is given.
    gunObject->SetName(drone.itemUID);
    // UpdateAllActiveCorvaneDrones checks this type before it refreshes a gun, so it has to be set
    // for later stat changes to arrive.
    gun->itemType = s->ItemType;
    return gun;
}

void DroneManager::RemoveDroneFromSlot(DroneIngameData& drone, int /*slot*/) {
    // The stored record is fetched by UID and changed, so the caller may pass a copy. The slot
    // number plays no part.
    if (DroneIngameData* record = GetDroneByUID(drone.itemUID)) Unequip(*record);
}

// Only the objects go. The records keep their equipped mark, ship and slot, so
// AssignAllDronesToActivePlayer can build the same drones again.
void DroneManager::RemoveAllDronesFromActivePlayer() {
    if (!PlayerDronesParent) return;
    Corvane::Player* player = PlayerAgentOfLevel();
    for (engine::Transform* child : PlayerDronesParent->transform().children()) {
        if (player) player->RemoveWeaponWithUID(child->gameObject().name());
        engine::Destroy(&child->gameObject());
    }
}

DroneIngameData* DroneManager::GetDroneofActiveShipSlot(int slot) {
    const ShipType active = ActiveShipType();
    for (auto& entry : playerDroneDict) {
        const DroneIngameData& d = entry.second;
        // Slot numbers repeat from ship to ship, so the ship type has to match too. If two records
        // share a slot, the one added first is returned.
        if (d.playerShipType == active && d.droneSlotID == slot && d.isEquiped) return &entry.second;
    }
    return nullptr;
}

engine::GameObject* DroneManager::FindPlayerDrone(const std::string& uid) const {
    if (PlayerDronesParent) {
        for (engine::Transform* child : PlayerDronesParent->transform().children()) {
            if (child->gameObject().name() == uid) return &child->gameObject();
        }
    }
    engine::Log::Error("Drone not found");
    return nullptr;
}

engine::GameObject* DroneManager::InstantiateDronePrefab(const DroneIngameData& drone, int owner,
                                                         engine::Transform* follow) {
    const DroneStatsSO* s = GetDroneStats(drone.baseDroneType);
    if (!s) return nullptr;
    engine::GameObject* droneObject = engine::Prefabs::Instantiate(s->dronePrefab.RuntimeKey());
    if (!droneObject) return nullptr;
    auto* controller = droneObject->GetComponent<DroneController>();
    if (!controller) controller = droneObject->AddComponent<DroneController>();
    controller->InitDroneData(drone, owner, follow);
    const engine::Vector3& offset = drone.positionOffset;
    // Compares the squared length, so 1e-10 stands for a length of 0.00001 and anything shorter
    // counts as zero. An offset of (0, 0.5, 0) gives 0.25 and wins over the slot's default place.
    if (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z >= 1e-10f) {
        controller->PositionOffset = offset;
    } else if (drone.droneSlotID >= 0 && drone.droneSlotID < static_cast<int>(DronePositions.size())) {
        controller->PositionOffset = DronePositions[static_cast<size_t>(drone.droneSlotID)];
    } else {
        // With 3 authored positions, slots 0 to 2 are served, while slot 3 or the unequipped -1
        // ends here.
        engine::Log::Errorf("drone {}: slot {} has no drone position ({} authored)", drone.itemUID,
                            drone.droneSlotID, DronePositions.size());
    }
    return droneObject;
}

void DroneManager::TransferDroneStatsToDroneWeaponInstance(Corvane::NormalWeapon& gun,
                                                           const DroneIngameData& d) {
    // Climbs from the gun to its mount and on to the drone, the reverse of GunOf. If either is
    // missing, only the fire angle is skipped.
    engine::Transform* parent = gun.transform().parent();
    engine::Transform* body = parent ? parent->parent() : nullptr;
    if (body) {
        if (auto* controller = body->gameObject().GetComponent<DroneController>())
            controller->SetFireAngle(static_cast<float>(d.fireAngle));
    }
    // Tested after the fire angle is set, so a drone of another type still gets its angle but none
    // of the stats below.
    if (d.itemType != ItemType::AttackDrone) {
        engine::Log::Error("DroneTypeNotHandled");
        return;
    }
    auto* path = dynamic_cast<Corvane::PlayerPathWeapon*>(&gun);
    if (!path) {
        engine::Log::Errorf("drone {}: its gun is not a path gun", d.itemUID);
        return;
    }
    // A reference to the gun's own stage: the values are written in place and the same object then
    // goes to SetToStage, so the pointer does not refer to a local that ends with this call.
    Corvane::PathWeaponStageData& stage = path->Stages;
    stage.Damage = d.globalDamage;
    stage.Rate = d.globalFireRate;
    stage.Speed = d.globalProjectileSpeed;
    stage.bulletSpread = d.globalProjectileSpread;
    stage.critChance = d.globalCritChance;
    stage.critMulti = d.globalCritMulti;
    stage.damageType = d.damageType;
    stage.Lifetime = d.globalProjectileDuration;
    stage.CanHitMissiles = d.globalCanHitMissiles;
    path->SetToStage(&stage);
}

void DroneManager::UpdateAllActiveCorvaneDrones() {
    if (!PlayerDronesParent) return;
    for (engine::Transform* child : PlayerDronesParent->transform().children()) {
        const DroneIngameData* d = playerDroneDict.TryGetValue(child->gameObject().name());
        if (!d) {
            engine::Log::Error("dronedata not found");
            continue;
        }
        if (IsFiringDrone(d->itemType)) {
            Corvane::NormalWeapon* gun = GunOf(*child);
            // The record and the gun must both be of a firing type, as the first child's first
            // child need not be a gun made by AttachDroneWeapon.
            if (gun && IsFiringDrone(gun->itemType)) TransferDroneStatsToDroneWeaponInstance(*gun, *d);
        }
        if (DroneStatsSO::IsUtilityDroneType(d->baseDroneType)) {
            if (auto* tracker = child->gameObject().GetComponent<Corvane::TargetTracker>())
                tracker->EngangeDistance = d->globalEngagementDistance;
        }
    }
}

// Counts drone objects in the level, not marks in the inventory: a record marked equipped but
// without an object gives false.
bool DroneManager::HasDroneOfTypeEquiped(int droneType) {
    if (!PlayerDronesParent) return false;
    for (engine::Transform* child : PlayerDronesParent->transform().children()) {
        const DroneIngameData* d = playerDroneDict.TryGetValue(child->gameObject().name());
        if (d && d->baseDroneType == droneType) return true;
    }
    return false;
}

Corvane::NormalWeapon* DroneManager::GetCorvanePlayerDroneWeaponWithID(const std::string& uid) {
    if (!PlayerDronesParent) return nullptr;
    for (engine::Transform* child : PlayerDronesParent->transform().children()) {
        // The controller's UID leads to the record, which only filters out other item types; the
        // match itself is on the gun object's name.
        const auto* controller = child->gameObject().GetComponent<DroneController>();
        const DroneIngameData* d = controller ? playerDroneDict.TryGetValue(controller->droneUID) : nullptr;
        if (!d || d->itemType != ItemType::AttackDrone) continue;
        Corvane::NormalWeapon* gun = GunOf(*child);
        if (gun && gun->gameObject().name() == uid) return gun;
    }
    return nullptr;
}

void DroneManager::DestroyAllWingmanDrones() {
    if (!WingmanDronesParent) return;
    for (engine::Transform* child : WingmanDronesParent->transform().children())
        engine::Destroy(&child->gameObject());
}

void DroneManager::AttatchItemModsToDrones() {
    for (auto& entry : playerDroneDict) {
        // The composite is dereferenced in the next statement, so it has to exist by then.
        entry.second.EnsureComposite();
        ItemCreatorManager::AttatchDecoratorModsToItem(*entry.second.compositeRef);
    }
}

void DroneManager::RecalcStatsOfAllDrones() {
    for (auto& entry : playerDroneDict) {
        entry.second.EnsureComposite();
        ItemCreatorManager::RecalcDataOfItem(*entry.second.compositeRef);
    }
}
