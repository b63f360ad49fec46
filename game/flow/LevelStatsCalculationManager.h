#pragma once

#include <array>
#include <vector>

#include "flow/LevelModType.h"
#include "foundation/Singleton.h"

class GalaxyLevelData;

// Folds a galaxy level's list of active modifiers into one record with one sum per modifier kind, which
// the enemy scaling and the level's player buff read while the level is played.
class LevelStatsCalculationManager : public Singleton<LevelStatsCalculationManager> {
public:
    // The summed modifiers of a level; -1 means that the level has no modifier of that kind and its
    // reader skips it. A sum of 0 is stored as 0.
    struct CombinedLevelMods {
        int enemyDamagePercent = -1;
        int enemyExplosiveDamagePercent = -1;
        int enemyPlasmaDamagePercent = -1;
        int enemyLightningDamagePercent = -1;
        int enemyHealthPercent = -1;
        int enemyShieldPercent = -1;
        int enemyFireRatePercent = -1;
        int enemyExplosiveResistance = -1;
        int enemyPlasmaResistance = -1;
        int enemyLightningResistance = -1;
        int playerBuffValue = -1;
        int enemySpeedPercent = -1;

        bool operator==(const CombinedLevelMods&) const = default;
    };

    static constexpr int ModTypeCount = 12;

    // A new record for the level, summed from its active modifiers in list order.
    CombinedLevelMods CalcBonisForLevel(const GalaxyLevelData& level);
    // Fills the scratch lists from the level's active modifiers; kinds outside 0 to 11 are skipped.
    void AddModifiersToLists(const GalaxyLevelData& level);

private:
    // One scratch list per modifier kind, reused for every calculation.
    std::array<std::vector<int>, ModTypeCount> lists_;
};
