#include "items/DamageCalculationManager.h"

#include <cmath>
#include <limits>

#include <engine/core/Random.h>

using Corvane::DamageType;

namespace {

// The share of damage a resistance lets through. A resistance above 100 would turn a hit into healing;
// it blocks the hit completely instead.
float ResistanceFactor(int resistance) {
    const float factor = (100.0f - static_cast<float>(resistance)) / 100.0f;
    return factor < 0.0f ? 0.0f : factor;
}

// Halves go to the even neighbour. Converting a double outside the int range is undefined behaviour,
// so the value is clamped first (and a value that is not a number counts as no damage).
int RoundToInt(double d) {
    if (std::isnan(d)) return 0;
    const double rounded = std::nearbyint(d);
    constexpr double kMin = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
    if (rounded <= kMin) return std::numeric_limits<int>::min();
    if (rounded >= kMax) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

}  // namespace

DamageCalculationManager::Result DamageCalculationManager::CalcDamage(const Corvane::WeaponStageData& stage,
                                                                      Corvane::EnemyDamageData& defender) {
    return CalcDamageWithRoll(stage, defender, engine::Random::Range(0, 100));
}

DamageCalculationManager::Result DamageCalculationManager::CalcDamageWithRoll(
    const Corvane::WeaponStageData& stage, Corvane::EnemyDamageData& defender, int r) {
    float d = stage.Damage;
    defender.isCritForPopup = false;

    const bool isCrit = stage.critChance > static_cast<float>(r);
    if (isCrit) {
        const float factor = stage.critMulti / 100.0f + 1.0f;
        d = d * factor;
    }
    defender.isCritForPopup = isCrit;

    switch (stage.damageType) {
        case DamageType::Plasma:
            d = d * ResistanceFactor(defender.plasmaResistance);
            break;
        case DamageType::Lightning:
            d = d * ResistanceFactor(defender.lightningResistance);
            break;
        case DamageType::Explosive:
            d = d * ResistanceFactor(defender.explosiveResistance);
            break;
        default:
            break;
    }

    return {static_cast<float>(RoundToInt(static_cast<double>(d))), isCrit};
}
