#include "ship/DroneManager.h"

#include "data/StatsAssetArray.h"

#include <engine/core/Clock.h>
#include <engine/core/Guid.h>
#include <engine/i18n/Localization.h>

#include <engine/core/Transform.h>
#include <engine/render/Renderer.h>

#include "corvane/weapons/IWeapon.h"
#include "data/DataManager.h"

void DroneManager::SetFirePlayerDrones(bool firing) {
    if (!PlayerDronesParent) return;
    for (engine::Transform* drone : PlayerDronesParent->transform().children()) {
        if (drone->childCount() == 0) continue;
        engine::Transform* mount = drone->GetChild(0);
        if (mount->childCount() == 0) continue;
        if (auto* gun = mount->GetChild(0)->gameObject().GetComponent<Corvane::IWeapon>())
            gun->SetIsFiring(firing);
    }
}

void DroneManager::SetDronesVisibility(bool visible) {
    if (!PlayerDronesParent) return;
    for (engine::Transform* drone : PlayerDronesParent->transform().children()) {
        for (engine::Renderer* r : drone->gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
            r->SetEnabled(visible);
        }
    }
}

void DroneManager::Start() {
    if (DataManager* data = DataManager::Instance()) data->DroneDataIsInit = true;
}

void DroneManager::Awake() {
    Singleton<DroneManager>::Awake();
    LoadDroneStats();
}

void DroneManager::LoadDroneStats(std::string_view folder) {
    droneStats_ = LoadStatsAssetArray<DroneStatsSO>(folder, "DroneStatsSO", DroneStatsSO::Rules(),
                                                    [](const DroneStatsSO& s) { return s.droneType; });
}

const DroneStatsSO* DroneManager::GetDroneStats(int droneType) const {
    if (droneType >= 0 && droneType < static_cast<int>(droneStats_.size()) &&
        droneStats_[static_cast<size_t>(droneType)]) {
        return &*droneStats_[static_cast<size_t>(droneType)];
    }
    engine::Log::Errorf("no drone stats asset for drone type {}", droneType);
    return nullptr;
}

std::unique_ptr<DroneIngameData> DroneManager::CreateDroneIngameDatafromPrefabIndex(int droneType) const {
    const DroneStatsSO* asset = GetDroneStats(droneType);
    if (!asset) return nullptr;
    auto drone = std::make_unique<DroneIngameData>(std::make_unique<ItemComposite>());
    drone->itemType = asset->ItemType;
    drone->itemUID = engine::NewGuid();
    drone->creationTime = engine::DateTime::Now().Ticks();
    drone->baseDroneType = droneType;
    drone->damageType = asset->damageType;
    drone->isPlayerOwned = false;
    drone->playerShipType = ShipType::None;
    drone->droneSlotID = -1;
    drone->fireRate = asset->baseFirerate;
    drone->droneSpeed = static_cast<float>(asset->baseSpeed);
    drone->projectileSpeed = asset->baseProjectileSpeed;
    drone->projectileSpread = asset->baseProjectileSpread;
    drone->damage = static_cast<float>(asset->baseDamage);
    drone->projectileDuration = static_cast<float>(asset->baseProjectileDuration);
    drone->critChance = asset->baseCritChance;
    return drone;
}

std::string DroneManager::GetDroneTypeString(int droneType) const {
    const DroneStatsSO* asset = GetDroneStats(droneType);
    return asset ? engine::Localization::Translate(asset->droneName) : std::string();
}
