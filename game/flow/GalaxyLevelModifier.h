#pragma once

#include "flow/LevelModType.h"

// Interim: one modifier put on a galaxy level, with only what the level statistics calculation reads. The
// galaxy records replace this class in place.
class GalaxyLevelModifier {
public:
    GalaxyLevelModifier() = default;
    GalaxyLevelModifier(LevelModType type, int value) : levelModType(type), levelModValue(value) {}

    LevelModType levelModType = LevelModType::EnemyDamage;
    int levelModValue = 0;
};
