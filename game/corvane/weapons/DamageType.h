#pragma once

namespace Corvane {

// Damage types of a hit. Only plasma, lightning and explosive have a resistance (and a shield block
// chance); 0, 1 and 3 are plain damage without one.
enum class DamageType {
    Plain = 0,
    Plain1 = 1,
    Collision = 2,
    Plain3 = 3,
    Plasma = 4,
    Lightning = 5,
    Explosive = 6,
    Degeneration = 7
};

inline bool IsKnownDamageType(DamageType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value <= 7;
}

}  // namespace Corvane
