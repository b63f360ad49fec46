#pragma once

#include <string>
#include <vector>

#include <engine/assets/Json.h>

#include "items/ItemModType.h"
#include "items/ModGroupType.h"

// One authored mod kind of a pool: its id, group, name word, level requirement, roll bounds (upper bounds
// exclusive) and weight. stat1 and stat2 are the rolled values that an item's copy of it carries.
class ItemMod {
public:
    ItemModType modType = ItemModType::None;
    ModGroupType modGroup = ModGroupType::None;
    std::string modName;
    int levelRequirement = 1;
    int stat1Min = 0;
    int stat1Max = 0;
    int stat2Min = 0;
    int stat2Max = 0;
    int modWeight = 100;
    int stat1 = 0;
    int stat2 = 0;
};

ENGINE_SERIALIZE(ItemMod, modType, modGroup, modName, levelRequirement, stat1Min, stat1Max, stat2Min,
                 stat2Max, modWeight, stat1, stat2)

// An authored group of mods that share one effect, with the phrase that describes the group.
class ModGroup {
public:
    std::vector<ItemMod> itemMods;
    ModGroupType modGroup = ModGroupType::None;
    std::string modDescription;  // phrase name
};

ENGINE_SERIALIZE(ModGroup, itemMods, modGroup, modDescription)
