#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <engine/core/Color.h>

#include "corvane/weapons/DamageType.h"
#include "foundation/Singleton.h"
#include "items/ItemRarity.h"

// The presentation data that the item displays share: the colour of each rarity and damage type and the
// phrases of the three elemental damage types.
class ItemDataManager : public Singleton<ItemDataManager> {
public:
    static constexpr std::string_view AuthoredValuesPath = "Items/ItemDisplayData";

    std::string explosiveDamage;  // phrase names
    std::string plasmaDamage;
    std::string lighningDamage;
    std::vector<engine::Color> RarityColours;  // by rarity
    std::vector<engine::Color> DamageColours;  // by damage type

    // Reads the colours and phrases; a file without a colour for every rarity (0 to 5) and damage type
    // (0 to 7) is logged and changes nothing.
    bool LoadAuthoredValues(std::string_view path = AuthoredValuesPath);

    // White (logged) for a value without a colour: another player's data must not read out of range.
    engine::Color GetRarityColour(ItemRarity rarity) const;
    engine::Color GetDamageTypeColor(Corvane::DamageType damageType) const;
    // The element's translated description; "empty string" for the other damage types.
    std::string GetDamageTypeDescription(Corvane::DamageType damageType) const;
};
