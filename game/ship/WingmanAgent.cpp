/*
 * Runs the hired wingman in a level: its health, guns, flight speed and removal. Health is not
 * held here; it is looked up in the hired ship's record in the game data on each call, so reads
 * give 0 and writes do nothing once the hire is gone. InitWingmanAgent comes first, as it fetches
 * the mover, empties the gun lists and stores the manoeuvrability; guns are added after it, and
 * SetWingmanState then sets both firing and speed.
 */
#include "ship/WingmanAgent.h"

#include <engine/core/Log.h>
#include <engine/core/World.h>
#include <engine/physics/Collider2D.h>
#include <engine/render/Renderer.h>

#include "corvane/weapons/NormalWeapon.h"
#include "data/AnotherPlayerData.h"
#include "data/DataManager.h"
#include "data/ShipManager.h"
#include "foundation/RequiredManager.h"
#include "ship/AddressableManager.h"
#include "ship/DroneManager.h"
#include "ship/WingmanMover.h"

namespace {
// Gives the address of the record itself, so writes through it land in the game data. Callers
// fetch it anew for each use and do not keep it, because a dismissal clears the record.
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
    // Without the record health reads 0, and the base class would reckon the hit against a ship no
    // longer hired.
    if (!HiredShip()) return;
    Corvane::Agent::TakeDamage(damage, stage);
}

void WingmanAgent::StartDestroy() {
    if (AddressableManager* addressables =
            RequireManager<AddressableManager>("AddressableManager", "WingmanAgent"))
        addressables->CreateRandomSmallExplosionAtPosition(transform().position(), 1.0f);
    ClearWeaponList();
    ClearDrones();
    ClearShields();
    Corvane::Agent::StartDestroy();
}

void WingmanAgent::InitWingmanAgent(const AnotherPlayerData& ship) {
    Mover = GetComponent<WingmanMover>();
    if (!Mover) engine::Log::Error("WingmanAgent: the wingman has no WingmanMover");
    SetAllowCollisionDamage(true);
    weapons_.clear();
    drones_.clear();
    const ShipManager* ships = RequireManager<ShipManager>("ShipManager", "WingmanAgent");
    const ShipStatsSO* stats = ships ? ships->GetShipStatsWithType(ship.ShipIngameData.shipType) : nullptr;
    auto* capsule = GetComponent<engine::CapsuleCollider2D>();
    if (stats && capsule) {
        capsule->SetDirection(stats->shipModelData.colliderDirection);
        capsule->SetSize({stats->shipModelData.collderSizeX, stats->shipModelData.colliderSizeY});
    }
    maneuverability_ = ship.ShipIngameData.maneuverability;
    if (Mover) Mover->SetSpeed(maneuverability_);
    // Both calls go through the hired record, not the parameter, so the hire must already be in
    // the game data; otherwise nothing is written.
    SetCurrentHealth(MaxHealth());
}

void WingmanAgent::SetWingmanState(WingmanState state) {
    state_ = state;
    const bool patrol = state == WingmanState::Patrol;
    SetIsFiring(patrol);
    // Worked out from the stored value, not the mover's current speed, so setting Patrol twice
    // does not halve twice: 8 gives 4 on each patrol and 8 again on leaving.
    if (Mover) Mover->SetSpeed(patrol ? maneuverability_ * 0.5f : maneuverability_);
}

void WingmanAgent::SetIsFiring(bool firing) {
    if (firing != isFiring_) SetGunsFiring(firing);
    isFiring_ = firing;
}

// Reaches the guns without touching isFiring_, so IsFiring keeps the value last given to
// SetIsFiring.
void WingmanAgent::StartFire() {
    SetGunsFiring(true);
}

void WingmanAgent::StopFire() {
    SetGunsFiring(false);
}

void WingmanAgent::SetGunsFiring(bool firing) {
    for (const auto& gun : weapons_) {
        if (gun) gun->SetIsFiring(firing);
    }
    for (const auto& gun : drones_) {
        if (gun) gun->SetIsFiring(firing);
    }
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
    // The list is emptied even without a drone manager; only destroying the objects needs its
    // parent.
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
