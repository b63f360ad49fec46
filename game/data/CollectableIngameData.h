#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <engine/assets/AssetReference.h>
#include <engine/assets/Json.h>

#include "data/CollectableType.h"
#include "items/ItemComposite.h"
#include "items/SharedCompositeData.h"

class CollectableItemStatsSO;

// A count of one collectable type: an entry of the player's collectables, or an offer of a shop, a reward
// or a mission until it is handed over with AddToPlayerInventory. Its item type is Collectable.
class CollectableIngameData : public SharedCompositeData {
public:
    CollectableIngameData() { itemType = ItemType::Collectable; }
    explicit CollectableIngameData(std::unique_ptr<ItemComposite> composite);

    CollectableType collectableType = CollectableType::None;
    std::int64_t itemCount = 0;

    Kind kind() const override { return Kind::Collectable; }
    // None, after logging, for a type outside the stats table.
    const CollectableItemStatsSO* GetCollectableStats() const;
    std::string GetIconSprite() const;
    // The asset's preview; the manager's placeholder, after logging, when the asset names none.
    engine::AssetReference GetPreviewAddressable() const;
    void EnsureComposite();
    void AddToPlayerInventory() const;
    bool IsCraftingItem() const;
    // Whether this crafting item may be applied to the weapon, drone or shield.
    bool CanApplyToItem(const ItemComposite& item) const;
    // One fewer in the player's collectables; the entry leaves them when its count was 1 or less.
    void ConsumeOne();
    engine::JsonResult OnAfterDeserialize() const;
};

ENGINE_SERIALIZE_DERIVED(CollectableIngameData, SharedCompositeData, collectableType, itemCount)
