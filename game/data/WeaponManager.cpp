#include "data/WeaponManager.h"

#include "data/DataManager.h"

#include <engine/core/Log.h>

#include "data/StatsAssetArray.h"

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
