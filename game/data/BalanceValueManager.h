#pragma once

#include <string_view>
#include <vector>

#include <engine/core/Object.h>

#include "data/EnemyProgression.h"
#include "foundation/Singleton.h"

// Declared by the item model.
enum class ItemRarity : int;

// The game's balance numbers: start amounts, the crit multiplier of new weapons, item cost multipliers and
// the idle income constants. The enemy curves hang off it.
class BalanceValueManager : public Singleton<BalanceValueManager> {
public:
    static constexpr std::string_view AuthoredValuesPath = "Balance/BalanceValues";

    engine::Ref<EnemyProgression> enemyProgression;
    int startGoldAmount = 0;
    int startEnergyAmount = 0;
    static constexpr int START_GOLD_IDLE_INCOME = 5;
    static constexpr int START_ENERGY_IDLE_INCOME = 1;
    static constexpr int START_XP_IDLE_INCOME = 10;
    static constexpr float GOLD_INCOME_PER_LEVEL = 0.2f;
    static constexpr float ENERGY_INCOME_PER_LEVEL = 0.05f;
    static constexpr float XP_INCOME_PER_LEVEL = 0.4f;
    int energyBonusLevelUp = 0;
    int startIdleIncome = 0;
    float baseCritDamageMulti = 0;
    std::vector<float> RarityCostMultiplyers;  // one per item rarity

    // Reads the authored values; a bad or missing file is logged and changes nothing.
    bool LoadAuthoredValues(std::string_view path = AuthoredValuesPath);

    // A rarity without an entry costs as if it had multiplier 1 (and is logged).
    float GetRarityCostMulitplyer(ItemRarity r) const;
    // One step every five item levels.
    static float GetItemlevelCostMulitplyer(int itemLevel) {
        const int steps = itemLevel / 5;
        return static_cast<float>(steps + 1);
    }

    // The enemy curves of the scene's balance object; none, logged once naming the reader, when the scene
    // has no balance manager or the manager no curves.
    static EnemyProgression* RequireEnemyProgression(std::string_view reader);
};
