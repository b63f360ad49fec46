#pragma once

#include <engine/core/Object.h>

#include "foundation/EventArgs.h"
#include "foundation/EventManager.h"
#include "foundation/Singleton.h"

#include "items/ItemStatsCalculationManager.h"
#include "items/ShipStatsCalculationManager.h"

// Decides when ship and item stats are recalculated: once for everything when the user data has loaded,
// at once for the recalculation events, and once per frame for the dirty flags that the item stat
// calculation and the abilities raise, so that any number of changes within a frame cause one global
// recalculation per item kind and one update of the in-level weapons and drones.
class CalculationManager : public Singleton<CalculationManager> {
public:
    engine::Ref<ShipStatsCalculationManager> shipStatsCalc;
    engine::Ref<ItemStatsCalculationManager> itemStatsCalc;
    // Raised by the item stat calculation (and the overload ability); cleared by the per-frame check once
    // their work has run.
    bool UpdateWeaponStatsFlag = false;
    bool UpdateDroneStatsFlag = false;
    bool UpdateShieldStatsFlag = false;
    bool UpdateCorvaneWeaponsFlag = false;
    bool UpdateCorvaneDronesFlag = false;
    bool UpdateShieldControllerFlag = false;  // set with the active ship's shield data; nothing reads it
    // True from the end of the user-data initialisation on: recalculating one item then also recomputes
    // its global data.
    bool AllItemsAreInit = false;

    void Awake() override;
    void OnDestroy() override;
    // The per-frame check of the dirty flags.
    void Update() override;

    // The skill dictionaries, the items' mod composites and local data, every ship, then the global data
    // of every item.
    void InitAllStatsOnUserData();
    // The skill dictionaries, every item's local data, the active ship, then every item's global data.
    void RecalcAllForActiveShip();

private:
    // Every item gets its composite and mod effects once, before the first recalculation of any ship or
    // item: a ship switch at level start recalculates before the user data is announced.
    void AttachAllItemModsOnce();
    void HandleUserDataLoaded(engine::Object*, const EventArgs&);
    void HandleRecalcActiveShipStats(engine::Object*, const EventArgs&);
    void HandleRecalcSelectedShipStats(engine::Object*, const EventArgs&);
    void HandleShipStatsOfTypeCalculated(engine::Object*, const EventManager::ShipTypeEventArgs& e);
    void HandleSkillNodeAllocated(engine::Object*, const EventManager::IntEventArgs&);
    void HandlePlayerShipSwitched(engine::Object*, const EventArgs&);
    ShipStatsCalculationManager* Stats();
    ItemStatsCalculationManager* ItemStats();
    void CalcGlobalDataOfAllItems();

    bool itemModsAttached_ = false;
};
