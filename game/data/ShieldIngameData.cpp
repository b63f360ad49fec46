/*
 * Links a shield record to the managers that act on it: it looks up authored stats, joins the
 * player's inventory, feeds the mounted shield and books its requirements against the ship's
 * capacity. The record keeps no manager pointers; it asks for them at the time of the call and
 * ends with null, an empty value or no action when one is absent. baseShieldType leads to the
 * authored stats, while itemUID identifies the record in the inventory and among the mounted
 * controllers.
 */
#include "data/ShieldIngameData.h"

#include <string>

#include <engine/core/Log.h>
#include <utility>

#include "corvane/agents/ShieldOwnerType.h"
#include "data/ItemPreviewAddressable.h"
#include "foundation/EventManager.h"
#include "foundation/RequiredManager.h"
#include "items/ItemCreatorManager.h"
#include "items/ShipStatsCalculationManager.h"
#include "ship/ShieldController.h"
#include "ship/ShieldManager.h"

ShieldIngameData::ShieldIngameData(std::unique_ptr<ItemComposite> composite)
    : SharedCompositeData(std::move(composite)) {
    Bind();
}

const ShieldStatsSO* ShieldIngameData::GetShieldStats() const {
    const ShieldManager* manager = RequireManager<ShieldManager>("ShieldManager", "ShieldIngameData");
    return manager ? manager->GetShieldStats(baseShieldType) : nullptr;
}

std::string ShieldIngameData::GetIconSprite() const {
    const ShieldStatsSO* stats = GetShieldStats();
    return stats ? stats->IconSprite : std::string();
}

engine::AssetReference ShieldIngameData::GetPreviewAddressable() const {
    const ShieldStatsSO* stats = GetShieldStats();
    // The member's address is taken only when stats were found. The second argument names the item
    // in words, so type 3 passes "shield type 3".
    return PreviewAddressableOrPlaceholder(stats ? &stats->PreviewAddressable : nullptr,
                                           "shield type " + std::to_string(baseShieldType));
}

bool ShieldIngameData::AddToPlayerInventory() {
    if (isPlayerOwned) return false;
    ShieldManager* manager = RequireManager<ShieldManager>("ShieldManager", "ShieldIngameData");
    if (!manager) return false;
    if (manager->playerShieldDict.ContainsKey(itemUID)) {
        // Another record under the same UID is the player's already: adding would lose one of them.
        engine::Log::Errorf("shield {} is in the inventory already", itemUID);
        return false;
    }
    // Set before the copy is taken, so that the inventory's copy and this record both carry the
    // flag. The refusals above come first and leave it false.
    isPlayerOwned = true;
    ShieldIngameData owned(*this);
    // The two calls below dereference compositeRef, so the copy must have one by now; a composite
    // already present is kept.
    owned.EnsureComposite();
    ItemCreatorManager::AttatchDecoratorModsToItem(*owned.compositeRef);
    ItemCreatorManager::RecalcDataOfItem(*owned.compositeRef);
    manager->AddShieldToPlayerShieldList(std::move(owned));
    // Announced after the insertion, so a handler that reads the inventory finds the new shield.
    // Without an event manager the shield is still added and the result is still true.
    if (EventManager* hub = RequireManager<EventManager>("EventManager", "ShieldIngameData")) {
        hub->OnPlayerGotShield();
        hub->OnUpdateShieldInventory();
    }
    return true;
}

void ShieldIngameData::ApplyStatsToInstance() const {
    if (!isEquiped) return;
    const ShieldManager* manager = RequireManager<ShieldManager>("ShieldManager", "ShieldIngameData");
    ShieldController* controller = manager ? manager->GetShieldControllerWithUID(itemUID) : nullptr;
    if (!controller) {
        engine::Log::Errorf("corvaneweapon of id: {} not found.", itemUID);
        return;
    }
    controller->SetData(*this, Corvane::ShieldOwnerType::Player);
}

void ShieldIngameData::EnsureComposite() {
    if (compositeRef) return;
    compositeRef = std::make_unique<ItemComposite>();
    Bind();
}

void ShieldIngameData::AddRequirementsToUsedCapacity() const {
    ShipStatsCalculationManager* stats =
        RequireManager<ShipStatsCalculationManager>("ShipStatsCalculationManager", "ShieldIngameData");
    if (!stats) return;
    stats->AddUsedReactor(ReactorReq);
    stats->AddUsedStructure(structureReq);
    stats->AddUsedComputation(ComputationReq);
}

engine::JsonResult ShieldIngameData::OnAfterDeserialize() const {
    // The shared checks run first, and their failure is returned unchanged.
    if (engine::JsonResult result = SharedCompositeData::OnAfterDeserialize(); !result) return result;
    const int ship = static_cast<int>(playerShipType);
    // None is the field's default, so a record that was never given a ship has to pass beside
    // types 0 to 9.
    if (!((ship >= 0 && ship <= 9) || playerShipType == ShipType::None)) {
        return std::move(engine::JsonResult::Failure("unknown ship type " + std::to_string(ship))
                             .InField("playerShipType"));
    }
    if (baseShieldType < 0) {
        return std::move(engine::JsonResult::Failure("unknown base type " + std::to_string(baseShieldType))
                             .InField("baseShieldType"));
    }
    return engine::JsonResult::Success();
}

int ShieldIngameData::GetGlobalBlockChanceOfDamageType(Corvane::DamageType type) const {
    switch (type) {
        case Corvane::DamageType::Plasma:
            return GlobalPlasmaBlockChance;
        case Corvane::DamageType::Lightning:
            return GlobalLightningBlockChance;
        case Corvane::DamageType::Explosive:
            return GlobalExplosiveBlockChance;
        default:
            engine::Log::Error("Damagetype not handled");
            return 0;
    }
}
