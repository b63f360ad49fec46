#pragma once

#include <cstdint>

#include <engine/assets/Json.h>

class MissionStatsSO;

// The saved progress of one mission; mission type 0 is none, missions count from 1.
class MissionProgressData {
public:
    int missionType = 0;
    std::int64_t progressValue = 0;
    bool isCollected = false;
    bool canBeCollected = false;

    // The mission's asset from the mission manager's table; none for type 0, and none (logged) for a type
    // the table does not hold.
    const MissionStatsSO* GetMissionStats() const;

    // The daily reset.
    void ResetProgress() {
        progressValue = 0;
        isCollected = false;
        canBeCollected = false;
    }
};

ENGINE_SERIALIZE(MissionProgressData, missionType, progressValue, isCollected, canBeCollected)
