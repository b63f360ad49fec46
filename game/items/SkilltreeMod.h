#pragma once

#include <engine/assets/Json.h>

#include "items/SkillModType.h"

// One bonus of a skill node: a skill mod type and its value. The nodes' authored bonuses are never
// changed; the skill tree dictionaries hold their own copies.
class SkilltreeMod {
public:
    SkilltreeMod() = default;
    SkilltreeMod(SkillModType modType, int modValue) : modType(modType), modValue(modValue) {}

    SkillModType modType = SkillModType::None;
    int modValue = 0;

    bool operator==(const SkilltreeMod&) const = default;
};

ENGINE_SERIALIZE(SkilltreeMod, modType, modValue)
