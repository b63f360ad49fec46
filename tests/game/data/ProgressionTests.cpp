/*
 * Checks the balance curves: experience per level, enemy damage and health factors, gold and cost
 * multipliers. The managers hold authored numbers in fields, and BuildTables, called directly or
 * when the component starts, turns them into tables indexed by level. Changing a field therefore
 * has no effect on a table until it is built again. Later tests load the real balance files, then
 * altered copies, and finally feed the builders numbers no curve can use.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include <engine/assets/DataPaths.h>
#include <engine/assets/Json.h>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>

#include "data/AuthoredNumbers.h"
#include "data/BalanceValueManager.h"
#include "data/DataManager.h"
#include "data/EnemyProgression.h"
#include "data/ProgressionsManager.h"
#include "data/ShipManager.h"
#include "flow/LevelManager.h"

using engine::GameObject;
using engine::LogType;
using engine::Runtime;

namespace {

class ProgressionTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }

    // Creates a manager with the same growth rate in each band listed below, so a test can change
    // a single band and see its effect alone. The table is not built yet; the caller runs a frame
    // or calls BuildTables.
    static ProgressionsManager* ShipCurve(int maxLevel, std::int64_t first, float rate) {
        auto* p = GameObject::Create("Balance")->AddComponent<ProgressionsManager>();
        p->MaxShipLevel = maxLevel;
        p->lvl1ShipRequirement = first;
        for (float* g : {&p->ShipIncreaseUntil5, &p->ShipIncreaseUntil10, &p->ShipIncreaseUntil20,
                         &p->ShipIncreaseUntil30, &p->ShipIncreaseUntil40, &p->ShipIncreaseUntil50,
                         &p->ShipIncreaseUntil60, &p->ShipIncreaseUntil70, &p->ShipIncreaseUntil80,
                         &p->ShipIncreaseUntil90}) {
            *g = rate;
        }
        return p;
    }
};

TEST_F(ProgressionTest, ExperienceTableGrowsTheFirstRequirementAndRoundsHalvesToEven) {
    ProgressionsManager* p = ShipCurve(4, 100, 0.5f);
    Runtime::RunFrames(1);  // the table is built when the component starts
    // Entry 0 is 0, and entry 1 already includes one step: 100 + 50 = 150. Then 150 + 75 = 225,
    // and 225 x 0.5 = 112.5 rounds to the even 112, giving 337.
    EXPECT_EQ(p->ShipXPLevels, (std::vector<std::int64_t>{0, 150, 225, 337}));
    EXPECT_EQ(p->PlayerXPLevels, (std::vector<std::int64_t>{0, 0, 0, 0}));
    // The next level after 1 is entry 2, so both kinds answer 225. The player kind reads the ship
    // table as well, since the player table holds zeros.
    EXPECT_EQ(p->GetNextLevelXP(1, ExperienceKind::Ship), 225);
    EXPECT_EQ(p->GetNextLevelXP(1, ExperienceKind::Player), 225);
    EXPECT_EQ(p->GetPlayerXPRequiredForLevel(3), 337);

    // 0.5 x 5 = 2.5 adds the even 2.
    ProgressionsManager* small = ShipCurve(2, 5, 0.5f);
    small->BuildTables();
    EXPECT_EQ(small->ShipXPLevels[1], 7);
}

TEST_F(ProgressionTest, EachLevelBandUsesItsOwnRate) {
    ProgressionsManager* p = ShipCurve(91, 1000, 0.0f);
    // Each step in this band is about 1000 x 0.001 and rounds to 1. Level 70 gives 1001, and the
    // ten steps up to level 79 give 1010, which the following bands leave unchanged.
    p->ShipIncreaseUntil80 = 0.001f;  // levels 70 to 79 only
    p->BuildTables();
    EXPECT_EQ(p->ShipXPLevels[69], 1000);
    EXPECT_EQ(p->ShipXPLevels[70], 1001);
    EXPECT_EQ(p->ShipXPLevels[79], 1010);
    EXPECT_EQ(p->ShipXPLevels[90], 1010);
}

TEST_F(ProgressionTest, ShortTablesAndOutOfRangeLevels) {
    ProgressionsManager* p = ShipCurve(1, 100, 0.5f);
    p->BuildTables();
    // With a maximum level of 1 the table has just its zero entry, and the first requirement is
    // not used.
    EXPECT_EQ(p->ShipXPLevels, (std::vector<std::int64_t>{0}));
    engine::ScopedLogCapture log(true);
    // The next level would be 6, past the end of a one-entry table: the answer is 0 and an error
    // is logged.
    EXPECT_EQ(p->GetNextLevelXP(5, ExperienceKind::Ship), 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "outside the experience table"));
}

TEST_F(ProgressionTest, HealthFactorsOfLevelAndStars) {
    ProgressionsManager* p = ShipCurve(2, 100, 0.5f);
    p->PlayerShipHPIncreaseFactor = 0.1f;
    p->StarRatingShipHPIncreaseFactor = 0.25f;
    // The level counts in full: 1 + 10 x 0.1 = 2.
    EXPECT_FLOAT_EQ(p->GetPlayerShipHealthFactorAtLevel(10), 2.0f);
    // Stars count from the second one: 3 stars give 1 + 2 x 0.25 = 1.5, while 0 and 1 both give 1,
    // so an unrated ship is not weakened.
    EXPECT_FLOAT_EQ(p->GetShipHealthFactorAtStarRating(0), 1.0f);
    EXPECT_FLOAT_EQ(p->GetShipHealthFactorAtStarRating(1), 1.0f);
    EXPECT_FLOAT_EQ(p->GetShipHealthFactorAtStarRating(3), 1.5f);
}

TEST_F(ProgressionTest, EnemyFactorsCompoundByBand) {
    auto* e = GameObject::Create("Balance")->AddComponent<EnemyProgression>();
    e->MaxLevel = 4;
    // Enemy rates are multipliers, unlike the ship rates, which are the share added: 1.1 here
    // means 10 percent more per level.
    e->DamageIncreaseUntil5 = 1.1f;
    e->ShipHealthIncreaseUntil5 = 2.0f;
    Runtime::RunFrames(1);
    ASSERT_EQ(e->DamageIncreaseFactors.size(), 4u);
    // Entry 0 is a placeholder of 0 and not the start of the product. Level 1 already carries one
    // step, 1.1, followed by 1.21 and 1.331.
    EXPECT_EQ(e->DamageIncreaseFactors[0], 0.0f);
    EXPECT_FLOAT_EQ(e->DamageIncreaseFactors[1], 1.1f);
    EXPECT_FLOAT_EQ(e->DamageIncreaseFactors[2], 1.21f);
    EXPECT_FLOAT_EQ(e->DamageIncreaseFactors[3], 1.331f);
    EXPECT_EQ(e->HealthIncreaseFactors, (std::vector<float>{0, 2, 4, 8}));

    // Band edges: 9 is the last of "until 10", 89 the last of "until 90", 90 the first of "until 100".
    e->MaxLevel = 100;
    // Back to 1 so levels 1 to 4 stay at 1. Levels 5 to 9 then double five times to 32, the bands
    // up to 89 hold that value, and level 90 triples it to 96.
    e->DamageIncreaseUntil5 = 1.0f;
    e->DamageIncreaseUntil10 = 2.0f;
    e->DamageIncreaseUntil90 = 1.0f;
    e->DamageIncreaseUntil100 = 3.0f;
    e->BuildTables();
    EXPECT_EQ(e->GetDamageFactorAtLevel(4), 1.0f);
    EXPECT_EQ(e->GetDamageFactorAtLevel(9), 32.0f);
    EXPECT_EQ(e->GetDamageFactorAtLevel(89), 32.0f);
    EXPECT_EQ(e->GetDamageFactorAtLevel(90), 96.0f);
}

TEST_F(ProgressionTest, CurrentEnemyLevelComesFromTheGalaxyLevelOrTheEndlessStage) {
    GameObject* managers = GameObject::Create("Managers");
    auto* data = managers->AddComponent<DataManager>();
    auto* levels = managers->AddComponent<LevelManager>();
    auto* e = managers->AddComponent<EnemyProgression>();
    e->MaxLevel = 10;
    e->ShipHealthIncreaseUntil5 = 2.0f;
    e->BuildTables();
    data->gameData = std::make_unique<GameData>();
    data->gameData->SetInfiniteLevelIndex(3);
    EXPECT_EQ(EnemyProgression::CurrentEnemyLevel(), 3);
    // Health doubles per level from 1, so endless stage 3 gives 2 x 2 x 2 = 8.
    EXPECT_FLOAT_EQ(e->GetEnemyShipHPFactor(), 8.0f);

    GalaxyLevelData galaxyLevel;
    levels->SetCurrentLevelData(&galaxyLevel);
    levels->CurrentLevelData->levelStats.emplace();
    levels->CurrentLevelData->levelStats->enemyLevel = 2;
    EXPECT_EQ(EnemyProgression::CurrentEnemyLevel(), 2);

    // A current level without stats is reported as an error and the endless stage is used instead,
    // so the answer goes back to 3.
    levels->CurrentLevelData->levelStats.reset();
    engine::ScopedLogCapture log(true);
    EXPECT_EQ(EnemyProgression::CurrentEnemyLevel(), 3);
    EXPECT_TRUE(log.Contains(LogType::Error, "levelstats null"));
}

TEST_F(ProgressionTest, ExperienceAndGoldFactors) {
    GameObject* managers = GameObject::Create("Managers");
    auto* data = managers->AddComponent<DataManager>();
    auto* ships = managers->AddComponent<ShipManager>();
    auto* e = managers->AddComponent<EnemyProgression>();
    e->XPIncreaseFactorPerLevel = 0.1f;
    e->GoldIncreaseFactorPerLevel = 0.5f;
    // Both factors grow linearly and count the whole level: 1 + 10 x 0.1 = 2 for experience, and 1
    // + 2 x 0.5 = 2 for gold.
    EXPECT_FLOAT_EQ(e->GetXPFactorAtLevel(10), 2.0f);
    EXPECT_FLOAT_EQ(e->GetGoldFactorAtLevel(2), 2.0f);  // no active ship: no bonus
    data->gameData = std::make_unique<GameData>();
    ships->playerShipDict[ShipType::Ship0].globalModTotals.increasedGoldCollected = 50;
    // The ship's 50 percent multiplies the level factor, 2 x 1.5 = 3; added to it, the result
    // would be 2.5.
    EXPECT_FLOAT_EQ(e->GetGoldFactorAtLevel(2), 3.0f);
}

TEST_F(ProgressionTest, CostMultipliers) {
    auto* b = GameObject::Create("Balance")->AddComponent<BalanceValueManager>();
    b->RarityCostMultiplyers = {1.0f, 2.0f, 3.5f};
    // The rarity's number is the index into the list, so 2 picks the third entry.
    EXPECT_EQ(b->GetRarityCostMulitplyer(static_cast<ItemRarity>(2)), 3.5f);
    engine::ScopedLogCapture log(true);
    // Rarity 4 lies past the three entries. It falls back to a neutral 1, so a cost is neither
    // lost nor raised, and the error names the rarity.
    EXPECT_EQ(b->GetRarityCostMulitplyer(static_cast<ItemRarity>(4)), 1.0f);
    EXPECT_TRUE(log.Contains(LogType::Error, "rarity 4"));
    // One more for every five full levels, 1 + level / 5 in whole numbers: 4 still gives 1, 5
    // gives 2 and 10 gives 3.
    const std::pair<int, float> levels[] = {{0, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}};
    for (auto [level, factor] : levels)
        EXPECT_EQ(BalanceValueManager::GetItemlevelCostMulitplyer(level), factor);
}

TEST_F(ProgressionTest, AuthoredCurvesLoadAndClimbSteadilyOverTheFirstHundredLevels) {
    GameObject* go = GameObject::Create("Balance");
    auto* p = go->AddComponent<ProgressionsManager>();
    auto* e = go->AddComponent<EnemyProgression>();
    auto* b = go->AddComponent<BalanceValueManager>();
    ASSERT_TRUE(p->LoadAuthoredValues());
    ASSERT_TRUE(e->LoadAuthoredValues());
    ASSERT_TRUE(b->LoadAuthoredValues());
    // The frame starts the components, which builds the tables from the values just loaded;
    // loading has to come first.
    Runtime::RunFrames(1);
    // Level 100 is entry 100, so 101 entries are needed. These are assertions that stop the test,
    // because the loop below indexes without a check.
    ASSERT_GE(p->ShipXPLevels.size(), 101u);
    ASSERT_GE(e->DamageIncreaseFactors.size(), 101u);
    // Starts at 2 because entry 0 is 0: for level 1 the upper bound of twice the previous total
    // would be 0.
    for (int level = 2; level <= 100; ++level) {
        // Every level costs more than nothing, and no single level more than doubles the total.
        EXPECT_GT(p->ShipXPLevels[level], p->ShipXPLevels[level - 1]) << level;
        EXPECT_LE(p->ShipXPLevels[level], 2 * p->ShipXPLevels[level - 1]) << level;
        EXPECT_GT(e->DamageIncreaseFactors[level], e->DamageIncreaseFactors[level - 1]) << level;
        EXPECT_GT(e->HealthIncreaseFactors[level], e->HealthIncreaseFactors[level - 1]) << level;
    }
    // Reachable, and far from the limits of the counters that hold it.
    EXPECT_GT(p->ShipXPLevels[100], 100'000);
    EXPECT_LT(p->ShipXPLevels[100], 100'000'000);
    EXPECT_LT(e->HealthIncreaseFactors[100], 1000.0f);
    EXPECT_EQ(b->RarityCostMultiplyers.size(), 6u);
}

TEST_F(ProgressionTest, AMissingAuthoredFileIsLoggedAndChangesNothing) {
    auto* p = GameObject::Create("Balance")->AddComponent<ProgressionsManager>();
    // A value set by hand, so a failed load that reset or overwrote the field would be noticed.
    p->MaxShipLevel = 7;
    engine::ScopedLogCapture log(true);
    EXPECT_FALSE(p->LoadAuthoredValues("Balance/NoSuchCurve"));
    EXPECT_EQ(p->MaxShipLevel, 7);
    EXPECT_GE(log.Count(LogType::Error), 1);
}

TEST_F(ProgressionTest, AuthoredNumbersTheCurvesCannotUseAreRefusedWithTheirField) {
    struct Case {
        const char* file;  // under Balance/
        const char* field;
        const char* value;
        const char* error;
    };
    const Case cases[] = {
        {"Progressions", "MaxShipLevel", "2147483647", "MaxShipLevel 2147483647 is above the limit of 10000"},
        // A null is refused by the file's schema already; the error names the field.
        {"Progressions", "ShipIncreaseUntil20", "null", "ShipIncreaseUntil20"},
        {"Progressions", "StarRatingShipHPIncreaseFactor", "null", "StarRatingShipHPIncreaseFactor"},
        {"EnemyProgression", "MaxLevel", "2147483647", "MaxLevel 2147483647 is above the limit of 10000"},
        {"EnemyProgression", "DamageIncreaseUntil50", "null", "DamageIncreaseUntil50"},
    };
    // The real data root is read before it is replaced, because each case still needs the original
    // file to make its altered copy.
    const std::filesystem::path gameData = engine::DataPaths::DataRoot();
    // The process id keeps test processes that run at the same time out of each other's directory.
    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) / ("progressions-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Balance");
    engine::DataPaths::SetDataRoot(root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // The game's own file with one number changed.
        nlohmann::ordered_json document;
        ASSERT_TRUE(
            engine::Json::ParseFile(gameData / "Balance" / (std::string(c.file) + ".json"), document));
        ASSERT_TRUE(document.contains(c.field));
        // The text is parsed as JSON, so "null" becomes a real null and the large number stays a
        // number instead of a string.
        document[c.field] = nlohmann::ordered_json::parse(c.value);
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before it is loaded.
        std::ofstream(root / "Balance" / (std::string(c.file) + ".json")) << document.dump(4);

        Runtime::Reset();
        GameObject* go = GameObject::Create("Balance");
        auto* p = go->AddComponent<ProgressionsManager>();
        auto* e = go->AddComponent<EnemyProgression>();
        // Both maxima get 7 as a marker. A refused file must leave the component as it was, even
        // where the bad number is in a different field from the maximum.
        p->MaxShipLevel = 7;
        e->MaxLevel = 7;
        engine::ScopedLogCapture log(true);
        const bool loaded = std::string(c.file) == "Progressions"
                                ? p->LoadAuthoredValues("Balance/Progressions")
                                : e->LoadAuthoredValues("Balance/EnemyProgression");
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(log.Contains(LogType::Error, c.error));
        EXPECT_EQ(p->MaxShipLevel, 7);
        EXPECT_EQ(e->MaxLevel, 7);
        // A null must not reach the field as a value that is not a number.
        EXPECT_TRUE(std::isfinite(p->ShipIncreaseUntil20));
        std::filesystem::remove(root / "Balance" / (std::string(c.file) + ".json"));
    }
    // Leaves the temporary root before deleting it, so later tests do not look for their data in a
    // removed directory.
    engine::DataPaths::SetDataRoot({});
    std::filesystem::remove_all(root);
}

TEST_F(ProgressionTest, TablesBuiltFromUnusableNumbersStayDefinedAndBounded) {
    ProgressionsManager* p = ShipCurve(25, 1000, 0.0f);
    // Any sum with this rate is not a number either. Levels 10 to 19 must keep the total of 1000,
    // and level 20 carries on from there with 1000 + 1 = 1001.
    p->ShipIncreaseUntil20 = std::numeric_limits<float>::quiet_NaN();  // levels 10 to 19
    p->ShipIncreaseUntil30 = 0.001f;
    engine::ScopedLogCapture log(true);
    p->BuildTables();
    EXPECT_EQ(p->ShipXPLevels[9], 1000);
    EXPECT_EQ(p->ShipXPLevels[19], 1000) << "a level without a finite step adds nothing";
    EXPECT_EQ(p->ShipXPLevels[20], 1001);
    EXPECT_TRUE(
        log.Contains(LogType::Error, "ShipIncreaseUntil20 gives no finite experience step at level 10"));
    EXPECT_EQ(log.Count(LogType::Error), 1) << "one error per band, not per level";

    // Infinity is refused like a value that is not a number, so the band again adds nothing.
    p->ShipIncreaseUntil20 = -std::numeric_limits<float>::infinity();
    p->BuildTables();
    EXPECT_EQ(p->ShipXPLevels[19], 1000);

    // A requirement that falls below the smallest total stays there.
    ProgressionsManager* falling = ShipCurve(5, std::numeric_limits<std::int64_t>::min() / 2, 3.0f);
    falling->BuildTables();
    EXPECT_EQ(falling->ShipXPLevels[4], std::numeric_limits<std::int64_t>::min());

    // Unlike loading, which refuses a file with such a maximum, building caps the table at
    // kMaxLevels and logs it. With 10 percent growth from 100 the totals would also outgrow 64
    // bits after roughly 410 levels, long before the table ends.
    ProgressionsManager* huge = ShipCurve(std::numeric_limits<int>::max(), 100, 0.1f);
    auto* enemy = GameObject::Create("Enemies")->AddComponent<EnemyProgression>();
    enemy->MaxLevel = std::numeric_limits<int>::max();
    huge->BuildTables();
    enemy->BuildTables();
    EXPECT_EQ(huge->ShipXPLevels.size(), static_cast<size_t>(AuthoredNumbers::kMaxLevels));
    EXPECT_EQ(enemy->DamageIncreaseFactors.size(), static_cast<size_t>(AuthoredNumbers::kMaxLevels));
    EXPECT_TRUE(log.Contains(LogType::Error, "MaxShipLevel 2147483647 is above the limit"));
    EXPECT_TRUE(log.Contains(LogType::Error, "MaxLevel 2147483647 is above the limit"));
}

}  // namespace
