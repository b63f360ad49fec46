#include "data/MissionProgressData.h"

#include <engine/core/Log.h>

#include "flow/MissionManager.h"
#include "foundation/RequiredManager.h"

const MissionStatsSO* MissionProgressData::GetMissionStats() const {
    if (missionType == 0) return nullptr;
    const MissionManager* missions = RequireManager<MissionManager>("MissionManager", "MissionProgressData");
    if (!missions) return nullptr;
    // The type comes from a save game: a value outside the table is answered, never used as an index.
    if (missionType < 0 || missionType >= static_cast<int>(missions->missionsSOArray.size()) ||
        !missions->missionsSOArray[static_cast<std::size_t>(missionType)]) {
        engine::Log::Errorf("no mission stats for mission type {}", missionType);
        return nullptr;
    }
    return &*missions->missionsSOArray[static_cast<std::size_t>(missionType)];
}
