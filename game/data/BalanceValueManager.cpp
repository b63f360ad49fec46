/*
 * Loads the authored balance numbers into the manager and answers lookups on them. Loading fills a
 * file-local struct first and copies it over only once the whole file has been accepted, so a
 * failed load leaves the earlier numbers in place. Cost lookups then index the loaded list by
 * rarity, and a static accessor hands the enemy curves to code that does not hold the manager.
 */
#include "data/BalanceValueManager.h"

#include <engine/assets/Json.h>
#include <engine/assets/Resources.h>
#include <engine/assets/Schema.h>
#include <engine/core/Log.h>

#include "foundation/RequiredManager.h"

namespace {
// Mirrors the file, not the manager: enemyProgression and the idle income constants are absent
// because they do not come from it. A new authored number needs a field here, an entry in both
// macros and a copy in LoadAuthoredValues.
struct BalanceValues {
    int startGoldAmount = 0;
    int startEnergyAmount = 0;
    int energyBonusLevelUp = 0;
    int startIdleIncome = 0;
    float baseCritDamageMulti = 0;
    std::vector<float> RarityCostMultiplyers;
};
ENGINE_SERIALIZE(BalanceValues, startGoldAmount, startEnergyAmount, energyBonusLevelUp, startIdleIncome,
                 baseCritDamageMulti, RarityCostMultiplyers)
ENGINE_SCHEMA(BalanceValues, .everyFieldMandatory = true,
              .ranges = {{"startGoldAmount", 0},
                         {"startEnergyAmount", 0},
                         {"energyBonusLevelUp", 0},
                         {"startIdleIncome", 0},
                         {"baseCritDamageMulti", 0},
                         {"RarityCostMultiplyers", 0}})
}  // namespace

bool BalanceValueManager::LoadAuthoredValues(std::string_view path) {
    const std::optional<BalanceValues> v = engine::Resources::Load<BalanceValues>(path);
    if (!v) return false;
    startGoldAmount = v->startGoldAmount;
    startEnergyAmount = v->startEnergyAmount;
    energyBonusLevelUp = v->energyBonusLevelUp;
    startIdleIncome = v->startIdleIncome;
    baseCritDamageMulti = v->baseCritDamageMulti;
    RarityCostMultiplyers = v->RarityCostMultiplyers;
    return true;
}

float BalanceValueManager::GetRarityCostMulitplyer(ItemRarity r) const {
    const int index = static_cast<int>(r);
    // While the list is still empty, every rarity takes this branch.
    if (index < 0 || index >= static_cast<int>(RarityCostMultiplyers.size())) {
        engine::Log::Errorf("no cost multiplier for item rarity {}", index);
        return 1.0f;
    }
    return RarityCostMultiplyers[static_cast<size_t>(index)];
}

EnemyProgression* BalanceValueManager::RequireEnemyProgression(std::string_view reader) {
    BalanceValueManager* balance = RequireManager<BalanceValueManager>("BalanceValueManager", reader);
    if (!balance) return nullptr;
    // Reporting does not end the call: the null reference is returned below, so callers must test
    // the result.
    if (!balance->enemyProgression)
        ReportMissingManager("EnemyProgression of the BalanceValueManager", reader);
    return balance->enemyProgression.get();
}
