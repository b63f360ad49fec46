/*
 * Turns the HPGainedOnHit of a weapon stage into health for the side that fired. Both operations
 * do nothing when the gain is zero or negative, when the manager or its ship or agent is absent,
 * or when health already stands at the maximum.
 */
#include "items/OnHitCalculationManager.h"

#include "data/ShipManager.h"
#include "data/WingmanManager.h"
#include "foundation/EventManager.h"
#include "items/ShipIngameData.h"
#include "ship/WingmanAgent.h"

void OnHitCalculationManager::ApplyOnHitEffectsofWeaponPlayer(const Corvane::WeaponStageData& stage) {
    if (stage.HPGainedOnHit <= 0.0f) return;
    ShipManager* ships = ShipManager::Instance();
    ShipIngameData* ship = ships ? ships->GetCurrenActiveShip() : nullptr;
    if (!ship || ship->currHP >= ship->maxHP) return;
    ship->currHP += stage.HPGainedOnHit;
    // Raised after the write, so a listener that reads currHP sees the new value.
    if (EventManager* hub = EventManager::Instance()) hub->OnPlayerHealthChanged();
}

void OnHitCalculationManager::ApplyOnHitEffectsofWeaponWingman(const Corvane::WeaponStageData& stage) {
    if (stage.HPGainedOnHit <= 0.0f) return;
    WingmanManager* wingmen = WingmanManager::Instance();
    WingmanAgent* agent = wingmen ? wingmen->ActiveAgent.get() : nullptr;
    if (!agent || agent->CurrentHealth() >= agent->MaxHealth()) return;
    agent->SetCurrentHealth(agent->CurrentHealth() + stage.HPGainedOnHit);
}
