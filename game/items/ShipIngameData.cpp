#include "items/ShipIngameData.h"

#include "foundation/EventManager.h"

void ShipIngameData::RestoreFullHealth() {
    currHP = maxHP;
    if (EventManager* hub = EventManager::Instance()) hub->OnPlayerHealthChanged();
}
