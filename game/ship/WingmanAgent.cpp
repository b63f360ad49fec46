#include "ship/WingmanAgent.h"

#include "data/DataManager.h"

namespace {
ShipIngameData* HiredShip() {
    DataManager* data = DataManager::Instance();
    if (!data || !data->gameData || !data->gameData->HiredWingman()) return nullptr;
    return &data->gameData->HiredWingman()->ShipIngameData;
}
}  // namespace

float WingmanAgent::CurrentHealth() const {
    const ShipIngameData* ship = HiredShip();
    return ship ? ship->currHP : 0.0f;
}

void WingmanAgent::SetCurrentHealth(float health) {
    if (ShipIngameData* ship = HiredShip()) ship->currHP = health;
}

float WingmanAgent::MaxHealth() const {
    const ShipIngameData* ship = HiredShip();
    return ship ? ship->maxHP : 0.0f;
}

void WingmanAgent::SetMaxHealth(float health) {
    if (ShipIngameData* ship = HiredShip()) ship->maxHP = health;
}

void WingmanAgent::TakeDamage(float damage, Corvane::WeaponStageData& stage) {
    if (!HiredShip()) return;
    Corvane::Agent::TakeDamage(damage, stage);
}
