#pragma once

#include "flow/GalaxyLevelBackgroundStats.h"

// Interim: a galaxy level's generated statistics, with only what the enemy scaling reads so far. The
// generated record replaces this class in place.
class GalaxyLevelStats {
public:
    int enemyLevel = 0;
    // Seeds a random wave's set-up together with the level manager's wave index.
    int CreationSeed = 0;
    // The unique object and the random-object layer kind of the level.
    GalaxyLevelBackgroundStats backgroundStats;
};
