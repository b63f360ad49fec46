/*
 * Turns authored level templates into level statistics and fills a galaxy with them.
 * InitWithGalaxyGenerationData has to store a record before GenerateGalaxy can work, and the
 * galaxy of that record must already be the active one, because the final pairing of records and
 * statistics goes by the active galaxy. Outside the tutorial, statistics are rebuilt on each run,
 * while level records are made and saved only when the galaxy has none.
 */
#include "flow/GalaxyGenerator.h"

#include <string>

#include <engine/core/Log.h>

#include "data/DataManager.h"
#include "flow/GalaxyManager.h"

// Waves, seed, background and modifiers keep their defaults. The casts rely on the schema's
// ranges: 0 to 11 for levelType are exactly the values of GalaxyLevelType.
GalaxyLevelStats GalaxyLevelTemplate::ToStats(int levelID) const {
    GalaxyLevelStats stats;
    stats.levelID = levelID;
    stats.levelType = static_cast<GalaxyLevelType>(levelType);
    stats.enemyLevel = enemyLevel;
    stats.CompletionGoal = static_cast<LevelCompletionGoal>(CompletionGoal);
    stats.rewardTypes = rewardTypes;
    stats.shopID = levelID;
    return stats;
}

engine::JsonResult CheckGenerationGalaxyType(const GalaxyGenerationData& data) {
    const int type = static_cast<int>(data.galaxyType);
    if (type >= 0 && type <= 3) return engine::JsonResult::Success();
    return std::move(engine::JsonResult::Failure("galaxy type " + std::to_string(type) + " is not a galaxy")
                         .InField("galaxyType"));
}

void GalaxyGenerator::InitWithGalaxyGenerationData(const GalaxyGenerationData* data) {
    // A null record clears the flag but leaves the previous copy in data_, so hasData_ must be
    // tested before data_ is read.
    hasData_ = data != nullptr;
    if (data) data_ = *data;
}

void GalaxyGenerator::GenerateGalaxy() {
    GalaxyManager* galaxies = GalaxyManager::Instance();
    DataManager* data = DataManager::Instance();
    if (!galaxies || !data || !data->gameData) {
        engine::Log::Error("GenerateGalaxy: GalaxyManager or DataManager missing, no galaxy is made");
        return;
    }
    if (!hasData_) {
        engine::Log::Error("GenerateGalaxy: no generation record, no galaxy is made");
        return;
    }
    const GalaxyType type = data_.galaxyType;
    // The tutorial's levels are authored, not generated.
    if (type == GalaxyType::Tutorial) {
        galaxies->AssignGalaxyLevelStatsToLevelData();
        return;
    }
    std::vector<GalaxyLevelStats>* stats = galaxies->GetLevelStatsArrayofGalaxyType(type);
    LevelDataDict* levels = galaxies->GetLevelDataDictofGalaxyType(type);
    if (!stats || !levels) return;
    // Emptied first so that a second run does not append. Ids are list positions: three templates
    // give levels 0, 1 and 2.
    stats->clear();
    for (std::size_t i = 0; i < data_.levels.size(); ++i)
        stats->push_back(data_.levels[i].ToStats(static_cast<int>(i)));

    const bool firstEntry = levels->empty();
    if (firstEntry && galaxies->LoadingGalaxyDataFailed) {
        // The stored galaxy could not be read: new levels would be saved over it.
        engine::Log::Error("GenerateGalaxy: galaxy " + std::to_string(static_cast<int>(type)) +
                           " failed to load, no new levels are made over the stored ones");
        return;
    }
    if (firstEntry) {
        // A new galaxy opens at its starting point with the next level to fly to.
        for (std::size_t i = 0; i < stats->size(); ++i) {
            // With a starting point at 0 and three planets after it, level 0 becomes Completed,
            // level 1 Available, and levels 2 and 3 keep the default Hidden.
            GalaxyLevelData level;
            level.levelID = static_cast<int>(i);
            if ((*stats)[i].levelType == GalaxyLevelType::StartPoint)
                level.completionStatus = LevelCompletionStatus::Completed;
            else if (i == 1)
                level.completionStatus = LevelCompletionStatus::Available;
            levels->Add(level.levelID, std::move(level));
        }
    }
    if (!galaxies->AssignGalaxyLevelStatsToLevelData())
        engine::Log::Warning("GenerateGalaxy: galaxy " + std::to_string(static_cast<int>(type)) +
                             " has more saved levels than generated ones");
    if (firstEntry) data->SaveActiveGalaxyData();
}
