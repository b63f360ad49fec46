#pragma once

#include <vector>

#include <engine/assets/Json.h>
#include <engine/assets/Schema.h>

#include "data/GalaxyType.h"
#include "data/LevelRewardStats.h"
#include "flow/GalaxyLevelStats.h"

// One authored map level: what its statistics start from. The tutorial's levels are written this way, and
// so is the small fixed map that stands in for a generated galaxy.
class GalaxyLevelTemplate {
public:
    int levelType = 0;
    int enemyLevel = 1;
    int CompletionGoal = 0;
    std::vector<LevelRewardStats> rewardTypes;

    // The statistics of a level made from this template, under the given id.
    GalaxyLevelStats ToStats(int levelID) const;
};

ENGINE_SERIALIZE(GalaxyLevelTemplate, levelType, enemyLevel, CompletionGoal, rewardTypes)
ENGINE_SCHEMA(GalaxyLevelTemplate, .mandatory = {"levelType", "enemyLevel"},
              .ranges = {{"levelType", 0, 11}, {"enemyLevel", 1}, {"CompletionGoal", 0, 5}})

// Interim: a galaxy's generation record as far as the stand-in generator reads it: the galaxy it belongs to
// and the fixed list of levels it makes. The galaxy generator's record replaces this class in place.
class GalaxyGenerationData {
public:
    GalaxyType galaxyType = GalaxyType::None;
    std::vector<GalaxyLevelTemplate> levels;
};

ENGINE_SERIALIZE(GalaxyGenerationData, galaxyType, levels)
// The record belongs to one of the four galaxies.
engine::JsonResult CheckGenerationGalaxyType(const GalaxyGenerationData& data);
ENGINE_SCHEMA(GalaxyGenerationData, .mandatory = {"galaxyType"}, .checks = {CheckGenerationGalaxyType})

// The authored part of the galaxy manager: the tutorial's levels and one generation record per galaxy.
class GalaxyManagerData {
public:
    std::vector<GalaxyLevelTemplate> tutorialLevelStats;
    std::vector<GalaxyGenerationData> galaxyGenerationData;
};

ENGINE_SERIALIZE(GalaxyManagerData, tutorialLevelStats, galaxyGenerationData)
ENGINE_SCHEMA(GalaxyManagerData, .everyFieldMandatory = true)
