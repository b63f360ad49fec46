/*
 * Runs the recalculation of skills, items and ships in a fixed order: skill dictionaries, the
 * items' local data, ships, then the items' global data. Events subscribed in Awake start this
 * work at once, while the public flags are collected and worked off in Update. Each path that
 * recalculates a ship first goes through AttachAllItemModsOnce, which does its work a single time
 * per instance. A stage whose manager is missing is skipped and the later ones still run.
 */
#include "items/CalculationManager.h"

#include "data/DataManager.h"
#include "data/ShipManager.h"
#include "data/WeaponManager.h"
#include "foundation/RequiredManager.h"
#include "items/ShipStatsCalculationManager.h"
#include "items/SkilltreeManager.h"
#include "ship/DroneManager.h"
#include "ship/ShieldManager.h"

void CalculationManager::Awake() {
    Singleton<CalculationManager>::Awake();
    EventManager* hub = EventManager::Instance();
    // Without the hub nothing is subscribed; only direct calls and the flags in Update then cause
    // any work.
    if (!hub) {
        ReportMissingManager("EventManager", "CalculationManager");
        return;
    }
    hub->UserDataLoaded.Subscribe(this, &CalculationManager::HandleUserDataLoaded);
    hub->RecalcActiveShipStats.Subscribe(this, &CalculationManager::HandleRecalcActiveShipStats);
    hub->RecalcSelectedShipStats.Subscribe(this, &CalculationManager::HandleRecalcSelectedShipStats);
    hub->ShipStatsOfTypeCalculated.Subscribe(this, &CalculationManager::HandleShipStatsOfTypeCalculated);
    hub->SkillNodeAllocated.Subscribe(this, &CalculationManager::HandleSkillNodeAllocated);
    hub->PlayerShipSwitched.Subscribe(this, &CalculationManager::HandlePlayerShipSwitched);
}

void CalculationManager::OnDestroy() {
    // The hub may already be gone at shutdown. Otherwise each line below mirrors one in Awake; an
    // event added there needs its counterpart here, or the hub would keep a handler of a destroyed
    // object.
    if (!EventManager::IsInitialized()) return;
    EventManager* hub = EventManager::Instance();
    hub->UserDataLoaded.Unsubscribe(this, &CalculationManager::HandleUserDataLoaded);
    hub->RecalcActiveShipStats.Unsubscribe(this, &CalculationManager::HandleRecalcActiveShipStats);
    hub->RecalcSelectedShipStats.Unsubscribe(this, &CalculationManager::HandleRecalcSelectedShipStats);
    hub->ShipStatsOfTypeCalculated.Unsubscribe(this, &CalculationManager::HandleShipStatsOfTypeCalculated);
    hub->SkillNodeAllocated.Unsubscribe(this, &CalculationManager::HandleSkillNodeAllocated);
    hub->PlayerShipSwitched.Unsubscribe(this, &CalculationManager::HandlePlayerShipSwitched);
}

ShipStatsCalculationManager* CalculationManager::Stats() {
    // An unset reference is reported but still returned as null, so callers must check the result.
    if (!shipStatsCalc) ReportMissingManager("ShipStatsCalculationManager", "CalculationManager");
    return shipStatsCalc.get();
}

ItemStatsCalculationManager* CalculationManager::ItemStats() {
    if (!itemStatsCalc) ReportMissingManager("ItemStatsCalculationManager", "CalculationManager");
    return itemStatsCalc.get();
}

void CalculationManager::AttachAllItemModsOnce() {
    if (itemModsAttached_) return;
    // Set before the work, so a call that leads back here does not attach twice. It also means
    // that a kind whose manager is missing now is not attached by later calls.
    itemModsAttached_ = true;
    if (WeaponManager* weapons = RequireManager<WeaponManager>("WeaponManager", "CalculationManager"))
        weapons->AttatchItemModsToWeapons();
    if (DroneManager* drones = RequireManager<DroneManager>("DroneManager", "CalculationManager"))
        drones->AttatchItemModsToDrones();
    if (ShieldManager* shields = RequireManager<ShieldManager>("ShieldManager", "CalculationManager"))
        shields->AttatchItemModsToShields();
    // The local stage of weapons and drones: a restored record has none until now (the shields had
    // theirs while attaching), and the global stage below builds on it.
    if (WeaponManager* weapons = WeaponManager::Instance()) weapons->RecalcStatsOfAllWeapons();
    // Plain Instance is enough here, since RequireManager has already asked for both managers
    // above.
    if (DroneManager* drones = DroneManager::Instance()) drones->RecalcStatsOfAllDrones();
}

void CalculationManager::CalcGlobalDataOfAllItems() {
    ItemStatsCalculationManager* items = ItemStats();
    if (!items) return;
    items->CalcGlobalDataOfAllEquipedWeapons();
    items->CalcGlobalDataOfAllEquipedDrones();
    items->CalcGlobalDataOfAllEquipedShields();
}

void CalculationManager::InitAllStatsOnUserData() {
    if (SkilltreeManager* skills =
            RequireManager<SkilltreeManager>("SkilltreeManager", "CalculationManager")) {
        skills->CalculateAllSkilltreeDicts();
    }
    AttachAllItemModsOnce();
    if (ShipStatsCalculationManager* stats = Stats()) stats->RecalcStatsOfAllShips();
    CalcGlobalDataOfAllItems();
    // Raised after the last stage, so recalculating a single item during the initialisation does
    // not yet compute global data from unfinished ship stats.
    AllItemsAreInit = true;
}

void CalculationManager::RecalcAllForActiveShip() {
    if (SkilltreeManager* skills =
            RequireManager<SkilltreeManager>("SkilltreeManager", "CalculationManager")) {
        skills->CalculateAllSkilltreeDicts();
    }
    AttachAllItemModsOnce();
    // On the first run this repeats the local stage that attaching has just done; on later runs
    // attaching returns at once and this is the only pass.
    if (WeaponManager* weapons = RequireManager<WeaponManager>("WeaponManager", "CalculationManager"))
        weapons->RecalcStatsOfAllWeapons();
    if (DroneManager* drones = RequireManager<DroneManager>("DroneManager", "CalculationManager"))
        drones->RecalcStatsOfAllDrones();
    if (ShieldManager* shields = RequireManager<ShieldManager>("ShieldManager", "CalculationManager"))
        shields->RecalcDataOfAllShields();
    ShipManager* ships = RequireManager<ShipManager>("ShipManager", "CalculationManager");
    ShipIngameData* active = ships ? ships->GetCurrenActiveShip() : nullptr;
    ShipStatsCalculationManager* stats = Stats();
    // Without an active ship only this stage is left out; the global data is still calculated.
    if (active && stats) stats->RecalcShipStats(*active);
    CalcGlobalDataOfAllItems();
}

void CalculationManager::Update() {
    ItemStatsCalculationManager* items = itemStatsCalc.get();
    DataManager* data = DataManager::Instance();
    // Without game data the calculations below are still called, with ShipType::None.
    const ShipType active = data && data->gameData ? data->gameData->ActiveShipType() : ShipType::None;
    if (UpdateWeaponStatsFlag) {
        if (items) items->CalcGlobalWeaponDataofShipType(active);
        // Clearing after the call also drops a raise made during it, so the calculation cannot
        // reschedule itself every frame. The flag is cleared even when itemStatsCalc is unset.
        UpdateWeaponStatsFlag = false;
    }
    if (UpdateDroneStatsFlag) {
        if (items) items->CalcGlobalDroneDataofShipType(active);
        UpdateDroneStatsFlag = false;
    }
    if (UpdateShieldStatsFlag) {
        if (items) items->CalcGlobalShieldDataofShipType(active);
        UpdateShieldStatsFlag = false;
    }
    const bool hasPlayer = data && data->PlayerComponent;
    // Checked after the stat flags, so a request raised by their calculations is served in the
    // same frame. While there is no player the flag stays raised and the update waits.
    if (UpdateCorvaneWeaponsFlag && hasPlayer) {
        if (WeaponManager* weapons = RequireManager<WeaponManager>("WeaponManager", "CalculationManager"))
            weapons->UpdateAllActiveCorvaneWeapons();
        UpdateCorvaneWeaponsFlag = false;
    }
    if (UpdateCorvaneDronesFlag && hasPlayer) {
        if (DroneManager* drones = RequireManager<DroneManager>("DroneManager", "CalculationManager"))
            drones->UpdateAllActiveCorvaneDrones();
        // Sent after the drones' update, so listeners run when that work is done.
        if (EventManager* hub = EventManager::Instance()) hub->OnUpdateCorvaneDrone();
        UpdateCorvaneDronesFlag = false;
    }
}

void CalculationManager::HandleUserDataLoaded(engine::Object*, const EventArgs&) {
    InitAllStatsOnUserData();
}

void CalculationManager::HandleRecalcActiveShipStats(engine::Object*, const EventArgs&) {
    // This event can come before the user data is announced, so attaching is ensured here as well.
    AttachAllItemModsOnce();
    ShipManager* ships = RequireManager<ShipManager>("ShipManager", "CalculationManager");
    ShipIngameData* active = ships ? ships->GetCurrenActiveShip() : nullptr;
    ShipStatsCalculationManager* stats = Stats();
    // Only the ship is recalculated here; the items' global data for a ship type follows when
    // ShipStatsOfTypeCalculated is raised.
    if (active && stats) stats->RecalcShipStats(*active);
}

void CalculationManager::HandleRecalcSelectedShipStats(engine::Object*, const EventArgs&) {
    AttachAllItemModsOnce();
    ShipManager* ships = RequireManager<ShipManager>("ShipManager", "CalculationManager");
    ShipIngameData* selected = ships ? ships->GetCurrentSelectedShip() : nullptr;
    ShipStatsCalculationManager* stats = Stats();
    if (selected && stats) stats->RecalcShipStats(*selected);
}

void CalculationManager::HandleShipStatsOfTypeCalculated(engine::Object*,
                                                         const EventManager::ShipTypeEventArgs& e) {
    ItemStatsCalculationManager* items = ItemStats();
    if (!items) return;
    const auto type = static_cast<ShipType>(e.ShipType);
    items->CalcGlobalWeaponDataofShipType(type);
    items->CalcGlobalDroneDataofShipType(type);
    items->CalcGlobalShieldDataofShipType(type);
}

void CalculationManager::HandleSkillNodeAllocated(engine::Object*, const EventManager::IntEventArgs&) {
    // The event's number is not looked at: everything for the active ship is rebuilt instead of
    // working out what the node affects.
    RecalcAllForActiveShip();
}

void CalculationManager::HandlePlayerShipSwitched(engine::Object*, const EventArgs&) {
    // The ship is taken from ShipManager and not from the event, so the switch must already be
    // complete there when this arrives.
    RecalcAllForActiveShip();
}
