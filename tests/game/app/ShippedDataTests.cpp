// Every JSON file shipped under data/ is read by the reader the game uses for it, and none of them may
// produce a single warning or error: an unknown key, a value out of range or a name that points nowhere in
// shipped data is a bug in the data.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <engine/assets/DataPaths.h>
#include <engine/assets/Resources.h>
#include <engine/audio/AudioManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/i18n/Localization.h>

#include "app/LevelSceneData.h"
#include "data/BalanceValueManager.h"
#include "data/EnemyProgression.h"
#include "data/ProgressionsManager.h"

namespace {

namespace fs = std::filesystem;
using engine::LogType;

// How the game reads each shipped file; true when the reader accepted it. A new data file needs a line here.
std::map<std::string, std::function<bool(const fs::path& file)>> Readers() {
    auto onComponent = [](auto load) {
        return [load](const fs::path&) {
            engine::GameObject* go = engine::GameObject::Create("Reader");
            return load(*go);
        };
    };
    auto phrases = [](const fs::path& file) { return engine::Localization::LoadFolder(file.parent_path()); };
    return {
        {"Balance/BalanceValues.json", onComponent([](engine::GameObject& go) {
             return go.AddComponent<BalanceValueManager>()->LoadAuthoredValues();
         })},
        {"Balance/EnemyProgression.json", onComponent([](engine::GameObject& go) {
             return go.AddComponent<EnemyProgression>()->LoadAuthoredValues();
         })},
        {"Balance/Progressions.json", onComponent([](engine::GameObject& go) {
             return go.AddComponent<ProgressionsManager>()->LoadAuthoredValues();
         })},
        {"Level/MainScene.json",
         [](const fs::path&) {
             return engine::Resources::Load<starwake::LevelSceneData>("Level/MainScene").has_value();
         }},
        {"sounds/sounds.json",
         [](const fs::path& file) { return engine::AudioManager::LoadSoundTable(file); }},
        {"i18n/English.json", phrases},
        {"i18n/German.json", phrases},
    };
}

TEST(ShippedDataTest, EveryDataFileReadsWithoutAWarning) {
    const fs::path root = engine::DataPaths::DataRoot();
    ASSERT_TRUE(fs::is_directory(root)) << root;
    const auto readers = Readers();
    int read = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string name = entry.path().lexically_relative(root).generic_string();
        SCOPED_TRACE(name);
        const auto reader = readers.find(name);
        ASSERT_NE(reader, readers.end()) << "no reader is known for the data file " << name;
        engine::Runtime::Reset();
        engine::ScopedLogCapture log(true);
        EXPECT_TRUE(reader->second(entry.path()));
        for (const auto& message : log.Entries()) {
            const bool complaint = message.type == LogType::Warning || message.type == LogType::Error ||
                                   message.type == LogType::Exception || message.type == LogType::Assert;
            EXPECT_FALSE(complaint) << message.message;
        }
        ++read;
    }
    EXPECT_EQ(read, static_cast<int>(readers.size())) << "a file the readers know is no longer shipped";
    engine::Runtime::Reset();
}

}  // namespace
