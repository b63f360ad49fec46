#pragma once

#include <string>

#include <engine/assets/Json.h>

#include "items/SkillModType.h"

// The authored texts (phrase names) that the locked-skill popup shows for a skill not yet unlocked.
class LockedSkillData {
public:
    SkillModType SkillType = SkillModType::None;
    std::string title;
    std::string description;
};

ENGINE_SERIALIZE(LockedSkillData, SkillType, title, description)
