#include "ship/ShieldManager.h"

#include "data/StatsAssetArray.h"

#include <engine/core/Clock.h>
#include <engine/core/Guid.h>
#include <engine/i18n/Localization.h>

#include <engine/core/Transform.h>

#include "data/DataManager.h"
#include "ship/PlayerManager.h"
#include "ship/ShieldController.h"

namespace {
template <class F>
void ForEachPlayerShield(F&& action) {
    PlayerManager* players = PlayerManager::Instance();
    if (!players || !players->PlayerObject) return;
    for (engine::Transform* child : players->PlayerObject->transform().children()) {
        if (child->gameObject().name() != "ShieldParent") continue;
        for (engine::Transform* shield : child->children()) {
            if (auto* controller = shield->gameObject().GetComponent<ShieldController>()) action(*controller);
        }
        return;
    }
}
}  // namespace

void ShieldManager::DisalbeAllPlayerShields() {
    ForEachPlayerShield([](ShieldController& s) { s.DisableShield(); });
}

void ShieldManager::EnableAllPlayerShields() {
    ForEachPlayerShield([](ShieldController& s) { s.EnableShield(true); });
}

void ShieldManager::Start() {
    if (DataManager* data = DataManager::Instance()) data->ShieldDataIsInit = true;
}

void ShieldManager::Awake() {
    Singleton<ShieldManager>::Awake();
    LoadShieldStats();
}

void ShieldManager::LoadShieldStats(std::string_view folder) {
    shieldStats_ = LoadStatsAssetArray<ShieldStatsSO>(folder, "ShieldStatsSO", ShieldStatsSO::Rules(),
                                                      [](const ShieldStatsSO& s) { return s.ShieldType; });
}

const ShieldStatsSO* ShieldManager::GetShieldStats(int shieldType) const {
    if (shieldType >= 0 && shieldType < static_cast<int>(shieldStats_.size()) &&
        shieldStats_[static_cast<size_t>(shieldType)]) {
        return &*shieldStats_[static_cast<size_t>(shieldType)];
    }
    engine::Log::Errorf("no shield stats asset for shield type {}", shieldType);
    return nullptr;
}

std::unique_ptr<ShieldIngameData> ShieldManager::CreateShieldIngameDatafromPrefabIndex(int shieldType) const {
    const ShieldStatsSO* asset = GetShieldStats(shieldType);
    if (!asset) return nullptr;
    auto shield = std::make_unique<ShieldIngameData>(std::make_unique<ItemComposite>());
    shield->itemUID = engine::NewGuid();
    shield->creationTime = engine::DateTime::Now().Ticks();
    shield->isPlayerOwned = false;
    shield->playerShipType = ShipType::None;
    shield->ShieldSlotID = -1;
    shield->baseShieldType = shieldType;
    shield->itemType = asset->ItemType;
    shield->PlasmaBlockChance = asset->PlasmaBlockChance();
    shield->LightningBlockChance = asset->LightningBlockChance();
    shield->ExplosiveBlockChance = asset->ExplosiveBlockChance();
    shield->structureReq = asset->StructureReq;
    shield->ReactorReq = asset->ReactorReq;
    shield->ComputationReq = asset->ComputationReq;
    return shield;
}

std::string ShieldManager::GetShieldTypeString(int shieldType) const {
    const ShieldStatsSO* asset = GetShieldStats(shieldType);
    return asset ? engine::Localization::Translate(asset->ShieldName) : std::string();
}
