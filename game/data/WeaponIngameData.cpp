/*
 * Connects a weapon record to the three places it is used: the authored stats of its type, the
 * player's inventory and the gun mounted in the level. The record stores just the base type number
 * and looks the asset up through WeaponManager each time. The mounted gun is found by name, which
 * is the itemUID that InstantiateWeapon gives it. Attaching mods and recalculating stats need a
 * composite, so EnsureComposite comes before both.
 */
#include "data/WeaponIngameData.h"

#include <string>
#include <utility>

#include <engine/core/Log.h>

#include "corvane/agents/Player.h"
#include "corvane/agents/ShieldOwnerType.h"
#include "corvane/weapons/NormalWeapon.h"
#include "data/ItemPreviewAddressable.h"
#include "data/WeaponManager.h"
#include "foundation/EventManager.h"
#include "foundation/RequiredManager.h"
#include "items/ItemCreatorManager.h"
#include "items/ShipStatsCalculationManager.h"

WeaponIngameData::WeaponIngameData(std::unique_ptr<ItemComposite> composite)
    : SharedCompositeData(std::move(composite)) {
    Bind();
}

// The pointer leads into WeaponManager's array and holds until the stats are loaded again; it is
// null without the manager or an asset for the type.
const WeaponStatsSO* WeaponIngameData::GetWeaponStats() const {
    const WeaponManager* manager = RequireManager<WeaponManager>("WeaponManager", "WeaponIngameData");
    return manager ? manager->GetWeaponStats(baseWeaponType) : nullptr;
}

std::string WeaponIngameData::GetIconSprite() const {
    const WeaponStatsSO* stats = GetWeaponStats();
    return stats ? stats->IconSprite : std::string();
}

engine::AssetReference WeaponIngameData::GetPreviewAddressable() const {
    const WeaponStatsSO* stats = GetWeaponStats();
    return PreviewAddressableOrPlaceholder(stats ? &stats->previewAddressable : nullptr,
                                           "weapon type " + std::to_string(baseWeaponType));
}

// The checks that can refuse come before the first change, so a missing manager or a taken UID
// leaves the record as it was.
bool WeaponIngameData::AddToPlayerInventory() {
    if (isPlayerOwned) return false;
    WeaponManager* manager = RequireManager<WeaponManager>("WeaponManager", "WeaponIngameData");
    if (!manager) return false;
    if (manager->playerWeaponDict.ContainsKey(itemUID)) {
        // Another record under the same UID is the player's already: adding would lose one of them.
        engine::Log::Errorf("weapon {} is in the inventory already", itemUID);
        return false;
    }
    isPlayerOwned = true;
    WeaponIngameData owned(*this);
    owned.EnsureComposite();
    // Mods are attached before the recalculation so that the computed stats can include them.
    ItemCreatorManager::AttatchDecoratorModsToItem(*owned.compositeRef);
    ItemCreatorManager::RecalcDataOfItem(*owned.compositeRef);
    manager->AddWeaponToPlayerWeaponList(std::move(owned));
    // The events go out once the weapon has been handed to the inventory, so listeners that read
    // it find the new entry. Without an EventManager the weapon is still added and the result is
    // true.
    if (EventManager* hub = RequireManager<EventManager>("EventManager", "WeaponIngameData")) {
        hub->OnPlayerGotWeapon();
        hub->OnUpdateWeaponInventory();
    }
    return true;
}

void WeaponIngameData::ApplyStatsToInstance() const {
    if (!isEquiped) return;
    Corvane::NormalWeapon* found = nullptr;
    if (Corvane::Player* player = PlayerAgentOfLevel()) {
        for (const auto& gun : player->Weapons) {
            if (gun && gun->gameObject().name() == itemUID) found = gun.get();
        }
    }
    if (!found) {
        engine::Log::Errorf("corvaneweapon of id: {} not found.", itemUID);
        return;
    }
    WeaponManager::TransferWeaponDataToCorvaneWeapon(*this, *found,
                                                     static_cast<int>(Corvane::ShieldOwnerType::Player));
}

Corvane::NormalWeapon* WeaponIngameData::GetInstancedWeapon() const {
    if (!isEquiped) {
        engine::Log::Error("cannot get instanced Weapon, weapon not equiped");
        return nullptr;
    }
    if (Corvane::Player* player = PlayerAgentOfLevel()) {
        for (const auto& gun : player->Weapons) {
            if (gun && gun->gameObject().name() == itemUID) return gun.get();
        }
    }
    engine::Log::Error("cannot find instanced weapon");
    return nullptr;
}

// An existing composite is left alone, so callers can run this before each use.
void WeaponIngameData::EnsureComposite() {
    if (compositeRef) return;
    compositeRef = std::make_unique<ItemComposite>();
    Bind();
}

void WeaponIngameData::AddRequirementsToUsedCapacity() const {
    ShipStatsCalculationManager* stats =
        RequireManager<ShipStatsCalculationManager>("ShipStatsCalculationManager", "WeaponIngameData");
    if (!stats) return;
    stats->AddUsedReactor(ReactorReq);
    stats->AddUsedStructure(structureReq);
    stats->AddUsedComputation(ComputationReq);
}

engine::JsonResult WeaponIngameData::OnAfterDeserialize() const {
    if (engine::JsonResult result = SharedCompositeData::OnAfterDeserialize(); !result) return result;
    // Tested as a number because a saved value may match no enumerator; None is allowed since an
    // unmounted weapon carries it.
    const int ship = static_cast<int>(playerShipType);
    if (!((ship >= 0 && ship <= 9) || playerShipType == ShipType::None)) {
        return std::move(engine::JsonResult::Failure("unknown ship type " + std::to_string(ship))
                             .InField("playerShipType"));
    }
    // Only negative numbers are refused: how many types exist depends on the loaded assets, so a
    // number past the end passes here and GetWeaponStats answers it with null.
    if (baseWeaponType < 0) {
        return std::move(engine::JsonResult::Failure("unknown base type " + std::to_string(baseWeaponType))
                             .InField("baseWeaponType"));
    }
    if (!Corvane::IsKnownDamageType(damageType)) {
        return std::move(
            engine::JsonResult::Failure("unknown damage type " + std::to_string(static_cast<int>(damageType)))
                .InField("damageType"));
    }
    return engine::JsonResult::Success();
}
