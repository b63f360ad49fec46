#pragma once

#include <vector>

#include "data/GalaxyType.h"
#include "flow/GalaxyLevelData.h"
#include "flow/GalaxyLevelStats.h"
#include "foundation/Singleton.h"

// Interim: the galaxy manager as far as the level run, the reward state and the save game call it:
// reporting a galaxy level's end, deciding its reward, and holding the four level dictionaries that the
// save game and the galaxy documents carry. The galaxy generator, statuses, popups and shops do not exist
// yet, so those steps are logged; the events and the state changes are made. The galaxy manager replaces
// this class in place.
class GalaxyManager : public Singleton<GalaxyManager> {
public:
    // Authored: the tutorial's level statistics, one per tutorial level.
    std::vector<GalaxyLevelStats> tutorialLevelStats;
    LevelDataDict tutorialLevelData;
    LevelDataDict firstGalaxyLevelData;
    LevelDataDict SmallMagellanicCloudLevelData;
    LevelDataDict M106LevelData;
    // A saved level dictionary was discarded because its data version is too old.
    bool GalaxyVersionIncompatible = false;
    // The galaxy document could not be loaded.
    bool LoadingGalaxyDataFailed = false;

    // Sets the data manager's galaxy start-up flag.
    void Start() override;

    // The tutorial's level dictionary made anew from tutorialLevelStats: record i has level id i.
    void InitTutorialDataArray();
    // Pairs the i-th record of the active galaxy's dictionary with the i-th generated statistics (the
    // tutorial's authored ones for the tutorial); false when there are more records than statistics.
    bool AssignGalaxyLevelStatsToLevelData();
    // The level dictionary of a galaxy; none (logged "galaxyType not handled") for any other type.
    LevelDataDict* GetLevelDataDictOfGalaxy(GalaxyType type);
    LevelDataDict* GetLevelDataDictofActiveGalaxy();
    // Makes the type the active galaxy and generates it anew (the generator is not built yet: logged).
    void SwitchToGalaxyType(GalaxyType type);

    // The level manager's current level has ended: a failure (goal missed or player dead) clears the
    // level's summed modifiers and the current level; a win books the collection events and raises
    // GalaxyLevelCompleted with the level's type.
    void GalaxyLevelCompleted(bool goalReached, bool playerDead, bool isRaid);
    // A station level that was not raided returns to the endless mode at once; other levels would open the
    // reward popup.
    void DecideRewardForCompletedLevel(GalaxyLevelData& level);

private:
    void GalaxyLevelFailed(bool playerDead);
};
