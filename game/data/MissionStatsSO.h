#pragma once

#include <string>

#include <engine/assets/Json.h>

#include "data/CollectableType.h"

// The authored description of one mission: its title and description phrases, where it stands in a
// series and a group, what it grants and what it measures. Every mission's behaviour comes from this
// record; no mission is described in code.
class MissionStatsSO {
public:
    std::string MissionName;  // phrase name; "$d" becomes the stage's roman numeral when missionStage is set
    std::string MissionDesc;  // phrase name; "$d" becomes amountRequired when missionStage is set
    int missionStage = 0;     // the step in a series; 0 for a mission without steps
    int missionGroup = 0;     // 1 daily, 2 goal
    CollectableType rewardType = CollectableType::None;
    int rewardCount = 0;
    // The collectable whose gained amount is measured; None measures requireCollectionEvent instead.
    CollectableType requiredCollectableItem = CollectableType::None;
    int requireCollectionEvent = 0;  // collection-event kind; 0 none
    int amountRequired = 0;
    int missionPreRequirement = 0;  // the mission that must have been collected first; 0 none
};

ENGINE_SERIALIZE(MissionStatsSO, MissionName, MissionDesc, missionStage, missionGroup, rewardType,
                 rewardCount, requiredCollectableItem, requireCollectionEvent, amountRequired,
                 missionPreRequirement)
