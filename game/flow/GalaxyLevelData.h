#pragma once

#include <array>
#include <optional>

#include <engine/assets/Json.h>

#include "flow/GalaxyLevelStats.h"
#include "flow/LevelCompletionStatus.h"
#include "foundation/TypedDictionary.h"

// Interim: a galaxy map level's saved record, with what the level run, the enemy scaling and the galaxy
// bookkeeping read and write. The map's neighbour links come with the galaxy map, so the status setter only
// stores the status for now. The persisted record of the galaxy map replaces this class in place.
class GalaxyLevelData {
public:
    int levelID = 0;
    // The level's generated statistics; none until the galaxy is generated. Not saved: they are attached
    // again after loading.
    std::optional<GalaxyLevelStats> levelStats;
    // Written directly only where no neighbour may change (a new galaxy's first statuses); everything else
    // goes through SetCompletionStatus.
    LevelCompletionStatus completionStatus = LevelCompletionStatus::Hidden;
    // Which of the level's three loot slots the player has uncovered.
    std::array<bool, 3> lootRevealed{};
    // True after the level was completed by a raid; never saved.
    bool IsRaid = false;

    LevelCompletionStatus CompletionStatus() const { return completionStatus; }
    void SetCompletionStatus(LevelCompletionStatus status) { completionStatus = status; }
};

ENGINE_SERIALIZE(GalaxyLevelData, levelID, completionStatus, lootRevealed)

// Level id to level record: the levels of one galaxy, in the order they were made.
using LevelDataDict = TypedDictionary<int, GalaxyLevelData>;
