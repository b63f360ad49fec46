// The enemy and background registries: what they answer by type, and what a bad registry file is refused for.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <engine/assets/Schema.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>

#include "data/BackgroundObjectsManager.h"
#include "data/EnemyManager.h"

using engine::LogType;

namespace {

// Objects and registered templates are global to the process. Clearing them on both sides of a
// test keeps a name registered in one, such as Scout, from satisfying a lookup in the next.
class AssetRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Prefabs::Clear();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Prefabs::Clear();
    }
};

// Takes text through the parser and then through the record's schema. Malformed text fails the
// test on the spot, whereas a breach of the schema comes back in the result for the caller to
// judge. Warnings are collected and dropped.
template <typename T>
engine::JsonResult ReadAuthored(const char* text, T& record) {
    nlohmann::ordered_json document;
    EXPECT_TRUE(engine::Json::Parse(text, document));
    std::vector<std::string> warnings;
    return engine::AuthoredJson::FromValue(document, record, warnings);
}

TEST_F(AssetRegistryTest, TheEnemyRosterAnswersByTypeAndNamesATypeWithoutTemplate) {
    // An empty builder is enough, since the lookup is by name. Gone appears in the roster below
    // but is deliberately not registered.
    engine::Prefabs::Register("Scout", [](engine::GameObject&) {});
    engine::Prefabs::Register("Rock", [](engine::GameObject&) {});
    auto* enemies = engine::GameObject::Create("Enemies")->AddComponent<EnemyManager>();
    EnemyManagerData data;
    // The position in the list is the enemy type: 0 has no asset, 1 is Scout and 2 is Gone.
    ASSERT_TRUE(
        ReadAuthored(R"({"enemyAssetReferences":[{"assetRef":""},{"assetRef":"Scout"},{"assetRef":"Gone"}],
                                 "enemyPrefabs":["","Scout","Gone"],"AsteoridPrefab":"Rock"})",
                     data));
    // The roster as a registry read with its schema fills it.
    enemies->enemyAssetReferences.assign(EnemyManager::EnemyTypeCount, EnemyData{});
    // The document fills three entries. The others keep empty references, so type 23 is a valid
    // type without an asset and type 40 lies beyond the roster, and both answer with an empty
    // reference.
    std::copy(data.enemyAssetReferences.begin(), data.enemyAssetReferences.end(),
              enemies->enemyAssetReferences.begin());
    EXPECT_EQ(enemies->GetAssetRefOfEnemyType(static_cast<Corvane::EnemyType>(1)).RuntimeKey(), "Scout");
    EXPECT_TRUE(enemies->GetAssetRefOfEnemyType(static_cast<Corvane::EnemyType>(23)).empty());
    EXPECT_TRUE(enemies->GetAssetRefOfEnemyType(static_cast<Corvane::EnemyType>(40)).empty());
    // The reverse lookup compares asset names and does not ask whether a template is registered,
    // so Gone is still found as type 2.
    EXPECT_EQ(enemies->FindEnemyTypeByAsset("Gone"), static_cast<Corvane::EnemyType>(2));
    EXPECT_EQ(enemies->FindEnemyTypeByAsset(""), Corvane::EnemyType::None);
    EXPECT_EQ(enemies->FindEnemyTypeByAsset("Nobody"), Corvane::EnemyType::None);
}

TEST_F(AssetRegistryTest, TheShippedRosterResolvesItsTemplatesWhenItStartsAndLogsTheMissingOnes) {
    auto* enemies = engine::GameObject::Create("Enemies")->AddComponent<EnemyManager>();
    ASSERT_TRUE(enemies->LoadAuthoredValues());
    // The name is read from the shipped roster instead of being written here, so renaming that
    // asset does not break the test.
    const std::string first =
        enemies->GetAssetRefOfEnemyType(static_cast<Corvane::EnemyType>(1)).RuntimeKey();
    ASSERT_FALSE(first.empty());
    // Only the first kind and the asteroid are registered: the others are reported by name.
    engine::Prefabs::Register(first, [](engine::GameObject&) {});
    engine::Prefabs::Register("Asteroid", [](engine::GameObject&) {});
    // Capture and registrations must precede the frame, because the manager resolves its templates
    // during it.
    engine::ScopedLogCapture log(true);
    engine::Runtime::RunFrames(1, 1.0 / 60.0);
    EXPECT_NE(enemies->GetEnemyGO(static_cast<Corvane::EnemyType>(1)), nullptr);
    EXPECT_NE(enemies->AsteoridPrefab.get(), nullptr);
    const std::string second =
        enemies->GetAssetRefOfEnemyType(static_cast<Corvane::EnemyType>(2)).RuntimeKey();
    EXPECT_TRUE(log.Contains(LogType::Error, "enemy template " + second + " of type 2 is not registered"));
    // A missing template is reported twice over: by name when the manager starts, and by type
    // number when someone asks for it and gets null.
    EXPECT_EQ(enemies->GetEnemyGO(static_cast<Corvane::EnemyType>(2)), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "enemy of type2not defined in EnemyManager enemyprefabs"));
    EXPECT_EQ(enemies->GetEnemyGO(Corvane::EnemyType::None), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "enemy of type0not defined in EnemyManager enemyprefabs"));
    // Resolving templates and asking for them creates no enemies, so both lists are still empty.
    EXPECT_TRUE(enemies->HandleList.empty());
    EXPECT_TRUE(enemies->EnemyInstancesList.empty());
}

TEST_F(AssetRegistryTest, ARegistryFileWithAWrongShapeIsRefused) {
    std::string tooManyEnemies = R"({"AsteoridPrefab":"Rock","enemyAssetReferences":[)";
    // One entry more than there are types. The comma is left out before the first entry to keep
    // the text valid JSON, so that the count is what gets refused.
    for (int i = 0; i < 25; ++i) tooManyEnemies += std::string(i ? "," : "") + R"({"assetRef":"E"})";
    tooManyEnemies += "]}";
    EnemyManagerData enemies;
    const engine::JsonResult roster = ReadAuthored(tooManyEnemies.c_str(), enemies);
    ASSERT_FALSE(roster);
    // rfind with position 0 tests whether the message starts with the text; whatever follows it is
    // not compared.
    EXPECT_EQ(roster.error.rfind("enemyAssetReferences: 25 entries for 24 enemy types", 0), 0u)
        << roster.error;

    // Writes a list of n equal references. The default of -1 matches no index, so each entry has a
    // key; list(15, "N", 4) leaves the fifth one empty.
    auto list = [](int n, const char* key, int emptyAt = -1) {
        std::string text = "[";
        for (int i = 0; i < n; ++i)
            text += std::string(i ? "," : "") + R"({"assetRef":")" + (i == emptyAt ? "" : key) + R"("})";
        return text + "]";
    };
    struct Case {
        std::string text;
        const char* error;
    };
    // Each document breaks one rule and is otherwise complete with 21 planets, 15 nebulae and 1
    // station, so the message can be tied to that one fault.
    const Case cases[] = {
        {R"({"planetAssetReferences":)" + list(20, "P") + R"(,"nebulaAssetReferences":)" + list(15, "N") +
             R"(,"stationAssetReferences":)" + list(1, "S") + "}",
         "planetAssetReferences: 20 models for 21 types"},
        {R"({"planetAssetReferences":)" + list(21, "P") + R"(,"nebulaAssetReferences":)" + list(15, "N", 4) +
             R"(,"stationAssetReferences":)" + list(1, "S") + "}",
         "nebulaAssetReferences[4].assetRef: no model"},
        {R"({"planetAssetReferences":)" + list(21, "P") + R"(,"nebulaAssetReferences":)" + list(15, "N") +
             "}",
         "stationAssetReferences: mandatory field is missing"},
    };
    for (const Case& c : cases) {
        BackgroundObjectsManagerData background;
        const engine::JsonResult result = ReadAuthored(c.text.c_str(), background);
        ASSERT_FALSE(result) << c.error;
        EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
    }
}

TEST_F(AssetRegistryTest, RandomBackgroundTypesAreNeverNoneAndTheShippedModelsAreDistinct) {
    auto* objects = engine::GameObject::Create("Objects")->AddComponent<BackgroundObjectsManager>();
    ASSERT_TRUE(objects->LoadAuthoredValues());
    // The fixed seed makes the draws repeatable, and 2000 of them are far more than 21 types need
    // to turn up at least once.
    engine::Random::InitState(3);
    std::set<int> planets;
    std::set<int> nebulae;
    for (int i = 0; i < 2000; ++i) {
        planets.insert(BackgroundObjectsManager::GetRandomPlanetType());
        nebulae.insert(BackgroundObjectsManager::GetRandomNebulaType());
        EXPECT_EQ(BackgroundObjectsManager::GetRandomStationType(), 0);
    }
    // Every type but the last (none) is drawn.
    EXPECT_EQ(planets.size(), 21u);
    EXPECT_EQ(*planets.rbegin(), 20);
    EXPECT_EQ(nebulae.size(), 15u);
    EXPECT_EQ(*nebulae.rbegin(), 14);
    for (int type : planets) EXPECT_FALSE(objects->GetAssetRefOfPlanetType(type).empty()) << type;
    // One past the end and one before the start: both give an empty reference instead of reaching
    // outside the list.
    EXPECT_TRUE(objects->GetAssetRefOfPlanetType(21).empty());
    EXPECT_TRUE(objects->GetAssetRefOfNebulaType(-1).empty());
    EXPECT_FALSE(objects->GetAssetRefOfStationType(0).empty());
    std::set<std::string> keys;
    for (const PlanetData& planet : objects->planetAssetReferences) keys.insert(planet.assetRef.RuntimeKey());
    // The set drops repeated keys, so it is smaller than the list as soon as two planets name the
    // same model.
    EXPECT_EQ(keys.size(), objects->planetAssetReferences.size()) << "two planet types share a model";
}

}  // namespace
