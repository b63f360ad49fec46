#pragma once

#include <string_view>
#include <vector>

#include <engine/assets/Json.h>
#include <engine/assets/Schema.h>

#include "foundation/Singleton.h"
#include "items/ItemRarity.h"

// The rarity roll of new items and the amounts of the level rewards. The rarity table and the tier
// chances are authored (RarityTablePath).
class ItemWeightManager : public Singleton<ItemWeightManager> {
public:
    static constexpr std::string_view RarityTablePath = "Items/ItemWeights";

    // One row of the rarity table: the rarity it yields, its authored weight and the weight and running
    // sum of the current roll.
    struct ItemRarityEntry {
        ItemRarity itemType = ItemRarity::White;
        int baseWeight = 0;
        int weight = 0;
        int weightSum = 0;
    };

    int SmallTierChance = 0;                          // percent
    int DecentTierChance = 0;                         // percent
    std::vector<ItemRarityEntry> rarityWeightsArray;  // in roll order

    // Reads the tier chances and the rarity table. A bad file (a rarity outside White to Purple, a negative
    // weight or chance, chances above 100 together, an empty table) is logged naming the file and the field,
    // and the values stay as they were.
    bool LoadAuthoredValues(std::string_view path = RarityTablePath);

    // Weights the table by the active ship's rarity bonus and draws one rarity. White, after logging,
    // when nothing qualifies.
    ItemRarity RollRarityType();
    // Non-White weights are scaled by (bonus + 100) / 100 in float and truncated.
    void CalcWeightsWithRarityBonus(int bonus);
    void CalcRarityWeightsSums();

    int GetEnergyTierAmount(int level) const;
    int GetGoldTierAmount(int level) const;
    int GetReversalpointsAmount(int level) const;
    // 1, 2 or 5 by the tier chances.
    int GetRewardTierAmount() const;
};

ENGINE_SERIALIZE(ItemWeightManager::ItemRarityEntry, itemType, baseWeight, weight, weightSum)
ENGINE_SCHEMA(ItemWeightManager::ItemRarityEntry, .mandatory = {"itemType", "baseWeight"},
              .ranges = {{"baseWeight", 0}})
