#include <algorithm>
#include <cmath>

#include <engine/core/Log.h>

#include "corvane/agents/Enemy.h"
#include "data/EnemyProgression.h"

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
    const float maxHealth =
        std::trunc(enemy->Health * Factor(HealthIncreaseFactors, e, "the enemy health table"));
    enemy->SetMaxHealth(maxHealth);
    enemy->SetCurrentHealth(maxHealth);
    enemy->collisionDamage *=
        Factor(DamageIncreaseFactors, e, "the enemy damage table") * enemy->GetIndividualDamageFactor(e);
    enemy->XPGiven = static_cast<int>((XPIncreaseFactorPerLevel * static_cast<float>(e) + 1.0f) *
                                      static_cast<float>(enemy->XPGiven));
}
