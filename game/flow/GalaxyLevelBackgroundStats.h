#pragma once

#include <optional>

#include "corvane/background/AdvanceObject.h"

// Interim: what a galaxy level's background statistics tell the background: which unique object the
// level shows (0 none, 1 planet, 2 nebula, 3 station), which random-object layer kind it starts, and the
// unique object itself (none for the background manager's default of that type). The galaxy generator's
// record replaces this class in place.
class GalaxyLevelBackgroundStats {
public:
    int uniqueBackgroundType = 0;
    Corvane::RandomObjectType randomObjectType = Corvane::RandomObjectType::None;
    std::optional<Corvane::AdvanceObject> uniqueBackgroundObject;
};
