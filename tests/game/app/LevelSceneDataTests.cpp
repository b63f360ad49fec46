/*
 * Checks the authored level data from three sides. The real document is compared with the enemy
 * roster in both directions, so that no kind is left out of the waves and no wave names an unknown
 * kind. Hand-written bad documents must be refused with an error that starts with the path of the
 * bad field, and must leave the target object as it was. The last test runs the main scene against
 * an empty data folder. Runtime, data root and services are shared by the whole process and there
 * is no fixture, so the tests that touch them reset them at their end.
 */
#include "app/LevelSceneData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <engine/assets/DataPaths.h>
#include <engine/assets/Json.h>
#include <engine/assets/Resources.h>
#include <engine/assets/Schema.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Runtime.h>
#include <engine/core/Scene.h>
#include <engine/render/Screen.h>
#include <engine/render/Sprite.h>
#include <engine/services/Services.h>

#include "app/MainScene.h"
#include "data/EnemyManager.h"
#include "engine/services/ServiceTestSupport.h"
#include "flow/LevelManager.h"
#include "ship/PlayerManager.h"

using starwake::LevelSceneData;

namespace {

TEST(LevelSceneDataTest, EveryKindOfTheEnemyRosterFliesInAWaveAndEveryWaveFliesARosterKind) {
    const std::optional<LevelSceneData> data = engine::Resources::Load<LevelSceneData>("Level/MainScene");
    ASSERT_TRUE(data.has_value());
    // Guards the index 1 on the next line.
    ASSERT_GE(data->StartLevelsInfinite.size(), 2u);
    EXPECT_FALSE(data->StartLevelsInfinite[1].empty());
    engine::Runtime::Reset();
    auto* enemies = engine::GameObject::Create("Enemies")->AddComponent<EnemyManager>();
    ASSERT_TRUE(enemies->LoadAuthoredValues());

    std::set<std::string> flown;
    // Follows each entry by name to its wave and records the enemy of that wave. A name that
    // matches no wave adds nothing, so the kind it was meant to bring is later reported as never
    // flying.
    auto note = [&](const std::vector<starwake::WaveEntryData>& entries) {
        for (const auto& entry : entries) {
            for (const auto& wave : data->waves)
                if (wave.name == entry.wave) flown.insert(wave.enemy);
        }
    };
    // Waves count only when a start stage or the pool refers to them; being defined in the
    // document is not enough.
    for (const auto& stage : data->StartLevelsInfinite) note(stage);
    note(data->InfiniteWavePool);
    // The opposite direction covers all defined waves, including any that no entry refers to.
    for (const auto& wave : data->waves)
        EXPECT_NE(enemies->FindEnemyTypeByAsset(wave.enemy), Corvane::EnemyType::None) << wave.name;
    int kinds = 0;
    for (int type = 1; type < EnemyManager::EnemyTypeCount; ++type) {
        const std::string name =
            enemies->GetAssetRefOfEnemyType(static_cast<Corvane::EnemyType>(type)).RuntimeKey();
        // A type without an asset has nothing to load and is not counted as a kind.
        if (name.empty()) continue;
        ++kinds;
        EXPECT_TRUE(flown.count(name)) << name << " never flies";
        const std::optional<starwake::EnemyKindData> kind =
            engine::Resources::Load<starwake::EnemyKindData>("Prefabs/Enemies/" + name);
        ASSERT_TRUE(kind.has_value()) << name;
        EXPECT_GT(kind->health, 0.0f) << name;
        EXPECT_GT(kind->speed, 0.0f) << name;
    }
    // Without this the loop could pass by skipping everything, since empty keys bypass each check
    // inside it.
    EXPECT_GE(kinds, 6);
    engine::Runtime::Reset();
}

TEST(LevelSceneDataTest, ABadEnemyKindIsRefusedNamingTheField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The misspelt helth is reported as the missing health, because the mandatory key is what the
    // reader looks for.
    const Case cases[] = {
        {R"({"speed":1,"helth":5})", "health: mandatory field is missing"},
        {R"({"speed":-1,"health":5})", "speed: -1 is out of range"},
        {R"({"speed":1,"health":5,"goldChance":500})", "goldChance: 500 is out of range"},
        {R"({"speed":1,"health":"lots"})", "health: expected number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        nlohmann::ordered_json document;
        // The text must be valid JSON, so that the refusal below comes from its fields and not
        // from its syntax.
        ASSERT_TRUE(engine::Json::Parse(c.text, document));
        starwake::EnemyKindData kind;
        // No row holds a 3, so a partial write would show. The second row has a valid health of 5
        // beside its bad speed, and that 5 must not come through.
        kind.health = 3.0f;
        std::vector<std::string> warnings;
        const engine::JsonResult result = engine::AuthoredJson::FromValue(document, kind, warnings);
        ASSERT_FALSE(result);
        // Searching backwards from position 0 can match only at the very start, so the message
        // must begin with the expected text but may go on, for instance with the allowed range.
        EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
        EXPECT_FLOAT_EQ(kind.health, 3.0f);
    }
}

TEST(LevelSceneDataTest, ABadEntryRejectsTheWholeDocumentNamingItsPath) {
    // Enough of a document to pass the mandatory keys; each case changes one thing.
    const std::string gold = R"("gold":{"GoldAmount":1,"PointAmount":1,"SpawnSpeed":1,"NormalSpeed":1,
        "MagnetRadius":1,"MagnetSpeed":1,"PickRadius":1},)";
    const std::string wingman =
        R"("wingman":{"SpawnPosition":{"x":0,"y":0},"FlyInSpot":{"x":0,"y":1},"PatrolSpotLeft":{"x":-1,"y":1},
        "PatrolSpotRight":{"x":1,"y":1},"FlyAwaySpot":{"x":0,"y":2},"DespawnPosition":{"x":0,"y":3}},)";
    // The two blocks are kept apart so that a case can break one and keep the other. Each ends in
    // a comma, so another key must follow.
    const std::string good = gold + wingman;
    struct Case {
        std::string text;
        const char* error;
    };
    // Indices in the paths count from zero: StartLevelsInfinite[1][1] is the second entry of the
    // second stage, and the entry before it names the existing wave w. The row with Number "many"
    // also lacks mandatory keys, yet the wrong type is the error expected.
    const Case cases[] = {
        {R"({"waves":[{"name":"w","enemy":"a","Number":1}],)" + good +
             R"("StartLevelsInfinite":[[],[{"wave":"w","TimeForNextWave":1},{"wave":"x","TimeForNextWave":1}]],
             "InfiniteWavePool":[]})",
         "StartLevelsInfinite[1][1].wave: unknown wave \"x\""},
        {R"({"waves":[{"name":"w","enemy":"a","Number":1}],)" + good +
             R"("InfiniteWavePool":[{"wave":"w","TimeForNextWave":1},{"wave":"y","TimeForNextWave":1}]})",
         "InfiniteWavePool[1].wave: unknown wave \"y\""},
        {R"({"waves":[{"name":"w","enemy":"a","Number":1},{"name":"w","enemy":"b","Number":1}],)" + good +
             R"("InfiniteWavePool":[]})",
         "waves[1].name: the name \"w\" is used twice"},
        {R"({"waves":[{"name":"w","enemy":"a","Number":0}],)" + good + R"("InfiniteWavePool":[]})",
         "waves[0].Number: 0 is out of range"},
        {R"({"waves":[],"gold":{},)" + wingman + R"("InfiniteWavePool":[]})",
         "gold.GoldAmount: mandatory field is missing"},
        {R"({"waves":[],)" + good + R"("firstInfiniteWaveDelay":-6.0,"InfiniteWavePool":[]})",
         "firstInfiniteWaveDelay: -6 is out of range: must be at least 0"},
        {R"({"waves":[{"name":"w","Number":"many"}]})", "waves[0].Number: expected integer"},
        {R"({"waves":[],)" + gold + R"("wingman":{"SpawnPosition":{"x":0,"y":0}},"InfiniteWavePool":[]})",
         "wingman.FlyInSpot: mandatory field is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        nlohmann::ordered_json document;
        ASSERT_TRUE(engine::Json::Parse(c.text, document));
        LevelSceneData data;
        // A value that no row holds. Some rows also carry a valid wave ahead of their mistake, and
        // neither may be left changed by a refusal.
        data.firstInfiniteWaveDelay = 7.0f;
        std::vector<std::string> warnings;
        const engine::JsonResult result = engine::AuthoredJson::FromValue(document, data, warnings);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
        // Nothing half-applied.
        EXPECT_TRUE(data.waves.empty());
        EXPECT_FLOAT_EQ(data.firstInfiniteWaveDelay, 7.0f);
    }
}

TEST(LevelSceneDataTest, WithoutItsDocumentTheSceneSaysSoAndRunsWithoutEnemies) {
    // Kept so that it can be put back, because later tests read from the same process-wide root.
    const std::filesystem::path root = engine::DataPaths::DataRoot();
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "starwake_no_level_data";
    std::filesystem::create_directories(empty);
    engine::Runtime::Reset();
    engine::Prefabs::Clear();
    engine::Screen::Reset();
    engine::Screen::SetVirtualSize(720, 1280);
    engine::DataPaths::SetDataRoot(empty);
    // Declared in the outer scope, so the folder still exists when the services that use it are
    // shut down on the last line.
    engine::services::testing::TempFolder folder;
    engine::services::Services::Start(engine::services::ServiceSettings{}, folder.path());
    {
        // The capture has a block of its own: it must be in place before the scene loads, and it
        // ends before the clean-up.
        engine::ScopedLogCapture log(true);
        engine::SceneManager::RegisterScene(0, "Main", starwake::BuildMainScene);
        engine::SceneManager::LoadScene(0);
        // 600 frames of 1/60 second are ten seconds of game time, so the count of zero enemies
        // below is not just the result of looking too early.
        engine::Runtime::RunFrames(600, 1.0 / 60.0);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "Level/MainScene"));
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "without enemies"));
        ASSERT_NE(LevelManager::Instance(), nullptr);
        EXPECT_EQ(LevelManager::Instance()->TotalEnemiesInStream, 0);
        // The missing document costs the scene its enemies only; the player's ship must still be
        // there.
        EXPECT_NE(PlayerManager::Instance()->PlayerObject.get(), nullptr);
    }
    engine::DataPaths::SetDataRoot(root);
    // The sprites looked for under the empty root are remembered as missing.
    engine::Sprites::Clear();
    engine::Runtime::Reset();
    engine::Prefabs::Clear();
    engine::Screen::Reset();
    engine::services::Services::Shutdown();
}

}  // namespace
