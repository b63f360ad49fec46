#pragma once

#include "foundation/Singleton.h"

class GalaxyLevelData;

// Interim: the galaxy manager as far as the level run and the reward state call it: reporting a galaxy
// level's end and deciding its reward. The galaxy records, statuses, popups and shops do not exist yet, so
// those steps are logged; the events and the state changes are made. The galaxy manager replaces this class
// in place.
class GalaxyManager : public Singleton<GalaxyManager> {
public:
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
