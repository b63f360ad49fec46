#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <engine/assets/AssetReference.h>
#include <engine/assets/Json.h>
#include <engine/assets/Schema.h>

#include "data/CollectableIngameData.h"
#include "data/CollectableItemStatsSO.h"
#include "data/CollectableType.h"
#include "foundation/Singleton.h"
#include "foundation/TypedDictionary.h"

// The player's collectables by type, in the order they were first added (the save game keeps that order).
using CollectableDict = TypedDictionary<CollectableType, CollectableIngameData>;

// A crafting item type with its drop weight.
class CraftingTypeAndWeight {
public:
    CollectableType type = CollectableType::None;
    int weight = 0;
    // The group of its type's stats; None for a type outside the table.
    CollectableGroup GetGroup() const;
};

ENGINE_SERIALIZE(CraftingTypeAndWeight, type, weight)
ENGINE_SCHEMA(CraftingTypeAndWeight, .everyFieldMandatory = true, .ranges = {{"weight", 0}})

// Everything the player holds in countable amounts: gold, energy, crafting items, ship fragments and ship
// pieces, one record per type. It holds the authored description of every type and the weighted crafting
// items, and makes the random picks of crafting items, ship fragments and pieces for shops and rewards.
class CollectableManager : public Singleton<CollectableManager> {
public:
    static constexpr std::string_view CraftItemsPath = "Collectables/CraftItems";

    // Entry i describes collectable type i; a type without an entry has none.
    std::vector<std::optional<CollectableItemStatsSO>> ItemStatsArray;
    CollectableDict collectableItemDict;
    engine::AssetReference placeholderAddressable;
    std::vector<CraftingTypeAndWeight> CraftItemArray;
    std::vector<CollectableType> RessourceItemArray{CollectableType::Energy, CollectableType::Gold};

    // Reads the stats table and the crafting items. A bad file (an entry whose type is not its index, an
    // unknown group or rarity, a missing phrase, a ship piece without its ship or stage, a crafting entry
    // that is not a crafting item or has a negative weight) is logged naming the file and the field, and
    // the values stay as they were.
    bool LoadAuthoredValues(std::string_view statsPath = CollectableItemStatsSO::TablePath,
                            std::string_view craftPath = CraftItemsPath);
    // None, after logging, for a type outside the stats table.
    const CollectableItemStatsSO* GetStats(CollectableType type) const;

    // Adds to the type's record (creating it), raises CollectedCollectable and updates the inventory. The
    // sign of the amount is not checked here: callers that must not subtract check it.
    void AddItemOfType(CollectableType type, std::int64_t amount);
    // A removal of more than the count, or of a type without a record, changes nothing and is logged.
    void RemoveItemCountOfType(CollectableType type, std::int64_t amount);
    std::int64_t GetItemCountofType(CollectableType type) const;
    void SetItemCountOfType(CollectableType type, std::int64_t count);
    // A new record of the type and count with its composite, not added to the player's collectables.
    std::unique_ptr<CollectableIngameData> CreateCollectableItemOfType(CollectableType type, int count) const;

    bool IsCraftingItem(CollectableType type) const;
    bool IsRessourceItem(CollectableType type) const;
    bool IsCollectableTypeOfGroupType(CollectableType type, CollectableGroup group) const;
    int GetCraftItemCount() const { return static_cast<int>(CraftItemArray.size()); }
    std::string GetItemSpriteofType(CollectableType type) const;
    // The ship type index of a ship fragment; -1, after logging, for any other type.
    int GetShipIndexOfShipFragment(CollectableType type) const;

    // Weighted picks; None when nothing is eligible.
    CollectableType RollCraftItemType() const;
    CollectableType RollNewItemTypeBasedOnGroup(CollectableType type) const;
    CollectableType RollShipPieceType(int level) const;
    // A piece of a rolled ship, of the stage that ship reaches at the level; None when no ship is
    // eligible or the stage has no pieces.
    CollectableType RollSpecificShipPieceType(int level) const;
    // Five pieces (repeats possible) of the fragment's ship at its next stage, at most the last; empty,
    // after logging, when that stage has no pieces.
    std::vector<CollectableType> RollPiecesOfNextStage(CollectableType fragment, int count) const;

    // The new-game collectables: the start gold, then the start energy.
    void InitItemStats();
    void InitCompositeItems();
    void UpdateInventoryOfCollectableType(CollectableType type) const;

    void DebugClearCollectableInventory() { collectableItemDict.Clear(); }
    void DebugPrintAllPieces() const;

private:
    // As GetStats, without logging.
    const CollectableItemStatsSO* FindStats(CollectableType type) const;
    // The pieces of the ship at the stage, in table order.
    std::vector<CollectableType> PiecesOf(ShipType ship, int stage) const;
};
