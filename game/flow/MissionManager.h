#pragma once

#include <optional>
#include <vector>

#include "data/MissionProgressData.h"
#include "data/MissionStatsSO.h"
#include "foundation/Singleton.h"
#include "foundation/TypedDictionary.h"

// Mission type to the mission's saved progress.
using MissionDataDict = TypedDictionary<int, MissionProgressData>;

// Interim: the mission manager as far as the save game needs it: it holds the missions' saved progress
// and the table of mission assets. No mission assets are authored yet, so a new game starts with no
// missions and the check for new missions has nothing to add. The mission manager replaces this class in
// place.
class MissionManager : public Singleton<MissionManager> {
public:
    MissionDataDict missionProgressDataDict;
    // The mission assets indexed by mission type; entry 0 (none) and missions not authored hold nothing.
    std::vector<std::optional<MissionStatsSO>> missionsSOArray;

    void InitMissionData() { missionProgressDataDict.Clear(); }
    void CheckForNewMissions() {}
};
