#pragma once

#include <string>

#include <engine/assets/Json.h>
#include <engine/assets/Schema.h>

// One reward slot of a galaxy level: the reward type (0 none; 1 and 2 weapons; 3 and 9 drones; 4 to 8
// collectables, 5 a ship piece; 10 shields) and the item type it gives, 9999 (none) until rolled.
class LevelRewardStats {
public:
    static constexpr int kNone = 9999;

    int rewardType = 0;
    int weaponType = kNone;
    int droneType = kNone;
    int shieldType = kNone;
    int collectableType = kNone;

    // The sprite of what the slot rewards: the weapon icon for types 1 and 2, the drone icon for 3 and 9,
    // the collectable icon for 4 to 8, the shield icon for 10; empty for any other type.
    std::string GetRewardIcon() const;
};

ENGINE_SERIALIZE(LevelRewardStats, rewardType, weaponType, droneType, shieldType, collectableType)
ENGINE_SCHEMA(LevelRewardStats, .mandatory = {"rewardType"}, .ranges = {{"rewardType", 0, 11}})
