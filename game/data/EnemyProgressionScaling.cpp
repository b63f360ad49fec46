/*
 * Applies the level curves, and then the galaxy level's modifiers, to a single spawned enemy. The
 * level scaling comes first, so percentage modifiers act on values already raised for the level.
 * Several values are changed in place, so calling it twice on the same enemy would scale them
 * twice.
 */
#include <algorithm>
#include <cmath>

#include <engine/core/Log.h>

#include "corvane/agents/Enemy.h"
#include "corvane/movement/Mover.h"
#include "data/EnemyProgression.h"
#include "flow/GameManager.h"
#include "flow/GameStates.h"
#include "flow/LevelManager.h"

namespace {

// Levels beyond a table are a caller's fault; the nearest entry stands in, with one message.
float Factor(const std::vector<float>& table, int level, const char* name) {
    if (table.empty()) {
        engine::Log::Errorf("{} is empty", name);
        return 0.0f;
    }
    const int last = static_cast<int>(table.size()) - 1;
    if (level < 0 || level > last) {
        engine::Log::Errorf("enemy level {} is outside {} (0 to {})", level, name, last);
        level = std::clamp(level, 0, last);
    }
    return table[static_cast<size_t>(level)];
}

}  // namespace

void EnemyProgression::AdjustEnemyValuesToLevel(engine::GameObject& enemyObject) const {
    Corvane::Enemy* enemy = enemyObject.GetComponent<Corvane::Enemy>();
    if (!enemy) return;
    const int e = CurrentEnemyLevel();
    // Fractions are dropped: 105 health at a factor of 1.5 is 157.5 and becomes 157. Current
    // health is set as well, so the enemy starts full.
    const float maxHealth =
        std::trunc(enemy->Health * Factor(HealthIncreaseFactors, e, "the enemy health table"));
    enemy->SetMaxHealth(maxHealth);
    enemy->SetCurrentHealth(maxHealth);
    enemy->collisionDamage *=
        Factor(DamageIncreaseFactors, e, "the enemy damage table") * enemy->GetIndividualDamageFactor(e);
    // The cast rounds down to whole points: 15 experience at a factor of 1.5 gives 22.
    enemy->XPGiven = static_cast<int>((XPIncreaseFactorPerLevel * static_cast<float>(e) + 1.0f) *
                                      static_cast<float>(enemy->XPGiven));

    // The galaxy level's modifiers, only while it is played.
    if (!GameManager::CurrentStateIs<GalaxyLevelState>()) return;
    const LevelStatsCalculationManager::CombinedLevelMods* mods = CurrentLevelMods();
    if (!mods) return;
    // A total of -1 means the modifier is absent, here and in the tests below. The percentage adds
    // to the scaled health: 157 with 50 percent gives 235.5, without truncation this time.
    if (mods->enemyHealthPercent != -1) {
        const float health = enemy->MaxHealth();
        enemy->SetMaxHealth(health + health * static_cast<float>(mods->enemyHealthPercent) / 100.0f);
        enemy->SetCurrentHealth(enemy->MaxHealth());
    }
    if (mods->enemyShieldPercent != -1)
        enemy->ShieldMultiplicator = static_cast<float>(mods->enemyShieldPercent) / 100.0f + 1.0f;
    if (mods->enemyExplosiveResistance != -1)
        enemy->damageData.explosiveResistance += mods->enemyExplosiveResistance;
    if (mods->enemyPlasmaResistance != -1) enemy->damageData.plasmaResistance += mods->enemyPlasmaResistance;
    if (mods->enemyLightningResistance != -1)
        enemy->damageData.lightningResistance += mods->enemyLightningResistance;
    // An enemy without a mover keeps its other changes. A total of 20 turns speed 10 into 12.
    if (mods->enemySpeedPercent != -1) {
        if (auto* mover = enemyObject.GetComponent<Corvane::Mover>()) {
            mover->SetSpeed(mover->speed() * static_cast<float>(mods->enemySpeedPercent + 100) / 100.0f);
        }
    }
}

// The result points into the current level's statistics and is not the caller's to keep or free.
const LevelStatsCalculationManager::CombinedLevelMods* EnemyProgression::CurrentLevelMods() {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels || !levels->CurrentLevelData || !levels->CurrentLevelData->levelStats) return nullptr;
    const auto& mods = levels->CurrentLevelData->levelStats->combinedMods;
    return mods ? &*mods : nullptr;
}
