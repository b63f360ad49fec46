#pragma once

#include <optional>

#include <engine/assets/Json.h>

#include "flow/GalaxyLevelStats.h"
#include "foundation/TypedDictionary.h"

// Interim: a galaxy map level's record, with only what the level run and the enemy scaling read so far.
// Only the level id is saved yet. The persisted record replaces this class in place.
class GalaxyLevelData {
public:
    int levelID = 0;
    // The level's generated statistics; none until the galaxy is generated. Not saved: they are attached
    // again after loading.
    std::optional<GalaxyLevelStats> levelStats;
    // True after the level was completed by a raid; never saved.
    bool IsRaid = false;
};

ENGINE_SERIALIZE(GalaxyLevelData, levelID)

// Level id to level record: the levels of one galaxy, in the order they were made.
using LevelDataDict = TypedDictionary<int, GalaxyLevelData>;
