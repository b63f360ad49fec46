#pragma once

#include <optional>

#include "flow/GalaxyLevelData.h"
#include "foundation/Singleton.h"

// Interim: the level manager as far as the balance code needs it, the galaxy level being played. The
// level flow replaces this class in place.
class LevelManager : public Singleton<LevelManager> {
public:
    // None in the endless mode and between levels.
    std::optional<GalaxyLevelData> CurrentLevelData;
};
