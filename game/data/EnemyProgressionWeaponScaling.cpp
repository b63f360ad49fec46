/*
 * Scales a weapon stage in place for the enemy that carries it: damage is multiplied by the level
 * table's factor and the enemy's own factor, the crit values are replaced by the enemy's, and the
 * level modifiers' percentages come last. Running it twice on the same stage would scale damage
 * twice.
 */
#include <algorithm>

#include <engine/core/Log.h>

#include "corvane/agents/Enemy.h"
#include "corvane/weapons/WeaponStageData.h"
#include "data/EnemyProgression.h"

void EnemyProgression::AdjustWeaponStageData(Corvane::WeaponStageData& stage,
                                             engine::GameObject& enemyObject) const {
    const Corvane::Enemy* enemy = enemyObject.GetComponent<Corvane::Enemy>();
    if (!enemy) return;
    const int e = CurrentEnemyLevel();
    float factor = 0.0f;
    if (DamageIncreaseFactors.empty()) {
        engine::Log::Error("the enemy damage table is empty");
    } else {
        const int last = static_cast<int>(DamageIncreaseFactors.size()) - 1;
        // An outside level is reported but still used after clamping: with 10 entries, level 12
        // takes entry 9 and level -3 takes entry 0.
        if (e < 0 || e > last)
            engine::Log::Errorf("enemy level {} is outside the enemy damage table (0 to {})", e, last);
        factor = DamageIncreaseFactors[static_cast<size_t>(std::clamp(e, 0, last))];
    }
    stage.Damage = stage.Damage * factor * enemy->GetIndividualDamageFactor(e);
    stage.critChance = enemy->damageData.critChance;
    stage.critMulti = enemy->damageData.critMulti;

    // The galaxy level's modifiers; each percentage is taken of the level-scaled damage, and they add up.
    const LevelStatsCalculationManager::CombinedLevelMods* mods = CurrentLevelMods();
    if (!mods) return;
    // Fixed before the additions so that percentages do not compound: 200 damage with 10 and 20
    // percent gives 200 + 20 + 40 = 260, not 264.
    const float d = stage.Damage;
    const auto addPercent = [&stage, d](int percent) {
        if (percent != -1) stage.Damage += d * static_cast<float>(percent) / 100.0f;
    };
    addPercent(mods->enemyDamagePercent);
    if (stage.damageType == Corvane::DamageType::Explosive) addPercent(mods->enemyExplosiveDamagePercent);
    if (stage.damageType == Corvane::DamageType::Plasma) addPercent(mods->enemyPlasmaDamagePercent);
    if (stage.damageType == Corvane::DamageType::Lightning) addPercent(mods->enemyLightningDamagePercent);
    if (mods->enemyFireRatePercent != -1)
        stage.Rate = stage.Rate + stage.Rate * static_cast<float>(mods->enemyFireRatePercent) / 100.0f;
}
