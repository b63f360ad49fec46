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
        if (e < 0 || e > last)
            engine::Log::Errorf("enemy level {} is outside the enemy damage table (0 to {})", e, last);
        factor = DamageIncreaseFactors[static_cast<size_t>(std::clamp(e, 0, last))];
    }
    stage.Damage = stage.Damage * factor * enemy->GetIndividualDamageFactor(e);
    stage.critChance = enemy->damageData.critChance;
    stage.critMulti = enemy->damageData.critMulti;
}
