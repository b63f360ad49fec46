#pragma once

#include <optional>

#include "flow/GalaxyLevelStats.h"

// Interim: a galaxy map level's record, with only what the level run and the enemy scaling read so far.
// The persisted record replaces this class in place.
class GalaxyLevelData {
public:
    int levelID = 0;
    // The level's generated statistics; none until the galaxy is generated.
    std::optional<GalaxyLevelStats> levelStats;
    // True after the level was completed by a raid; never saved.
    bool IsRaid = false;
};
