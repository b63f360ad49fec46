#pragma once

#include "data/MissionProgressData.h"
#include "foundation/Singleton.h"
#include "foundation/TypedDictionary.h"

// Mission type to the mission's saved progress.
using MissionDataDict = TypedDictionary<int, MissionProgressData>;

// Interim: the mission manager as far as the save game needs it: it holds the missions' saved progress.
// No mission assets exist yet, so a new game starts with no missions and the check for new missions has
// nothing to add. The mission manager replaces this class in place.
class MissionManager : public Singleton<MissionManager> {
public:
    MissionDataDict missionProgressDataDict;

    void InitMissionData() { missionProgressDataDict.Clear(); }
    void CheckForNewMissions() {}
};
