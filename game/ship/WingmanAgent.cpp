#include "ship/WingmanAgent.h"

#include <engine/core/World.h>
#include <engine/render/Renderer.h>

#include "corvane/weapons/NormalWeapon.h"
#include "data/DataManager.h"
#include "ship/DroneManager.h"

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

void WingmanAgent::InitWingmanAgent(const AnotherPlayerData&) {
    // The record itself stays in the game data, where the hit arithmetic and the item stats read it.
    SetAllowCollisionDamage(true);
    weapons_.clear();
    drones_.clear();
}

void WingmanAgent::SetWingmanVisible(bool visible) {
    for (engine::Renderer* r : gameObject().GetComponentsInChildren<engine::Renderer>(true))
        r->SetEnabled(visible);
}

void WingmanAgent::AddWeaponToList(Corvane::NormalWeapon* weapon) {
    if (weapon) weapons_.emplace_back(weapon);
}

void WingmanAgent::AddDroneToList(Corvane::NormalWeapon* weapon) {
    if (weapon) drones_.emplace_back(weapon);
}

void WingmanAgent::ClearDrones() {
    drones_.clear();
    DroneManager* drones = DroneManager::Instance();
    if (!drones || !drones->WingmanDronesParent) return;
    for (engine::Transform* drone : drones->WingmanDronesParent->transform().children())
        engine::Destroy(&drone->gameObject());
}

void WingmanAgent::ClearShields() {
    if (!ShieldParent) return;
    for (engine::Transform* shield : ShieldParent->transform().children())
        engine::Destroy(&shield->gameObject());
}
