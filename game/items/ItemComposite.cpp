/*
 * Gives weapons, drones, shields and collectables one common interface. An item points to one
 * shared record, whose kind tag the four typed accessors turn into a typed pointer; at most one of
 * them is non-null, and the other methods branch on that. NumbersOf reads the values of the base
 * type's asset, CurrentRequirements those of the record itself, and GetCapacityModValue the
 * record's prefix and suffix slots. The equip checks at the end combine these with the free
 * capacity of the active ship.
 */
#include "items/ItemComposite.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <engine/core/Log.h>

#include "data/BalanceValueManager.h"
#include "data/CollectableIngameData.h"
#include "data/DroneIngameData.h"
#include "data/DroneStatsSO.h"
#include "data/ShieldIngameData.h"
#include "data/ShieldStatsSO.h"
#include "data/ShipManager.h"
#include "data/WeaponIngameData.h"
#include "data/WeaponStatsSO.h"
#include "foundation/RequiredManager.h"
#include "items/ModpoolManager.h"

namespace {

// The asset of the item's base type, whatever its kind.
struct AssetNumbers {
    int shopBaseCost = 0;
    int inventorySortValue = 0;
    float previewScaleFactor = 1.0f;
    // Requirements of the base type; the record carries its own current values, which can differ.
    int reactorReq = 0;
    int structureReq = 0;
    int computationReq = 0;
};

// Empty when there is no record, for a collectable, or when the stats asset is not found. The
// numbers are filled in by position, so each return must keep the field order of AssetNumbers; two
// swapped ints would still compile.
std::optional<AssetNumbers> NumbersOf(const ItemComposite& item) {
    if (const WeaponIngameData* w = item.weaponData()) {
        if (const WeaponStatsSO* s = w->GetWeaponStats()) {
            return AssetNumbers{s->shopBaseCost, s->inventorySortValue, s->previewScaleFactor,
                                s->ReactorReq,   s->structureReq,       s->ComputationReq};
        }
    } else if (const DroneIngameData* d = item.droneData()) {
        if (const DroneStatsSO* s = d->GetDroneStats()) {
            return AssetNumbers{s->shopBaseCost, s->inventorySortValue, s->previewScaleFactor,
                                s->ReactorReq,   s->structureReq,       s->ComputationReq};
        }
    } else if (const ShieldIngameData* sh = item.shieldData()) {
        if (const ShieldStatsSO* s = sh->GetShieldStats()) {
            return AssetNumbers{s->shopBaseCost, s->inventorySortValue, s->previewScaleFactor,
                                s->ReactorReq,   s->StructureReq,       s->ComputationReq};
        }
    }
    return std::nullopt;
}

}  // namespace

// The cast is valid only because kind() is tested first, so a record's tag must match its real
// type. Null means no record or another kind. The three accessors below follow the same pattern.
WeaponIngameData* ItemComposite::weaponData() const {
    return sharedData_ && sharedData_->kind() == SharedCompositeData::Kind::Weapon
               ? static_cast<WeaponIngameData*>(sharedData_)
               : nullptr;
}

DroneIngameData* ItemComposite::droneData() const {
    return sharedData_ && sharedData_->kind() == SharedCompositeData::Kind::Drone
               ? static_cast<DroneIngameData*>(sharedData_)
               : nullptr;
}

ShieldIngameData* ItemComposite::shieldData() const {
    return sharedData_ && sharedData_->kind() == SharedCompositeData::Kind::Shield
               ? static_cast<ShieldIngameData*>(sharedData_)
               : nullptr;
}

CollectableIngameData* ItemComposite::collectableData() const {
    return sharedData_ && sharedData_->kind() == SharedCompositeData::Kind::Collectable
               ? static_cast<CollectableIngameData*>(sharedData_)
               : nullptr;
}

// Passes the call on to the children in list order; the composite adds nothing of its own, so an
// item without children has no effect.
void ItemComposite::ApplyToShipStats() {
    for (const auto& child : children) child->ApplyToShipStats();
}

void ItemComposite::ApplyToItemStats() {
    for (const auto& child : children) child->ApplyToItemStats();
}

void ItemComposite::RemoveChild(const std::shared_ptr<ModComponent>& child) {
    // Compares pointers, so it finds this very object and not one with equal contents; an unknown
    // child is ignored. Do not call this from within the two loops above, because erasing
    // invalidates their iterators.
    const auto it = std::find(children.begin(), children.end(), child);
    if (it != children.end()) children.erase(it);
}

// A collectable fails this test too, so asking one for its price, sort value, scale factor or mod
// count logs the message and gives the default.
bool ItemComposite::HasRecord(const char* message) const {
    if (weaponData() || droneData() || shieldData()) return true;
    engine::Log::Error(message);
    return false;
}

bool ItemComposite::AddToPlayerInventory() {
    if (WeaponIngameData* w = weaponData()) return w->AddToPlayerInventory();
    if (DroneIngameData* d = droneData()) return d->AddToPlayerInventory();
    if (ShieldIngameData* s = shieldData()) return s->AddToPlayerInventory();
    if (const CollectableIngameData* c = collectableData()) {
        // No result is taken from the collectable's call; reaching it counts as success.
        c->AddToPlayerInventory();
        return true;
    }
    engine::Log::Error("Specific Data of item not set");
    return false;
}

std::string ItemComposite::GetIconSprite() const {
    if (const WeaponIngameData* w = weaponData()) return w->GetIconSprite();
    if (const DroneIngameData* d = droneData()) return d->GetIconSprite();
    if (const ShieldIngameData* s = shieldData()) return s->GetIconSprite();
    if (const CollectableIngameData* c = collectableData()) return c->GetIconSprite();
    engine::Log::Error("Specific Data of item not set");
    return {};
}

engine::AssetReference ItemComposite::GetAssetReference() const {
    if (const WeaponIngameData* w = weaponData()) return w->GetPreviewAddressable();
    if (const DroneIngameData* d = droneData()) return d->GetPreviewAddressable();
    if (const ShieldIngameData* s = shieldData()) return s->GetPreviewAddressable();
    if (const CollectableIngameData* c = collectableData()) return c->GetPreviewAddressable();
    engine::Log::Error("Specific Data of item not set");
    return {};
}

void ItemComposite::ApplyStatsToInstance() const {
    if (const WeaponIngameData* w = weaponData()) return w->ApplyStatsToInstance();
    if (const DroneIngameData* d = droneData()) return d->ApplyStatsToInstance();
    if (const ShieldIngameData* s = shieldData()) return s->ApplyStatsToInstance();
    // A collectable has nothing to apply but is a valid item, so it leaves before the error is
    // logged.
    if (collectableData()) return;
    engine::Log::Error("Specific Data of item not set");
}

int ItemComposite::GetShopPrice() const {
    if (!HasRecord("Specific Data of item not set")) return 0;
    const std::optional<AssetNumbers> asset = NumbersOf(*this);
    if (!asset) return 0;
    const BalanceValueManager* balance =
        RequireManager<BalanceValueManager>("BalanceValueManager", "ItemComposite");
    // HasRecord has already ruled out a null sharedData_. Without a balance manager the rarity
    // factor is 1, so the price still follows base cost and level.
    const float r = balance ? balance->GetRarityCostMulitplyer(sharedData_->rarity) : 1.0f;
    const float l = BalanceValueManager::GetItemlevelCostMulitplyer(sharedData_->itemLevel);
    const float price = r * static_cast<float>(asset->shopBaseCost) * l;
    // Clamped into the int range: an absurd level from another player's data must not wrap.
    if (!(price < 2147483647.0f)) return std::isnan(price) ? 0 : 2147483647;
    // The fraction is dropped: rarity factor 1.5, base cost 333 and level factor 1 give 499.5 and
    // a price of 499.
    return static_cast<int>(price);
}

int ItemComposite::GetInventorySortValue() const {
    if (!HasRecord("Specific Data of item not set")) return 0;
    const std::optional<AssetNumbers> asset = NumbersOf(*this);
    return asset ? asset->inventorySortValue : 0;
}

float ItemComposite::GetPreviewScaleFactor() const {
    if (!HasRecord("scalefactor Data of item not set")) return 1.0f;
    const std::optional<AssetNumbers> asset = NumbersOf(*this);
    // A missing asset gives the neutral factor 1, where 0 would shrink the preview to nothing.
    return asset ? asset->previewScaleFactor : 1.0f;
}

int ItemComposite::GetModCount() const {
    if (!HasRecord("Specific Data of item not set")) return 0;
    return sharedData_->GetModCount();
}

int ItemComposite::GetBaseReactorReq() const {
    // Skips HasRecord, so a collectable or an item without a record gives 0 and logs nothing; the
    // two methods below do the same.
    const std::optional<AssetNumbers> asset = NumbersOf(*this);
    return asset ? asset->reactorReq : 0;
}

int ItemComposite::GetBaseStructureReq() const {
    const std::optional<AssetNumbers> asset = NumbersOf(*this);
    return asset ? asset->structureReq : 0;
}

int ItemComposite::GetBaseComputationReq() const {
    const std::optional<AssetNumbers> asset = NumbersOf(*this);
    return asset ? asset->computationReq : 0;
}

// Returns the first value of the first slot whose mod belongs to the group, prefixes before
// suffixes. Matches are not added up: 5 in the second prefix and 3 in the first suffix give 5. No
// match gives 0.
int ItemComposite::GetCapacityModValue(ModGroupType group) const {
    if (!sharedData_) return 0;
    const ModpoolManager* pools = RequireManager<ModpoolManager>("ModpoolManager", "ItemComposite");
    if (!pools) return 0;
    const SharedCompositeData& d = *sharedData_;
    const std::pair<ItemModType, int> prefixes[] = {
        {d.prefix1, d.prefix1Value1}, {d.prefix2, d.prefix2Value1}, {d.prefix3, d.prefix3Value1}};
    for (const auto& slot : prefixes) {
        if (pools->GetPrefixModGroup(slot.first) == group) return slot.second;
    }
    const std::pair<ItemModType, int> suffixes[] = {
        {d.suffix1, d.suffix1Value1}, {d.suffix2, d.suffix2Value1}, {d.suffix3, d.suffix3Value1}};
    for (const auto& slot : suffixes) {
        if (pools->GetSuffixModGroup(slot.first) == group) return slot.second;
    }
    return 0;
}

// Reads the record's own numbers, not the asset's; a collectable or an item without a record gets
// an empty Requirements.
ItemComposite::Requirements ItemComposite::CurrentRequirements() const {
    if (const WeaponIngameData* w = weaponData()) return {w->ReactorReq, w->structureReq, w->ComputationReq};
    if (const DroneIngameData* d = droneData()) return {d->ReactorReq, d->structureReq, d->ComputationReq};
    if (const ShieldIngameData* s = shieldData()) return {s->ReactorReq, s->structureReq, s->ComputationReq};
    return {};
}

namespace {
// Capacity the active ship has left; a value is negative when more is used than the ship provides.
struct Free {
    int reactor = 0;
    int structure = 0;
    int computation = 0;
};
std::optional<Free> FreeCapacityOfActiveShip() {
    ShipManager* ships = RequireManager<ShipManager>("ShipManager", "ItemComposite");
    const ShipIngameData* ship = ships ? ships->GetCurrenActiveShip() : nullptr;
    // No ship is kept apart from a ship with nothing left: the three checks below answer false for
    // it.
    if (!ship) return std::nullopt;
    return Free{ship->reactor - ship->usedReactor, ship->structure - ship->usedStructure,
                ship->computation - ship->usedComputation};
}
}  // namespace

bool ItemComposite::CanEquipReplacing(const ItemComposite* replaced) const {
    std::optional<Free> free = FreeCapacityOfActiveShip();
    if (!free) return false;
    if (replaced) {
        const Requirements q = replaced->CurrentRequirements();
        // Taking out the old item gives back its requirement but loses its capacity bonus. With 5
        // free, an old item that needs 20 and grants 8 leaves 5 + 20 - 8 = 17.
        free->reactor += q.reactor - replaced->GetCapacityModValue(ModGroupType::ReactorMod);
        free->structure += q.structure - replaced->GetCapacityModValue(ModGroupType::StructureMod);
        free->computation += q.computation - replaced->GetCapacityModValue(ModGroupType::ComputationMod);
    }
    // The new item's own capacity bonus is not counted, so the item has to fit without it.
    const Requirements q = CurrentRequirements();
    return free->computation >= q.computation && free->structure >= q.structure && free->reactor >= q.reactor;
}

bool ItemComposite::CanUnequip() const {
    const std::optional<Free> free = FreeCapacityOfActiveShip();
    if (!free) return false;
    // An overdrawn ship may let the item go whatever the sums say, so it is not locked into its
    // equipment.
    if (free->reactor < 0 || free->structure < 0 || free->computation < 0) {
        engine::Log::Error("item was equiped with negative available attributes");
        return true;
    }
    const Requirements q = CurrentRequirements();
    // What is free plus what the item gives back must cover the bonus that leaves with it. With 2
    // free and a requirement of 10, a bonus of 12 passes and one of 15 does not.
    return free->reactor + q.reactor >= GetCapacityModValue(ModGroupType::ReactorMod) &&
           free->structure + q.structure >= GetCapacityModValue(ModGroupType::StructureMod) &&
           free->computation + q.computation >= GetCapacityModValue(ModGroupType::ComputationMod);
}

// Tests the worst outcome of a modification: the capacity bonuses are gone and the requirements
// are back at those of the base type.
bool ItemComposite::CanModifyWhileEquipped() const {
    const std::optional<Free> free = FreeCapacityOfActiveShip();
    if (!free) return false;
    const int cR = GetCapacityModValue(ModGroupType::ReactorMod);
    const int cS = GetCapacityModValue(ModGroupType::StructureMod);
    const int cC = GetCapacityModValue(ModGroupType::ComputationMod);
    // The ship must first be able to lose the bonuses alone: 10 free against a bonus of 12 is
    // refused.
    if (free->reactor < cR || free->structure < cS || free->computation < cC) {
        engine::Log::Info("Bonus higher than available capcity");
        return false;
    }
    const Requirements q = CurrentRequirements();
    // What remains must also cover the rise from the current to the base requirement. With 10 free
    // and a bonus of 4, 6 remain: base 20 against current 15 needs 5 and passes, against current
    // 13 it needs 7 and fails. A current value above the base gives a negative difference, which
    // passes.
    if (free->computation - cC >= GetBaseComputationReq() - q.computation &&
        free->reactor - cR >= GetBaseReactorReq() - q.reactor &&
        free->structure - cS >= GetBaseStructureReq() - q.structure) {
        return true;
    }
    engine::Log::Info("diff between actual and base requirement higher than available capacity");
    return false;
}
