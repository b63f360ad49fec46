#pragma once

#include <memory>
#include <string>
#include <vector>

#include <engine/assets/AssetReference.h>

#include "items/ModComponent.h"
#include "items/ModGroupType.h"
#include "items/SharedCompositeData.h"

class WeaponIngameData;
class DroneIngameData;
class ShieldIngameData;
class CollectableIngameData;

// The run-time wrapper of an item record and the root of its mod effects. It knows which typed record it
// belongs to, so that shops, crafting and displays can work on "an item" without knowing its kind.
class ItemComposite : public ModComponent {
public:
    std::vector<std::shared_ptr<ModComponent>> children;

    // The record; none until a record registers itself.
    SharedCompositeData* sharedData() const { return sharedData_; }
    WeaponIngameData* weaponData() const;
    DroneIngameData* droneData() const;
    ShieldIngameData* shieldData() const;
    CollectableIngameData* collectableData() const;
    // Called by the records: the composite belongs to this record from now on.
    void Register(SharedCompositeData* record) { sharedData_ = record; }

    void ApplyToShipStats() override;
    void AddChild(std::shared_ptr<ModComponent> child) override { children.push_back(std::move(child)); }
    void RemoveChild(const std::shared_ptr<ModComponent>& child) override;
    void ApplyToItemStats() override;
    void ClearChildren() { children.clear(); }

    // The typed record's operations, whatever its kind (a collectable goes to its stack).
    bool AddToPlayerInventory();
    std::string GetIconSprite() const;
    engine::AssetReference GetAssetReference() const;
    void ApplyStatsToInstance() const;

    // The shop price: the asset's base cost times the rarity and item level multipliers, truncated.
    int GetShopPrice() const;
    int GetInventorySortValue() const;
    float GetPreviewScaleFactor() const;
    int GetModCount() const;
    int GetBaseReactorReq() const;
    int GetBaseStructureReq() const;
    int GetBaseComputationReq() const;
    // The first rolled value of the first slot whose mod is of the group, prefixes first; else 0.
    int GetCapacityModValue(ModGroupType group) const;
    // Whether the active ship has the capacity for this item in place of the replaced one (none: a free
    // slot).
    bool CanEquipReplacing(const ItemComposite* replaced) const;
    // Whether taking the item off leaves the ship with enough capacity.
    bool CanUnequip() const;
    // Whether the item may lose all its mods while equipped.
    bool CanModifyWhileEquipped() const;

private:
    struct Requirements {
        int reactor = 0;
        int structure = 0;
        int computation = 0;
    };
    Requirements CurrentRequirements() const;
    bool HasRecord(const char* message) const;

    SharedCompositeData* sharedData_ = nullptr;
};
