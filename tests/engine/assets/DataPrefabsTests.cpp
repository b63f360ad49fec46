/*
 * Checks prefabs whose numbers come from JSON data files. The fixture registers a builder that
 * copies a MineStats record onto a Mine component and counts its own runs. Instantiate or Get then
 * asks for the template under a temporary data root. The cases cover a good file, a missing one, a
 * badly typed one, and a file that only becomes reachable later.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <engine/assets/DataPrefabs.h>
#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>

#include "engine/assets/AssetTestData.h"

namespace dataprefabtest {

// Record read from the data file. Its default radius of 1 differs from Mine's 0, and the fixture
// file holds 3.5, so the value found on an instance tells which of the three it came from.
struct MineStats {
    float DetonationRadius = 1.0f;
    int damage = 0;
};
ENGINE_SERIALIZE(MineStats, DetonationRadius, damage)

class Mine : public engine::Component {
public:
    float DetonationRadius = 0;
    int damage = 0;
};

}  // namespace dataprefabtest

namespace {

using assettest::FixtureRoot;
using assettest::ScopedDataRoot;
using dataprefabtest::Mine;
using dataprefabtest::MineStats;
using engine::GameObject;
using engine::LogType;
using engine::Prefabs;
using engine::ScopedLogCapture;

// Every test starts and ends with an empty prefab table and a reset runtime, because both are
// global and would carry templates over to the next test.
class DataPrefabsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        Prefabs::Clear();
        builds_ = 0;
    }
    void TearDown() override {
        Prefabs::Clear();
        engine::Runtime::Reset();
    }

    void RegisterMine(const char* name, const char* dataPath) {
        // Registering does not read the data; that happens when the prefab is first asked for. The
        // builder captures this fixture, so it must not run once the test is over.
        engine::DataPrefabs::Register<MineStats>(name, dataPath,
                                                 [this](GameObject& root, const MineStats& stats) {
                                                     // Counted inside the builder, so a load that fails
                                                     // before the record is complete leaves the count
                                                     // unchanged.
                                                     ++builds_;
                                                     auto* mine = root.AddComponent<Mine>();
                                                     mine->DetonationRadius = stats.DetonationRadius;
                                                     mine->damage = stats.damage;
                                                 });
    }

    int builds_ = 0;
};

TEST_F(DataPrefabsTest, AuthoredNumbersComeFromTheDataFile) {
    ScopedDataRoot root(FixtureRoot());
    RegisterMine("EnemyMine", "Prefabs/EnemyMine");
    GameObject* first = Prefabs::Instantiate("EnemyMine");
    GameObject* second =
        Prefabs::Instantiate("EnemyMine", engine::Vector3{4, 5, 0}, engine::Quaternion::identity);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first->GetComponent<Mine>(), nullptr);
    EXPECT_FLOAT_EQ(first->GetComponent<Mine>()->DetonationRadius, 3.5f);
    EXPECT_EQ(second->GetComponent<Mine>()->damage, 40);
    EXPECT_EQ(second->transform().position(), (engine::Vector3{4, 5, 0}));
    // Two instances but one build: the second Instantiate copies the template, and its position
    // argument affects that copy alone.
    EXPECT_EQ(builds_, 1) << "the template is built once and copied";
}

TEST_F(DataPrefabsTest, MissingOrBadDataBuildsNothingAndSaysWhy) {
    ScopedDataRoot root(FixtureRoot());
    const struct {
        const char* dataPath;
        const char* error;
    } cases[] = {
        {"Prefabs/NoSuchMine", "Prefabs/NoSuchMine.json: no such asset file"},
        {"BrokenPrefabs/BadMine",
         "BrokenPrefabs/BadMine.json: DetonationRadius: expected number, got string"},
    };
    for (const auto& c : cases) {
        // The same name is registered again in each round, so the later data path has to replace
        // the earlier one.
        RegisterMine("Mine", c.dataPath);
        ScopedLogCapture log(true);
        EXPECT_EQ(Prefabs::Instantiate("Mine"), nullptr) << c.dataPath;
        EXPECT_TRUE(log.Contains(LogType::Error, c.error)) << c.dataPath;
        EXPECT_TRUE(log.Contains(LogType::Error, "The prefab 'Mine' could not be built"));
    }
    EXPECT_EQ(builds_, 0);
}

TEST_F(DataPrefabsTest, FailedTemplateIsRetriedOnceTheDataIsThere) {
    const auto empty = std::filesystem::temp_directory_path() / "starwake-no-data";
    {
        // The first root has no such file. It ends with this block, before the fixture root is
        // set, while the registration stays in place.
        ScopedDataRoot root(empty);
        RegisterMine("EnemyMine", "Prefabs/EnemyMine");
        ScopedLogCapture log(true);
        EXPECT_EQ(Prefabs::Get("EnemyMine"), nullptr);
    }
    ScopedDataRoot root(FixtureRoot());
    // Succeeds without registering again, so the earlier failure must not have been stored as the
    // template.
    GameObject* mine = Prefabs::Instantiate("EnemyMine");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->GetComponent<Mine>()->damage, 40);
}

}  // namespace
