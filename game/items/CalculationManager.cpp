#include "items/CalculationManager.h"

#include "data/ShipManager.h"
#include "foundation/RequiredManager.h"
#include "items/ShipStatsCalculationManager.h"
#include "items/SkilltreeManager.h"

void CalculationManager::Awake() {
    Singleton<CalculationManager>::Awake();
    EventManager* hub = EventManager::Instance();
    if (!hub) {
        ReportMissingManager("EventManager", "CalculationManager");
        return;
    }
    hub->UserDataLoaded.Subscribe(this, &CalculationManager::HandleUserDataLoaded);
    hub->RecalcActiveShipStats.Subscribe(this, &CalculationManager::HandleRecalcActiveShipStats);
    hub->RecalcSelectedShipStats.Subscribe(this, &CalculationManager::HandleRecalcSelectedShipStats);
    hub->SkillNodeAllocated.Subscribe(this, &CalculationManager::HandleSkillNodeAllocated);
    hub->PlayerShipSwitched.Subscribe(this, &CalculationManager::HandlePlayerShipSwitched);
}

void CalculationManager::OnDestroy() {
    if (!EventManager::IsInitialized()) return;
    EventManager* hub = EventManager::Instance();
    hub->UserDataLoaded.Unsubscribe(this, &CalculationManager::HandleUserDataLoaded);
    hub->RecalcActiveShipStats.Unsubscribe(this, &CalculationManager::HandleRecalcActiveShipStats);
    hub->RecalcSelectedShipStats.Unsubscribe(this, &CalculationManager::HandleRecalcSelectedShipStats);
    hub->SkillNodeAllocated.Unsubscribe(this, &CalculationManager::HandleSkillNodeAllocated);
    hub->PlayerShipSwitched.Unsubscribe(this, &CalculationManager::HandlePlayerShipSwitched);
}

ShipStatsCalculationManager* CalculationManager::Stats() {
    if (!shipStatsCalc) ReportMissingManager("ShipStatsCalculationManager", "CalculationManager");
    return shipStatsCalc.get();
}

void CalculationManager::InitAllStatsOnUserData() {
    if (SkilltreeManager* skills =
            RequireManager<SkilltreeManager>("SkilltreeManager", "CalculationManager")) {
        skills->CalculateAllSkilltreeDicts();
    }
    if (ShipStatsCalculationManager* stats = Stats()) stats->RecalcStatsOfAllShips();
}

void CalculationManager::RecalcAllForActiveShip() {
    if (SkilltreeManager* skills =
            RequireManager<SkilltreeManager>("SkilltreeManager", "CalculationManager")) {
        skills->CalculateAllSkilltreeDicts();
    }
    ShipManager* ships = RequireManager<ShipManager>("ShipManager", "CalculationManager");
    ShipIngameData* active = ships ? ships->GetCurrenActiveShip() : nullptr;
    ShipStatsCalculationManager* stats = Stats();
    if (active && stats) stats->RecalcShipStats(*active);
}

void CalculationManager::HandleUserDataLoaded(engine::Object*, const EventArgs&) {
    InitAllStatsOnUserData();
}

void CalculationManager::HandleRecalcActiveShipStats(engine::Object*, const EventArgs&) {
    ShipManager* ships = RequireManager<ShipManager>("ShipManager", "CalculationManager");
    ShipIngameData* active = ships ? ships->GetCurrenActiveShip() : nullptr;
    ShipStatsCalculationManager* stats = Stats();
    if (active && stats) stats->RecalcShipStats(*active);
}

void CalculationManager::HandleRecalcSelectedShipStats(engine::Object*, const EventArgs&) {
    ShipManager* ships = RequireManager<ShipManager>("ShipManager", "CalculationManager");
    ShipIngameData* selected = ships ? ships->GetCurrentSelectedShip() : nullptr;
    ShipStatsCalculationManager* stats = Stats();
    if (selected && stats) stats->RecalcShipStats(*selected);
}

void CalculationManager::HandleSkillNodeAllocated(engine::Object*, const EventManager::IntEventArgs&) {
    RecalcAllForActiveShip();
}

void CalculationManager::HandlePlayerShipSwitched(engine::Object*, const EventArgs&) {
    RecalcAllForActiveShip();
}
