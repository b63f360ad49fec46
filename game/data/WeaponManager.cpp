#include "data/WeaponManager.h"

#include "data/DataManager.h"

#include <engine/core/Log.h>

#include "data/BalanceValueManager.h"
#include "data/StatsAssetArray.h"

#include <engine/core/Clock.h>
#include <engine/core/Guid.h>
#include <engine/i18n/Localization.h>

void WeaponManager::Awake() {
    Singleton<WeaponManager>::Awake();
    LoadWeaponStats();
}

void WeaponManager::LoadWeaponStats(std::string_view folder) {
    weaponStats_ = LoadStatsAssetArray<WeaponStatsSO>(folder, "WeaponStatsSO", WeaponStatsSO::Rules(),
                                                      [](const WeaponStatsSO& s) { return s.weaponType; });
}

const WeaponStatsSO* WeaponManager::GetWeaponStats(int weaponType) const {
    if (weaponType >= 0 && weaponType < static_cast<int>(weaponStats_.size()) &&
        weaponStats_[static_cast<size_t>(weaponType)]) {
        return &*weaponStats_[static_cast<size_t>(weaponType)];
    }
    engine::Log::Errorf("no weapon stats asset for weapon type {}", weaponType);
    return nullptr;
}

void WeaponManager::Start() {
    if (DataManager* data = DataManager::Instance()) data->WeaponDataIsInit = true;
}

std::unique_ptr<WeaponIngameData> WeaponManager::CreateWeaponIngameDatafromPrefabIndex(int weaponType) const {
    const WeaponStatsSO* asset = GetWeaponStats(weaponType);
    if (!asset) return nullptr;
    auto weapon = std::make_unique<WeaponIngameData>(std::make_unique<ItemComposite>());
    weapon->itemUID = engine::NewGuid();
    weapon->creationTime = engine::DateTime::Now().Ticks();
    weapon->isPlayerOwned = false;
    weapon->isEquiped = false;
    weapon->playerShipType = ShipType::None;
    weapon->TurretSlotID = -1;
    weapon->baseWeaponType = weaponType;
    weapon->itemType = asset->itemType;
    weapon->damageType = asset->damageType;
    weapon->structureReq = asset->structureReq;
    weapon->ReactorReq = asset->ReactorReq;
    weapon->ComputationReq = asset->ComputationReq;
    weapon->damage = static_cast<float>(asset->baseDmg);
    weapon->fireRate = asset->baseFirerate;
    weapon->projectileSpeed = asset->baseProjectileSpeed;
    weapon->projectileSpread = asset->projectileSpread;
    weapon->projectileCount = asset->basePojectileCount;
    weapon->projectileDuration = static_cast<float>(asset->baseProjectileDuration);
    weapon->critChance = asset->baseCritChance;
    if (const BalanceValueManager* balance = BalanceValueManager::Instance())
        weapon->critMulti = balance->baseCritDamageMulti;
    weapon->missileTurnSpeed = asset->missleTurnSpeed;
    weapon->missileHealth = asset->misselHealth;
    return weapon;
}

std::string WeaponManager::GetWeaponTypeString(int weaponType) const {
    const WeaponStatsSO* asset = GetWeaponStats(weaponType);
    if (!asset) return {};
    engine::Localization::Refresh();
    return engine::Localization::Translate(asset->weaponName);
}
