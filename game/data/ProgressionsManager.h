#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <engine/assets/Json.h>

#include "foundation/Singleton.h"

enum class ExperienceKind { Player = 0, Ship = 1 };

// The experience curve of ship levels (the player level follows it too) and the health factors of ship
// level and evolution stage. The curve is built once when the component starts, from growth rates by
// level band.
class ProgressionsManager : public Singleton<ProgressionsManager> {
public:
    // Where the authored curve parameters live under the data root.
    static constexpr std::string_view AuthoredValuesPath = "Balance/Progressions";

    int MaxShipLevel = 0;                      // the length of the tables
    std::vector<std::int64_t> ShipXPLevels;    // total experience needed to reach each level
    std::vector<std::int64_t> PlayerXPLevels;  // created with the same length, never filled
    std::int64_t lvl1ShipRequirement = 0;
    float ShipIncreaseUntil5 = 0;
    float ShipIncreaseUntil10 = 0;
    float ShipIncreaseUntil20 = 0;
    float ShipIncreaseUntil30 = 0;
    float ShipIncreaseUntil40 = 0;
    float ShipIncreaseUntil50 = 0;
    float ShipIncreaseUntil60 = 0;
    float ShipIncreaseUntil70 = 0;
    float ShipIncreaseUntil80 = 0;
    float ShipIncreaseUntil90 = 0;
    float PlayerShipHPIncreaseFactor = 0;
    float StarRatingShipHPIncreaseFactor = 0;

    // Reads the authored parameters; a bad or missing file is logged and changes nothing, and so are a
    // MaxShipLevel above AuthoredNumbers::kMaxLevels and a rate that is not a finite number.
    bool LoadAuthoredValues(std::string_view path = AuthoredValuesPath);
    void Start() override { BuildTables(); }
    void BuildTables();

    std::int64_t GetShipXPRequiredForLevel(int level) const;
    std::int64_t GetPlayerXPRequiredForLevel(int level) const;
    std::int64_t GetNextLevelXP(int level, ExperienceKind kind) const;
    float GetPlayerShipHealthFactorAtLevel(int level) const;
    float GetShipHealthFactorAtStarRating(int stars) const;
    int GetAdjustedEnemyCount(int count) const;

private:
    float GrowthRateOfBand(int k) const;
    static const char* GrowthFieldOfBand(int k);
};
