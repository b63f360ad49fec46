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
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Runtime.h>
#include <engine/core/Scene.h>
#include <engine/render/Screen.h>
#include <engine/render/Sprite.h>

#include "app/MainScene.h"
#include "flow/LevelManager.h"
#include "ship/PlayerManager.h"

using starwake::LevelSceneData;

namespace {

TEST(LevelSceneDataTest, TheShippedDocumentHasSixEnemyKindsEachFlyingInAWaveOfAStageOrThePool) {
    const std::optional<LevelSceneData> data = engine::Resources::Load<LevelSceneData>("Level/MainScene");
    ASSERT_TRUE(data.has_value());
    EXPECT_GE(data->enemies.size(), 6u);
    ASSERT_GE(data->StartLevelsInfinite.size(), 2u);
    EXPECT_FALSE(data->StartLevelsInfinite[1].empty());

    std::set<std::string> flown;
    auto note = [&](const std::vector<starwake::WaveEntryData>& entries) {
        for (const auto& entry : entries) {
            for (const auto& wave : data->waves)
                if (wave.name == entry.wave) flown.insert(wave.enemy);
        }
    };
    for (const auto& stage : data->StartLevelsInfinite) note(stage);
    note(data->InfiniteWavePool);
    for (const auto& kind : data->enemies) {
        EXPECT_TRUE(flown.count(kind.name)) << kind.name << " never flies";
        EXPECT_GT(kind.health, 0.0f) << kind.name;
        EXPECT_GT(kind.speed, 0.0f) << kind.name;
    }
}

TEST(LevelSceneDataTest, ANameThatPointsNowhereRejectsTheWholeDocument) {
    struct Case {
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {R"({"enemies":[{"name":"a"}],"waves":[{"name":"w","enemy":"b"}]})", "waves"},
        {R"({"enemies":[{"name":"a"}],"waves":[{"name":"w","enemy":"a"}],
             "StartLevelsInfinite":[[],[{"wave":"x"}]]})",
         "StartLevelsInfinite"},
        {R"({"enemies":[{"name":"a"}],"waves":[{"name":"w","enemy":"a"}],
             "InfiniteWavePool":[{"wave":"w"},{"wave":"y"}]})",
         "InfiniteWavePool"},
        {R"({"enemies":[{"name":"a","health":"lots"}]})", "health"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LevelSceneData data;
        data.firstInfiniteWaveDelay = 7.0f;
        const engine::JsonResult result = engine::Json::FromJson(c.text, data);
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find(c.field), std::string::npos) << result.error;
        // Nothing half-applied.
        EXPECT_TRUE(data.enemies.empty());
        EXPECT_FLOAT_EQ(data.firstInfiniteWaveDelay, 7.0f);
    }
}

TEST(LevelSceneDataTest, WithoutItsDocumentTheSceneSaysSoAndRunsWithoutEnemies) {
    const std::filesystem::path root = engine::DataPaths::DataRoot();
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "starwake_no_level_data";
    std::filesystem::create_directories(empty);
    engine::Runtime::Reset();
    engine::Prefabs::Clear();
    engine::Screen::Reset();
    engine::Screen::SetVirtualSize(720, 1280);
    engine::DataPaths::SetDataRoot(empty);
    {
        engine::ScopedLogCapture log(true);
        engine::SceneManager::RegisterScene(0, "Main", starwake::BuildMainScene);
        engine::SceneManager::LoadScene(0);
        engine::Runtime::RunFrames(600, 1.0 / 60.0);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "Level/MainScene"));
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "without enemies"));
        ASSERT_NE(LevelManager::Instance(), nullptr);
        EXPECT_EQ(LevelManager::Instance()->TotalEnemiesInStream, 0);
        EXPECT_NE(PlayerManager::Instance()->PlayerObject.get(), nullptr);
    }
    engine::DataPaths::SetDataRoot(root);
    // The sprites looked for under the empty root are remembered as missing.
    engine::Sprites::Clear();
    engine::Runtime::Reset();
    engine::Prefabs::Clear();
    engine::Screen::Reset();
}

}  // namespace
