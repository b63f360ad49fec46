/*
 * Maps a reward slot to its icon name: rewardType selects both the manager to ask and the one type
 * field to pass to it. A missing manager gives an empty name, just as an unlisted reward type
 * does.
 */
#include "data/LevelRewardStats.h"

#include <string_view>

#include "data/CollectableManager.h"
#include "data/WeaponManager.h"
#include "foundation/RequiredManager.h"
#include "ship/DroneManager.h"
#include "ship/ShieldManager.h"

namespace {
constexpr std::string_view kReader = "LevelRewardStats";
}  // namespace

std::string LevelRewardStats::GetRewardIcon() const {
    // With rewardType 9 and droneType 3, the drone manager is asked for drone 3 and the other type
    // fields are ignored.
    switch (rewardType) {
        case 1:
        case 2:
            if (const WeaponManager* weapons = RequireManager<WeaponManager>("WeaponManager", kReader))
                return weapons->GetIconSpriteWithBaseWeaponType(weaponType);
            return {};
        case 3:
        case 9:
            if (const DroneManager* drones = RequireManager<DroneManager>("DroneManager", kReader))
                return drones->GetIconSpriteWithBaseDroneType(droneType);
            return {};
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
            // The five reward types share one lookup, because collectableType alone decides the
            // icon here.
            if (const CollectableManager* collectables =
                    RequireManager<CollectableManager>("CollectableManager", kReader)) {
                const CollectableItemStatsSO* stats =
                    collectables->GetStats(static_cast<CollectableType>(collectableType));
                // A collectable without stats gives an empty name instead of a null dereference.
                return stats ? stats->iconSprite : std::string();
            }
            return {};
        case 10:
            if (const ShieldManager* shields = RequireManager<ShieldManager>("ShieldManager", kReader))
                return shields->GetIconSpriteWithBaseShieldType(shieldType);
            return {};
        default:
            return {};
    }
}
