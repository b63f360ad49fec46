/*
 * Loads the ship assets of the shipped data folder into a ShipManager's roster and checks that
 * good files pass and broken ones are refused. The shipped files are compared ship by ship and
 * against the phrases of the language files. For the refusals, a scratch folder receives copies of
 * the ten assets with one of them edited, and the loader is pointed at it. The data root is shared
 * by the whole process, so the helpers switch it in a fixed order and the fixture puts the default
 * back after each test.
 */
#include "data/ShipStatsSO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <engine/assets/DataPaths.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>

#include "data/ShipManager.h"

namespace {

using engine::LogType;
using engine::ScopedLogCapture;

// The shipped data folder: the default data root.
std::filesystem::path ShippedRoot() {
    // Setting the root has a lasting effect: a scratch root chosen earlier is dropped by this
    // call.
    engine::DataPaths::SetDataRoot({});
    return engine::DataPaths::DataRoot();
}

// The ordered type keeps the fields in file order when a document is written out again. A file
// that cannot be opened makes the parse throw, which fails the test.
nlohmann::ordered_json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::ordered_json::parse(in);
}

class ShipStatsAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        roster = engine::GameObject::Create("Ships")->AddComponent<ShipManager>();
    }
    void TearDown() override {
        engine::DataPaths::SetDataRoot({});
        // The path stays empty in tests that never built a scratch folder, and then there is
        // nothing to remove.
        if (!scratch.empty()) std::filesystem::remove_all(scratch);
        engine::Runtime::Reset();
    }

    // A data root holding the shipped ship assets, with ship 3's changed by `edit`.
    template <class Edit>
    void ScratchRootWith(Edit edit) {
        scratch = std::filesystem::temp_directory_path() /
                  ("starwake-ships-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The refusal test comes here once per case under the same folder name, so the previous
        // case's files must go first.
        std::filesystem::remove_all(scratch);
        const std::filesystem::path folder = scratch / std::string(ShipStatsSO::Folder);
        std::filesystem::create_directories(folder);
        for (int i = 0; i < 10; ++i) {
            const std::string name = "Ship" + std::to_string(i) + ".json";
            // ShippedRoot() resets the data root on each pass, which is why the scratch root is
            // set only after the loop.
            nlohmann::ordered_json doc = ReadJson(ShippedRoot() / std::string(ShipStatsSO::Folder) / name);
            if (i == 3) edit(doc);
            // The temporary stream closes at the end of this statement, so the file is complete
            // before the loader reads it.
            std::ofstream(folder / name) << doc.dump(4);
        }
        engine::DataPaths::SetDataRoot(scratch);
    }

    ShipManager* roster = nullptr;
    std::filesystem::path scratch;
};

TEST_F(ShipStatsAssetTest, TheShippedShipsLoadCleanAndDifferInPlay) {
    ScopedLogCapture log(true);
    ASSERT_TRUE(roster->LoadAuthoredValues());
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
    ASSERT_EQ(roster->PlayerShipStats.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const ShipStatsSO& ship = roster->PlayerShipStats[static_cast<size_t>(i)];
        // The roster is ordered by ship type, which lets the index stand for the type in the
        // comparisons below.
        EXPECT_EQ(static_cast<int>(ship.shipType), i);
        if (i == 0) continue;
        const ShipStatsSO& before = roster->PlayerShipStats[static_cast<size_t>(i - 1)];
        // A later ship is unlocked later and is worth it: more health and more capacity in total.
        EXPECT_GT(ship.levelRequirement, before.levelRequirement) << i;
        EXPECT_GT(ship.startHP, before.startHP) << i;
        EXPECT_GT(ship.baseReactor + ship.baseStructure + ship.baseComputation,
                  before.baseReactor + before.baseStructure + before.baseComputation)
            << i;
        // Weapon slots may stay equal from one ship to the next; the values above must rise
        // strictly.
        EXPECT_GE(ship.GetMaxWeaponSlots(), before.GetMaxWeaponSlots()) << i;
    }
}

TEST_F(ShipStatsAssetTest, EveryShipNameAndSkillHasItsPhraseInBothLanguages) {
    for (const char* language : {"English", "German"}) {
        SCOPED_TRACE(language);
        const nlohmann::ordered_json phrases =
            ReadJson(ShippedRoot() / "i18n" / (std::string(language) + ".json"));
        for (int i = 0; i < 10; ++i) EXPECT_TRUE(phrases.contains("shipName" + std::to_string(i))) << i;
        const nlohmann::ordered_json mods = ReadJson(ShippedRoot() / "Skilltree/SkilltreeMods.json");
        // The entries of this list are phrase keys, so each one is looked up directly in the
        // language file.
        for (const auto& phrase : mods["skilltreeMods"]) {
            EXPECT_TRUE(phrases.contains(phrase.get<std::string>())) << phrase;
        }
    }
}

TEST_F(ShipStatsAssetTest, ABadAssetIsRefusedNamingItsFileAndField) {
    struct Case {
        std::string name;
        // A plain function pointer is enough because the edits capture nothing.
        void (*edit)(nlohmann::ordered_json&);
        std::string message;
    };
    const std::vector<Case> cases = {
        {"missing field", [](nlohmann::ordered_json& d) { d.erase("startHP"); },
         "Ship3.json: startHP: mandatory field is missing"},
        {"unknown ship type", [](nlohmann::ordered_json& d) { d["shipType"] = 12; },
         "Ship3.json: shipType: must be a ship type 0 to 9, is 12"},
        {"short star bonus",
         [](nlohmann::ordered_json& d) {
             // Two entries where four are needed; the expected messages are parts of the log line,
             // not all of it.
             d["upgradeStarDroneBonus"] = {1, 0};
         },
         "Ship3.json: upgradeStarDroneBonus: needs 4 entries"},
        {"negative star bonus", [](nlohmann::ordered_json& d) { d["upgradeStarShieldBonus"][2] = -1; },
         "Ship3.json: upgradeStarShieldBonus[2]: must not be negative"},
        {"fragment of another ship", [](nlohmann::ordered_json& d) { d["shipFragmentType"] = 13; },
         "Ship3.json: shipFragmentType: the fragment of ship type 3 is collectable 16"},
        {"too few weapon positions",
         [](nlohmann::ordered_json& d) { d["shipModelData"]["weaponPos"] = nlohmann::ordered_json::array(); },
         "Ship3.json: shipModelData.weaponPos: needs a position for each"},
        {"no speed", [](nlohmann::ordered_json& d) { d["speed"] = 0; },
         "Ship3.json: speed: must be a positive"},
        {"a second ship 2",
         [](nlohmann::ordered_json& d) {
             // Type and fragment change together, 13 + 2 = 15, so the asset is consistent in
             // itself and only the clash with Ship2.json is left to refuse.
             d["shipType"] = 2;
             d["shipFragmentType"] = 15;
         },
         "ship type 2 has a second asset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchRootWith(c.edit);
        // A single default entry serves as a marker: the size stays 1 after a refusal and would
        // become 10 if the roster were replaced.
        roster->PlayerShipStats = {ShipStatsSO{}};
        // A new capture for each case keeps an earlier case's message from satisfying this one.
        ScopedLogCapture log(true);
        EXPECT_FALSE(roster->LoadAuthoredValues());
        EXPECT_TRUE(log.Contains(LogType::Error, c.message))
            << (log.Entries().empty() ? "" : log.Entries()[0].message);
        // Refusing ship 3's file also leaves its type without an asset, so a second error follows;
        // the duplicate case is not held to that.
        if (c.name != "a second ship 2") {
            EXPECT_TRUE(log.Contains(LogType::Error, "no asset for ship type 3"));
        }
        // The assets stay as they were.
        EXPECT_EQ(roster->PlayerShipStats.size(), 1u);
    }
}

}  // namespace
