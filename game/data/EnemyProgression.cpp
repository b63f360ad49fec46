/*
 * Turns a few authored growth factors into per-level enemy health and damage tables, and computes
 * experience and gold factors directly from a level. LoadAuthoredValues checks the file and copies
 * it into the component, BuildTables compounds the factors into the tables, and the getters then
 * only read. Loading alone does not refresh the tables, so it has to come before Start, or
 * BuildTables has to be called again. Health is looked up at the current enemy level, while the
 * other getters take the level from the caller.
 */
#include "data/EnemyProgression.h"

#include <algorithm>

#include <engine/assets/Json.h>
#include <engine/assets/Resources.h>
#include <engine/assets/Schema.h>
#include <engine/core/Log.h>

#include "data/AuthoredNumbers.h"
#include "data/DataManager.h"
#include "data/ShipManager.h"
#include "flow/LevelManager.h"

namespace {

// A staging copy of the authored fields, so that a file can be refused before the component is
// touched. A new factor has to be added here, in the serialize list, in the schema ranges, in the
// copy in LoadAuthoredValues and, for a band, in BuildTables.
struct EnemyProgressionValues {
    int MaxLevel = 0;
    float XPIncreaseFactorPerLevel = 0, GoldIncreaseFactorPerLevel = 0;
    float DamageIncreaseUntil5 = 1, DamageIncreaseUntil10 = 1, DamageIncreaseUntil20 = 1,
          DamageIncreaseUntil30 = 1, DamageIncreaseUntil40 = 1, DamageIncreaseUntil50 = 1,
          DamageIncreaseUntil60 = 1, DamageIncreaseUntil70 = 1, DamageIncreaseUntil80 = 1,
          DamageIncreaseUntil90 = 1, DamageIncreaseUntil100 = 1;
    float ShipHealthIncreaseUntil5 = 1, ShipHealthIncreaseUntil10 = 1, ShipHealthIncreaseUntil20 = 1,
          ShipHealthIncreaseUntil30 = 1, ShipHealthIncreaseUntil40 = 1, ShipHealthIncreaseUntil50 = 1,
          ShipHealthIncreaseUntil60 = 1, ShipHealthIncreaseUntil70 = 1, ShipHealthIncreaseUntil80 = 1,
          ShipHealthIncreaseUntil90 = 1, ShipHealthIncreaseUntil100 = 1;
};
ENGINE_SERIALIZE(EnemyProgressionValues, MaxLevel, XPIncreaseFactorPerLevel, GoldIncreaseFactorPerLevel,
                 DamageIncreaseUntil5, DamageIncreaseUntil10, DamageIncreaseUntil20, DamageIncreaseUntil30,
                 DamageIncreaseUntil40, DamageIncreaseUntil50, DamageIncreaseUntil60, DamageIncreaseUntil70,
                 DamageIncreaseUntil80, DamageIncreaseUntil90, DamageIncreaseUntil100,
                 ShipHealthIncreaseUntil5, ShipHealthIncreaseUntil10, ShipHealthIncreaseUntil20,
                 ShipHealthIncreaseUntil30, ShipHealthIncreaseUntil40, ShipHealthIncreaseUntil50,
                 ShipHealthIncreaseUntil60, ShipHealthIncreaseUntil70, ShipHealthIncreaseUntil80,
                 ShipHealthIncreaseUntil90, ShipHealthIncreaseUntil100)
// Every number of the curve is authored; a factor below zero would turn damage and health negative.
ENGINE_SCHEMA(EnemyProgressionValues, .everyFieldMandatory = true,
              .ranges = {{"MaxLevel", 0},
                         {"XPIncreaseFactorPerLevel", 0},
                         {"GoldIncreaseFactorPerLevel", 0},
                         {"DamageIncreaseUntil5", 0},
                         {"DamageIncreaseUntil10", 0},
                         {"DamageIncreaseUntil20", 0},
                         {"DamageIncreaseUntil30", 0},
                         {"DamageIncreaseUntil40", 0},
                         {"DamageIncreaseUntil50", 0},
                         {"DamageIncreaseUntil60", 0},
                         {"DamageIncreaseUntil70", 0},
                         {"DamageIncreaseUntil80", 0},
                         {"DamageIncreaseUntil90", 0},
                         {"DamageIncreaseUntil100", 0},
                         {"ShipHealthIncreaseUntil5", 0},
                         {"ShipHealthIncreaseUntil10", 0},
                         {"ShipHealthIncreaseUntil20", 0},
                         {"ShipHealthIncreaseUntil30", 0},
                         {"ShipHealthIncreaseUntil40", 0},
                         {"ShipHealthIncreaseUntil50", 0},
                         {"ShipHealthIncreaseUntil60", 0},
                         {"ShipHealthIncreaseUntil70", 0},
                         {"ShipHealthIncreaseUntil80", 0},
                         {"ShipHealthIncreaseUntil90", 0},
                         {"ShipHealthIncreaseUntil100", 0}})

// Band k of eleven: below 5, 10, 20, ... 90, then 90 and above.
int BandOf(int k) {
    if (k < 5) return 0;
    if (k < 10) return 1;
    if (k >= 90) return 10;
    // Levels 10 to 89 fall into bands of ten: 10 to 19 give 2, and 89 gives 8 + 1 = 9.
    return k / 10 + 1;
}

// Multiplies the factors up level by level, so each entry builds on the one before and a change to
// an early band shifts all later levels. With 1.1 for band 0 and 1.2 for band 1, entry 1 is 1.1,
// entry 4 is 1.1 to the fourth, about 1.464, and entry 5 is that times 1.2, about 1.757. A length
// of zero or less gives an empty table.
std::vector<float> Compound(int length, const float (&bands)[11]) {
    std::vector<float> table(length > 0 ? static_cast<size_t>(length) : 0, 0.0f);
    float x = 1.0f;
    for (int k = 1; k < length; ++k) {
        x = x * bands[BandOf(k)];
        table[static_cast<size_t>(k)] = x;
    }
    return table;
}

// A level outside the table would read past its end; it answers the nearest entry instead.
float Lookup(const std::vector<float>& table, int level, const char* name) {
    // Tested first, because an empty table would make the last index -1 and leave no entry to fall
    // back on.
    if (table.empty()) {
        engine::Log::Errorf("{} is empty", name);
        return 0.0f;
    }
    // The highest level with its own entry is one below the table's length: a table of 100 entries
    // serves levels 0 to 99, and level 100 is logged and answered with entry 99. Level 0 counts as
    // inside and reads the 0 stored there.
    const int last = static_cast<int>(table.size()) - 1;
    if (level < 0 || level > last) {
        engine::Log::Errorf("enemy level {} is outside {} (0 to {})", level, name, last);
        level = std::clamp(level, 0, last);
    }
    return table[static_cast<size_t>(level)];
}

}  // namespace

// All checks come before the first assignment, so a refused file leaves the earlier values whole
// instead of half replaced.
bool EnemyProgression::LoadAuthoredValues(std::string_view path) {
    const std::optional<EnemyProgressionValues> v = engine::Resources::Load<EnemyProgressionValues>(path);
    if (!v) return false;
    if (v->MaxLevel < 0) {
        engine::Log::Errorf("{}: MaxLevel must not be negative", path);
        return false;
    }
    // MaxLevel becomes the size of two tables, so this limit also bounds the memory a file can ask
    // for.
    if (v->MaxLevel > AuthoredNumbers::kMaxLevels) {
        engine::Log::Errorf("{}: MaxLevel {} is above the limit of {}", path, v->MaxLevel,
                            AuthoredNumbers::kMaxLevels);
        return false;
    }
    // One infinite or not-a-number factor would spread through the compounding into every later
    // entry.
    if (const char* field = AuthoredNumbers::FirstNonFiniteField(*v)) {
        engine::Log::Errorf("{}: {} must be a finite number", path, field);
        return false;
    }
    MaxLevel = v->MaxLevel;
    XPIncreaseFactorPerLevel = v->XPIncreaseFactorPerLevel;
    GoldIncreaseFactorPerLevel = v->GoldIncreaseFactorPerLevel;
    DamageIncreaseUntil5 = v->DamageIncreaseUntil5;
    DamageIncreaseUntil10 = v->DamageIncreaseUntil10;
    DamageIncreaseUntil20 = v->DamageIncreaseUntil20;
    DamageIncreaseUntil30 = v->DamageIncreaseUntil30;
    DamageIncreaseUntil40 = v->DamageIncreaseUntil40;
    DamageIncreaseUntil50 = v->DamageIncreaseUntil50;
    DamageIncreaseUntil60 = v->DamageIncreaseUntil60;
    DamageIncreaseUntil70 = v->DamageIncreaseUntil70;
    DamageIncreaseUntil80 = v->DamageIncreaseUntil80;
    DamageIncreaseUntil90 = v->DamageIncreaseUntil90;
    DamageIncreaseUntil100 = v->DamageIncreaseUntil100;
    ShipHealthIncreaseUntil5 = v->ShipHealthIncreaseUntil5;
    ShipHealthIncreaseUntil10 = v->ShipHealthIncreaseUntil10;
    ShipHealthIncreaseUntil20 = v->ShipHealthIncreaseUntil20;
    ShipHealthIncreaseUntil30 = v->ShipHealthIncreaseUntil30;
    ShipHealthIncreaseUntil40 = v->ShipHealthIncreaseUntil40;
    ShipHealthIncreaseUntil50 = v->ShipHealthIncreaseUntil50;
    ShipHealthIncreaseUntil60 = v->ShipHealthIncreaseUntil60;
    ShipHealthIncreaseUntil70 = v->ShipHealthIncreaseUntil70;
    ShipHealthIncreaseUntil80 = v->ShipHealthIncreaseUntil80;
    ShipHealthIncreaseUntil90 = v->ShipHealthIncreaseUntil90;
    ShipHealthIncreaseUntil100 = v->ShipHealthIncreaseUntil100;
    return true;
}

void EnemyProgression::BuildTables() {
    // The order has to match the band numbers from BandOf: position 0 is for levels below 5,
    // position 10 for 90 and above. Swapped entries would still compile and quietly bend the
    // curve.
    const float damage[11] = {DamageIncreaseUntil5,  DamageIncreaseUntil10, DamageIncreaseUntil20,
                              DamageIncreaseUntil30, DamageIncreaseUntil40, DamageIncreaseUntil50,
                              DamageIncreaseUntil60, DamageIncreaseUntil70, DamageIncreaseUntil80,
                              DamageIncreaseUntil90, DamageIncreaseUntil100};
    const float health[11] = {ShipHealthIncreaseUntil5,  ShipHealthIncreaseUntil10, ShipHealthIncreaseUntil20,
                              ShipHealthIncreaseUntil30, ShipHealthIncreaseUntil40, ShipHealthIncreaseUntil50,
                              ShipHealthIncreaseUntil60, ShipHealthIncreaseUntil70, ShipHealthIncreaseUntil80,
                              ShipHealthIncreaseUntil90, ShipHealthIncreaseUntil100};
    // MaxLevel is a public field and can be set without passing the load checks, so the limit is
    // applied again here. Only the local copy is cut; the field keeps its value.
    int levels = MaxLevel;
    if (levels > AuthoredNumbers::kMaxLevels) {
        engine::Log::Errorf("EnemyProgression: MaxLevel {} is above the limit of {}; the tables stop there",
                            levels, AuthoredNumbers::kMaxLevels);
        levels = AuthoredNumbers::kMaxLevels;
    }
    // Both tables are replaced as a whole, so building again does not compound onto old results.
    DamageIncreaseFactors = Compound(levels, damage);
    HealthIncreaseFactors = Compound(levels, health);
}

int EnemyProgression::CurrentEnemyLevel() {
    LevelManager* levels = LevelManager::Instance();
    // A current level with statistics decides, whatever the game state is. Level data without
    // statistics is logged and falls through to the endless index.
    if (levels && levels->CurrentLevelData) {
        if (levels->CurrentLevelData->levelStats) return levels->CurrentLevelData->levelStats->enemyLevel;
        // Without statistics the endless stage index stands in.
        engine::Log::Error("levelstats null");
    }
    DataManager* data = DataManager::Instance();
    // Without a data manager or game data the level is 0.
    return data && data->gameData ? data->gameData->InfiniteLevelIndex() : 0;
}

float EnemyProgression::GetEnemyShipHPFactor() const {
    return Lookup(HealthIncreaseFactors, CurrentEnemyLevel(), "the enemy health table");
}

float EnemyProgression::GetDamageFactorAtLevel(int level) const {
    return Lookup(DamageIncreaseFactors, level, "the enemy damage table");
}

float EnemyProgression::GetXPFactorAtLevel(int level) const {
    // Grows linearly and needs no table, so it has no upper level limit: with 0.1 per level, level
    // 5 gives 1.5 and level 0 gives 1.
    return XPIncreaseFactorPerLevel * static_cast<float>(level) + 1.0f;
}

float EnemyProgression::GetGoldFactorAtLevel(int level) const {
    // Stays 0 without a ship manager or an active ship, which leaves the level factor unscaled.
    int increasedGold = 0;
    if (ShipManager* ships = ShipManager::Instance()) {
        if (const ShipIngameData* ship = ships->GetCurrenActiveShip()) {
            increasedGold = ship->globalModTotals.increasedGoldCollected;
        }
    }
    // The ship's bonus is a percentage on top of the level factor: with 0.1 per level, level 5 and
    // a bonus of 20, the result is 1.5 * 1.2 = 1.8.
    return (GoldIncreaseFactorPerLevel * static_cast<float>(level) + 1.0f) *
           static_cast<float>(increasedGold + 100) / 100.0f;
}
