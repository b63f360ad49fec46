/*
 * Holds the experience curve and the health factors. LoadAuthoredValues validates an asset and
 * copies it into the members, BuildTables compounds the growth rates into ShipXPLevels, and the
 * experience getters read that table. Loading does not rebuild the table, so BuildTables has to
 * run after the values change. The health factors are computed directly from the members and need
 * no table.
 */
#include "data/ProgressionsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <engine/assets/Resources.h>
#include <engine/assets/Schema.h>
#include <engine/core/Log.h>

#include "data/AuthoredNumbers.h"
#include "data/DataManager.h"

namespace {

// Receives the parsed asset separately from the manager, so a rejected asset leaves the manager's
// values untouched. A field added here must also be added to the serialize list, the schema ranges
// and the copy in LoadAuthoredValues.
struct ProgressionValues {
    int MaxShipLevel = 0;
    std::int64_t lvl1ShipRequirement = 0;
    float ShipIncreaseUntil5 = 0, ShipIncreaseUntil10 = 0, ShipIncreaseUntil20 = 0, ShipIncreaseUntil30 = 0,
          ShipIncreaseUntil40 = 0, ShipIncreaseUntil50 = 0, ShipIncreaseUntil60 = 0, ShipIncreaseUntil70 = 0,
          ShipIncreaseUntil80 = 0, ShipIncreaseUntil90 = 0;
    float PlayerShipHPIncreaseFactor = 0;
    float StarRatingShipHPIncreaseFactor = 0;
};
ENGINE_SERIALIZE(ProgressionValues, MaxShipLevel, lvl1ShipRequirement, ShipIncreaseUntil5,
                 ShipIncreaseUntil10, ShipIncreaseUntil20, ShipIncreaseUntil30, ShipIncreaseUntil40,
                 ShipIncreaseUntil50, ShipIncreaseUntil60, ShipIncreaseUntil70, ShipIncreaseUntil80,
                 ShipIncreaseUntil90, PlayerShipHPIncreaseFactor, StarRatingShipHPIncreaseFactor)
// Every number of the experience curve is authored; a negative step would make a level cheaper than the last.
ENGINE_SCHEMA(ProgressionValues, .everyFieldMandatory = true,
              .ranges = {{"MaxShipLevel", 0},
                         {"lvl1ShipRequirement", 1},
                         {"ShipIncreaseUntil5", 0},
                         {"ShipIncreaseUntil10", 0},
                         {"ShipIncreaseUntil20", 0},
                         {"ShipIncreaseUntil30", 0},
                         {"ShipIncreaseUntil40", 0},
                         {"ShipIncreaseUntil50", 0},
                         {"ShipIncreaseUntil60", 0},
                         {"ShipIncreaseUntil70", 0},
                         {"ShipIncreaseUntil80", 0},
                         {"ShipIncreaseUntil90", 0},
                         {"PlayerShipHPIncreaseFactor", 0},
                         {"StarRatingShipHPIncreaseFactor", 0}})

// Table lookups outside the table would read past its end; they answer the nearest entry instead.
std::int64_t Lookup(const std::vector<std::int64_t>& table, int level) {
    // Has to come before the clamp: with an empty table last would be -1, and std::clamp is
    // undefined when its upper bound is below its lower one.
    if (table.empty()) {
        engine::Log::Error("experience table is empty");
        return 0;
    }
    const int last = static_cast<int>(table.size()) - 1;
    // In a table of 50 entries, level 50 is logged and answered with entry 49, and level -1 with
    // entry 0.
    if (level < 0 || level > last) {
        engine::Log::Errorf("level {} is outside the experience table (0 to {})", level, last);
        level = std::clamp(level, 0, last);
    }
    return table[static_cast<size_t>(level)];
}

}  // namespace

bool ProgressionsManager::LoadAuthoredValues(std::string_view path) {
    const std::optional<ProgressionValues> values = engine::Resources::Load<ProgressionValues>(path);
    if (!values) return false;
    if (values->MaxShipLevel < 0) {
        engine::Log::Errorf("{}: MaxShipLevel must not be negative", path);
        return false;
    }
    if (values->MaxShipLevel > AuthoredNumbers::kMaxLevels) {
        engine::Log::Errorf("{}: MaxShipLevel {} is above the limit of {}", path, values->MaxShipLevel,
                            AuthoredNumbers::kMaxLevels);
        return false;
    }
    // A null result means that no field was found to be infinite or NaN.
    if (const char* field = AuthoredNumbers::FirstNonFiniteField(*values)) {
        engine::Log::Errorf("{}: {} must be a finite number", path, field);
        return false;
    }
    // Nothing below can fail, so the members are replaced together or not at all.
    MaxShipLevel = values->MaxShipLevel;
    lvl1ShipRequirement = values->lvl1ShipRequirement;
    ShipIncreaseUntil5 = values->ShipIncreaseUntil5;
    ShipIncreaseUntil10 = values->ShipIncreaseUntil10;
    ShipIncreaseUntil20 = values->ShipIncreaseUntil20;
    ShipIncreaseUntil30 = values->ShipIncreaseUntil30;
    ShipIncreaseUntil40 = values->ShipIncreaseUntil40;
    ShipIncreaseUntil50 = values->ShipIncreaseUntil50;
    ShipIncreaseUntil60 = values->ShipIncreaseUntil60;
    ShipIncreaseUntil70 = values->ShipIncreaseUntil70;
    ShipIncreaseUntil80 = values->ShipIncreaseUntil80;
    ShipIncreaseUntil90 = values->ShipIncreaseUntil90;
    PlayerShipHPIncreaseFactor = values->PlayerShipHPIncreaseFactor;
    StarRatingShipHPIncreaseFactor = values->StarRatingShipHPIncreaseFactor;
    return true;
}

// The upper bound of a band is exclusive: k = 4 uses the first rate, 5 to 9 the second and 10 the
// third. From 80 upwards the last rate applies, including beyond 90.
float ProgressionsManager::GrowthRateOfBand(int k) const {
    if (k < 5) return ShipIncreaseUntil5;
    if (k < 10) return ShipIncreaseUntil10;
    if (k < 20) return ShipIncreaseUntil20;
    if (k < 30) return ShipIncreaseUntil30;
    if (k < 40) return ShipIncreaseUntil40;
    if (k < 50) return ShipIncreaseUntil50;
    if (k < 60) return ShipIncreaseUntil60;
    if (k < 70) return ShipIncreaseUntil70;
    if (k < 80) return ShipIncreaseUntil80;
    return ShipIncreaseUntil90;
}

// Has to follow the same bands as GrowthRateOfBand, or the log blames the wrong field. For k = 7
// the index is 7 / 10 + 1 = 1, for 25 it is 3, and for 95 the result 10 is capped at 9.
const char* ProgressionsManager::GrowthFieldOfBand(int k) {
    static constexpr const char* kNames[] = {
        "ShipIncreaseUntil5",  "ShipIncreaseUntil10", "ShipIncreaseUntil20", "ShipIncreaseUntil30",
        "ShipIncreaseUntil40", "ShipIncreaseUntil50", "ShipIncreaseUntil60", "ShipIncreaseUntil70",
        "ShipIncreaseUntil80", "ShipIncreaseUntil90"};
    if (k < 5) return kNames[0];
    return kNames[std::min(k / 10 + 1, 9)];
}

void ProgressionsManager::BuildTables() {
    int levels = MaxShipLevel;
    // Repeats the loader's limit for a MaxShipLevel that was not set through LoadAuthoredValues,
    // which bounds the allocation below.
    if (levels > AuthoredNumbers::kMaxLevels) {
        engine::Log::Errorf(
            "ProgressionsManager: MaxShipLevel {} is above the limit of {}; the tables stop there", levels,
            AuthoredNumbers::kMaxLevels);
        levels = AuthoredNumbers::kMaxLevels;
    }
    const size_t length = levels > 0 ? static_cast<size_t>(levels) : 0;
    // Assigning discards the totals of an earlier build. Entry 0 stays 0 because the loop starts
    // at 1.
    ShipXPLevels.assign(length, 0);
    PlayerXPLevels.assign(length, 0);
    if (levels < 2) return;
    constexpr std::int64_t kMaxTotal = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMinTotal = std::numeric_limits<std::int64_t>::min();
    // The running total, to which each level adds its rate times the total so far. Starting from
    // 100 with a rate of 0.5, entry 1 is 150, entry 2 is 225, and entry 3 is 337 because the step
    // of 112.5 rounds to 112.
    std::int64_t r = lvl1ShipRequirement;
    const char* reported = nullptr;
    for (int k = 1; k < levels; ++k) {
        // The growth is taken in single precision and rounded with halves to even.
        const float growth = GrowthRateOfBand(k) * static_cast<float>(r);
        double step = std::nearbyint(static_cast<double>(growth));
        if (!std::isfinite(step)) {
            // A number without an integer: that level adds nothing rather than an undefined amount.
            const char* field = GrowthFieldOfBand(k);
            // Comparing pointers is enough, as the names come from one static array. A bad rate is
            // therefore logged once for its band, not once per level.
            if (field != reported) {
                engine::Log::Errorf("ProgressionsManager: {} gives no finite experience step at level {}",
                                    field, k);
                reported = field;
            }
            step = 0;
        }
        // A curve that outgrows 64 bits stays at the largest (or smallest) total instead of wrapping.
        const double next = static_cast<double>(r) + step;
        std::int64_t total = 0;
        // As a double the 64-bit maximum rounds up to 2^63, so a sum that reaches it cannot fit.
        // Testing this first also keeps such a large positive step away from the integer cast
        // below, which would be undefined.
        if (next >= static_cast<double>(kMaxTotal)) {
            r = kMaxTotal;
        } else if (step <= static_cast<double>(kMinTotal) ||
                   __builtin_add_overflow(r, static_cast<std::int64_t>(step), &total)) {
            r = step > 0 ? kMaxTotal : kMinTotal;
        } else {
            r = total;
        }
        ShipXPLevels[static_cast<size_t>(k)] = r;
    }
}

std::int64_t ProgressionsManager::GetShipXPRequiredForLevel(int level) const {
    return Lookup(ShipXPLevels, level);
}

std::int64_t ProgressionsManager::GetPlayerXPRequiredForLevel(int level) const {
    // The player level follows the ship curve.
    return Lookup(ShipXPLevels, level);
}

// Reads the entry after the current level: level 4 gets entry 5. At the last level the lookup logs
// an error and repeats the last entry. The final return covers a kind that is neither of the two
// enumerators.
std::int64_t ProgressionsManager::GetNextLevelXP(int level, ExperienceKind kind) const {
    switch (kind) {
        case ExperienceKind::Ship:
            return GetShipXPRequiredForLevel(level + 1);
        case ExperienceKind::Player:
            return GetPlayerXPRequiredForLevel(level + 1);
    }
    return 0;
}

// Linear, not compounded: a factor of 0.05 at level 10 gives 1.5, and level 0 gives 1.
float ProgressionsManager::GetPlayerShipHealthFactorAtLevel(int level) const {
    return PlayerShipHPIncreaseFactor * static_cast<float>(level) + 1.0f;
}

// The first star adds nothing: with a factor of 0.2, one star gives 1.0 and three give 1.4. The
// clamp keeps 0 stars at 1.0 instead of falling below it.
float ProgressionsManager::GetShipHealthFactorAtStarRating(int stars) const {
    return StarRatingShipHPIncreaseFactor * static_cast<float>(std::max(stars - 1, 0)) + 1.0f;
}

// Adds one enemy for every five steps of the endless index, so index 12 adds 2. Without loaded
// game data the count is returned unchanged.
int ProgressionsManager::GetAdjustedEnemyCount(int count) const {
    DataManager* data = DataManager::Instance();
    if (!data || !data->gameData) return count;
    return count + data->gameData->InfiniteLevelIndex() / 5;
}
