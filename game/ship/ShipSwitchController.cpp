/*
 * Sets the player's ship type in one step, without waiting.
 */
#include "ship/ShipSwitchController.h"

#include "data/ShipManager.h"

engine::Routine ShipSwitchController::SwitchSequence(ShipType type) {
    if (ShipManager* ships = ShipManager::Instance()) ships->SetShipTypeToPlayerShip(type);
    co_return;
}
