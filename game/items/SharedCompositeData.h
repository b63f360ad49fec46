#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <engine/assets/Json.h>

#include "items/ItemModType.h"
#include "items/ItemRarity.h"
#include "items/ItemType.h"

class ItemComposite;

// The part of every item record that the save game keeps of any item: identity, name, rarity, kind,
// level and three prefix and three suffix mod slots, each a mod type with two rolled values.
//
// The record owns its composite (the root of its mod effects), which is never saved: a copy of a record
// has no composite until EnsureComposite, a moved record takes its composite along.
class SharedCompositeData {
public:
    enum class Kind { None, Weapon, Drone, Shield, Collectable };

    SharedCompositeData() = default;
    // Stores the composite; the typed record then registers itself with it.
    explicit SharedCompositeData(std::unique_ptr<ItemComposite> composite);
    SharedCompositeData(const SharedCompositeData& other);
    SharedCompositeData& operator=(const SharedCompositeData& other);
    SharedCompositeData(SharedCompositeData&& other) noexcept;
    SharedCompositeData& operator=(SharedCompositeData&& other) noexcept;
    virtual ~SharedCompositeData();

    std::unique_ptr<ItemComposite> compositeRef;  // not saved
    std::string itemUID;
    std::int64_t creationTime = 0;  // 100 ns ticks since 0001-01-01
    std::string itemName;
    ItemRarity rarity = ItemRarity::White;
    ItemType itemType = ItemType::ProjectileGun;
    int rewardType = 0;
    int itemLevel = 0;
    ItemModType prefix1 = ItemModType::None;
    ItemModType prefix2 = ItemModType::None;
    ItemModType prefix3 = ItemModType::None;
    int prefix1Value1 = 0;
    int prefix1Value2 = 0;
    int prefix2Value1 = 0;
    int prefix2Value2 = 0;
    int prefix3Value1 = 0;
    int prefix3Value2 = 0;
    ItemModType suffix1 = ItemModType::None;
    ItemModType suffix2 = ItemModType::None;
    ItemModType suffix3 = ItemModType::None;
    int suffix1Value1 = 0;
    int suffix1Value2 = 0;
    int suffix2Value1 = 0;
    int suffix2Value2 = 0;
    int suffix3Value1 = 0;
    int suffix3Value2 = 0;

    // How many of the six slots hold a mod type (0 to 6).
    int GetModCount() const;
    // The kind of the derived record.
    virtual Kind kind() const { return Kind::None; }

    // A record from a save game or another player's published ship names known rarities and mod types, or
    // is refused.
    engine::JsonResult OnAfterDeserialize() const;

protected:
    // Registers this record with the composite it holds, if any.
    void Bind();
};

ENGINE_SERIALIZE(SharedCompositeData, itemUID, creationTime, itemName, rarity, itemType, rewardType,
                 itemLevel, prefix1, prefix2, prefix3, prefix1Value1, prefix1Value2, prefix2Value1,
                 prefix2Value2, prefix3Value1, prefix3Value2, suffix1, suffix2, suffix3, suffix1Value1,
                 suffix1Value2, suffix2Value1, suffix2Value2, suffix3Value1, suffix3Value2)
