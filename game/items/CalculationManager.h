#pragma once

#include <engine/core/Object.h>

#include "foundation/EventArgs.h"
#include "foundation/EventManager.h"
#include "foundation/Singleton.h"

#include "items/ShipStatsCalculationManager.h"

// Interim: the recalculation scheduler as far as the ship stats need it: it answers the recalculation
// events at once. Attaching the items' mod composites, their stats and the per-frame dirty flags come with
// the item records; the scheduler that services them replaces this class in place.
class CalculationManager : public Singleton<CalculationManager> {
public:
    engine::Ref<ShipStatsCalculationManager> shipStatsCalc;
    // Raised by the item stat calculation; serviced by the per-frame check once the inventories exist.
    bool UpdateWeaponStatsFlag = false;
    bool UpdateDroneStatsFlag = false;
    bool UpdateShieldStatsFlag = false;
    bool UpdateCorvaneWeaponsFlag = false;
    bool UpdateCorvaneDronesFlag = false;
    bool UpdateShieldControllerFlag = false;
    bool AllItemsAreInit = false;

    void Awake() override;
    void OnDestroy() override;

    // The skill dictionaries of every ship type, then every ship of the fleet.
    void InitAllStatsOnUserData();
    void RecalcAllForActiveShip();

private:
    void HandleUserDataLoaded(engine::Object*, const EventArgs&);
    void HandleRecalcActiveShipStats(engine::Object*, const EventArgs&);
    void HandleRecalcSelectedShipStats(engine::Object*, const EventArgs&);
    void HandleSkillNodeAllocated(engine::Object*, const EventManager::IntEventArgs&);
    void HandlePlayerShipSwitched(engine::Object*, const EventArgs&);
    ShipStatsCalculationManager* Stats();
};
