/*
 * Reads the rarity weights and reward chances from an authored file and turns random draws into
 * rarities and reward amounts. A file is parsed into a local table and checked as a whole before
 * its values reach the manager, so a rejected one changes nothing. A rarity roll rebuilds the
 * weights from the active ship's bonus, then the running sums, and then walks the rows until a sum
 * reaches the draw. The reward amounts depend on the level, the tier chances or a constant, and
 * use nothing from the rarity roll.
 */
#include "items/ItemWeightManager.h"

#include <engine/assets/Resources.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>

#include "data/ShipManager.h"

namespace {

struct RarityTable {
    int SmallTierChance = 0;
    int DecentTierChance = 0;
    std::vector<ItemWeightManager::ItemRarityEntry> rarityWeightsArray;
};
ENGINE_SERIALIZE(RarityTable, SmallTierChance, DecentTierChance, rarityWeightsArray)
ENGINE_SCHEMA(RarityTable, .everyFieldMandatory = true,
              .ranges = {{"SmallTierChance", 0, 100}, {"DecentTierChance", 0, 100}})

engine::JsonResult CheckTable(const RarityTable& table) {
    using engine::JsonResult;
    // The signs are checked before the sum, as a negative chance could hide an excess one: -20 and
    // 110 add up to 90.
    if (table.SmallTierChance < 0)
        return std::move(JsonResult::Failure("must not be negative").InField("SmallTierChance"));
    if (table.DecentTierChance < 0)
        return std::move(JsonResult::Failure("must not be negative").InField("DecentTierChance"));
    // What the two chances leave of 100 goes to the largest reward, so a sum of exactly 100 is
    // allowed.
    if (table.SmallTierChance + table.DecentTierChance > 100)
        return std::move(JsonResult::Failure("together with SmallTierChance must not exceed 100")
                             .InField("DecentTierChance"));
    if (table.rarityWeightsArray.empty())
        return std::move(JsonResult::Failure("must not be empty").InField("rarityWeightsArray"));
    for (size_t i = 0; i < table.rarityWeightsArray.size(); ++i) {
        const ItemWeightManager::ItemRarityEntry& entry = table.rarityWeightsArray[i];
        // Compared as a number, since a value read from a file need not match an enumerator.
        const int rarity = static_cast<int>(entry.itemType);
        if (rarity < 0 || rarity > static_cast<int>(ItemRarity::Purple)) {
            // The error path is built from the inside out: field, row index, then array.
            return std::move(JsonResult::Failure("must be a rarity White to Purple")
                                 .InField("itemType")
                                 .AtIndex(i)
                                 .InField("rarityWeightsArray"));
        }
        if (entry.baseWeight < 0) {
            return std::move(JsonResult::Failure("must not be negative")
                                 .InField("baseWeight")
                                 .AtIndex(i)
                                 .InField("rarityWeightsArray"));
        }
    }
    return JsonResult::Success();
}

}  // namespace

bool ItemWeightManager::LoadAuthoredValues(std::string_view path) {
    RarityTable table;
    engine::JsonResult result = engine::Resources::TryLoad(path, table);
    if (!result) {
        engine::Log::Error(result.error);
        return false;
    }
    if (result = CheckTable(table); !result) {
        // CheckTable knows only field paths, so the file's name is put in front here.
        engine::Log::Error(engine::Resources::DisplayName(path) + ": " + result.error);
        return false;
    }
    SmallTierChance = table.SmallTierChance;
    DecentTierChance = table.DecentTierChance;
    rarityWeightsArray = std::move(table.rarityWeightsArray);
    return true;
}

// With weights 70, 20 and 10 the sums are 70, 90 and 100: a draw of 70 gives the first row, 71 the
// second and 95 the third.
ItemRarity ItemWeightManager::RollRarityType() {
    int bonus = 0;
    if (ShipManager* ships = ShipManager::Instance()) {
        // Without an active ship the bonus stays 0 and nothing is logged; only a missing manager
        // is reported.
        if (const ShipIngameData* ship = ships->GetCurrenActiveShip()) bonus = ship->itemRarityBonus;
    } else {
        engine::Log::Error("ItemWeightManager: no ShipManager for the rarity bonus; rolling without it");
    }
    // The order matters: the sums are built from the weights of this roll, and the draw's upper
    // limit is the last sum.
    CalcWeightsWithRarityBonus(bonus);
    CalcRarityWeightsSums();
    // back() must not be called on an empty vector; an empty table draws against 0 and ends at the
    // White fallback.
    const int total = rarityWeightsArray.empty() ? 0 : rarityWeightsArray.back().weightSum;
    const int r = engine::Random::Range(0, total);
    for (const ItemRarityEntry& entry : rarityWeightsArray) {
        if (entry.weightSum >= r) return entry.itemType;
    }
    engine::Log::Error("should have rolled somethig");
    return ItemRarity::White;
}

// Starts from baseWeight each time, so repeated rolls don't compound the bonus. A bonus of 50
// gives a factor of 1.5: a base weight of 5 becomes 7, while White keeps its own and so loses
// share.
void ItemWeightManager::CalcWeightsWithRarityBonus(int bonus) {
    const float factor = (static_cast<float>(bonus) + 100.0f) / 100.0f;
    for (ItemRarityEntry& entry : rarityWeightsArray) {
        entry.weight = entry.itemType == ItemRarity::White
                           ? entry.baseWeight
                           : static_cast<int>(static_cast<float>(entry.baseWeight) * factor);
    }
}

// Each row's sum includes its own weight. A later row of weight 0 repeats the sum before it, so
// the search stops ahead of it.
void ItemWeightManager::CalcRarityWeightsSums() {
    int sum = 0;
    for (ItemRarityEntry& entry : rarityWeightsArray) {
        sum += entry.weight;
        entry.weightSum = sum;
    }
}

int ItemWeightManager::GetEnergyTierAmount(int level) const {
    engine::Random::Range(0, 100);  // drawn and discarded, so the sequence of draws stays as authored
    // Integer division makes steps of ten levels: levels 0 to 9 give 50, 10 to 19 give 100, and 25
    // gives 150.
    return (level / 10 + 1) * 50;
}

int ItemWeightManager::GetGoldTierAmount(int level) const {
    // Gold uses up a draw as well; dropping it would shift the results of later rolls.
    engine::Random::Range(0, 100);
    return (level / 10 + 1) * 5000;
}

int ItemWeightManager::GetReversalpointsAmount(int /*level*/) const {
    return 3;
}

// One draw is held against cumulative limits. With chances of 60 and 30, a draw of 59 gives 1, 60
// to 89 give 2, and 90 or more gives 5.
int ItemWeightManager::GetRewardTierAmount() const {
    const int r = engine::Random::Range(0, 100);
    if (r < SmallTierChance) return 1;
    if (r < SmallTierChance + DecentTierChance) return 2;
    return 5;
}
