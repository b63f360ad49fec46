/*
 * Checks reading typed assets below the data root, by path and by whole folder. Every test sets a
 * root first, either the shared fixtures or a scratch folder of its own. Single loads must give
 * the record or an error naming the file, and folder loads skip bad files and log them. The last
 * two tests cover the border of the root: path texts that climb or are not plain, and links on
 * disk that lead outside.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <engine/assets/Resources.h>
#include <engine/core/Log.h>

#include "engine/assets/AssetTestData.h"

namespace {

using assettest::DamageType;
using assettest::FixtureRoot;
using assettest::ScopedDataRoot;
using assettest::WeaponStats;
using engine::LogType;
using engine::Resources;
using engine::ScopedLogCapture;

TEST(Resources, LoadReadsATypedAssetByPath) {
    ScopedDataRoot root(FixtureRoot());
    // The path is relative to the root and has no extension; ".json" is added when the file is
    // looked up.
    const auto laser = Resources::Load<WeaponStats>("ScriptableObjects/WeaponStats/Projectile/Laser");
    ASSERT_TRUE(laser.has_value());
    EXPECT_EQ(laser->weaponName, "WeaponLaser");
    EXPECT_EQ(laser->damageType, DamageType::Plasma);
    EXPECT_EQ(laser->baseDmg, 12);
    EXPECT_FLOAT_EQ(laser->baseFirerate, 2.5f);
}

TEST(Resources, LoadAllTakesSubfoldersInPathOrder) {
    ScopedDataRoot root(FixtureRoot());
    // Listed paths start at the data root and have no extension, so each can be passed on to Load.
    // LoadAll follows the same order, which is why the rocket from Missiles comes first.
    EXPECT_EQ(Resources::List("ScriptableObjects/WeaponStats/"),
              (std::vector<std::string>{"ScriptableObjects/WeaponStats/Missiles/Rocket",
                                        "ScriptableObjects/WeaponStats/Projectile/Blaster",
                                        "ScriptableObjects/WeaponStats/Projectile/Laser"}));
    const std::vector<WeaponStats> all = Resources::LoadAll<WeaponStats>("ScriptableObjects/WeaponStats/");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].weaponName, "WeaponRocket");
    EXPECT_EQ(all[2].weaponName, "WeaponLaser");
}

TEST(Resources, BadFilesAreLoggedWithFileAndFieldAndSkipped) {
    ScopedDataRoot root(FixtureRoot());
    ScopedLogCapture log(true);
    const std::vector<WeaponStats> loaded = Resources::LoadAll<WeaponStats>("Broken");
    // Without mandatory fields a file missing a key is fine; the typed and malformed ones are not.
    std::vector<std::string> names;
    for (const auto& w : loaded) names.push_back(w.weaponName);
    // The negative damage is accepted here, because plain loading knows types but no rules about
    // values.
    EXPECT_EQ(names, (std::vector<std::string>{"Good", "NoDamage", "Negative"}));
    EXPECT_TRUE(log.Contains(LogType::Error, "Broken/WrongType.json: baseDmg: expected integer, got string"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Broken/Malformed.json: malformed JSON"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Broken/Array.json: expected object, got array"));
    EXPECT_EQ(log.Count(LogType::Error), 3);
}

TEST(Resources, MissingAssetIsAnErrorNamingTheFile) {
    ScopedDataRoot root(FixtureRoot());
    ScopedLogCapture log(true);
    EXPECT_FALSE(Resources::Load<WeaponStats>("ScriptableObjects/WeaponStats/Nope").has_value());
    EXPECT_TRUE(log.Contains(LogType::Error, "ScriptableObjects/WeaponStats/Nope.json: no such asset file"));
    // A folder that does not exist gives an empty list, the same as one without assets.
    EXPECT_TRUE(Resources::LoadAll<WeaponStats>("NoSuchFolder").empty());
}

TEST(Resources, TryLoadLeavesTheTargetUnchangedOnError) {
    ScopedDataRoot root(FixtureRoot());
    WeaponStats target;
    // The marker shows whether fields read before the error reached the target.
    target.weaponName = "before";
    const engine::JsonResult result = Resources::TryLoad("Broken/WrongType", target);
    EXPECT_FALSE(result);
    EXPECT_EQ(target.weaponName, "before") << "weaponName was read before the bad baseDmg";
}

TEST(Resources, PathsThatCouldLeaveTheDataRootAreRefused) {
    // A real file one level above the root: a path that climbs must not reach it.
    const auto scratch =
        std::filesystem::temp_directory_path() / ("starwake-res-" + std::to_string(::getpid()));
    // The data root is a subfolder of the scratch folder, so "../secret" would lead to an existing
    // file and a climb would show up as "leaked".
    std::filesystem::create_directories(scratch / "root");
    std::ofstream(scratch / "secret.json") << R"({"weaponName":"leaked"})";
    ScopedDataRoot root(scratch / "root");
    // Not all of these climb. "./secret" and "a//b" would stay inside, but a path must be plain
    // names joined by single slashes, so one asset has just one spelling. The backslash form is
    // refused as well, although on this platform it is an ordinary character in a file name.
    const char* refused[] = {"../secret", "/etc/passwd", "a/../../secret", "./secret", "a//b",
                             "",          "a\\..\\b"};
    for (const char* path : refused) {
        // The path is refused when it is turned into a file name, before anything is opened.
        EXPECT_FALSE(Resources::FileOf(path).has_value()) << path;
        ScopedLogCapture log(true);
        WeaponStats out;
        const engine::JsonResult result = Resources::TryLoad(path, out);
        EXPECT_FALSE(result) << path;
        EXPECT_NE(result.error.find("not a plain asset path"), std::string::npos) << result.error;
        EXPECT_TRUE(out.weaponName.empty());
    }
    {
        ScopedLogCapture log(true);
        // List has no error result to return, so a refused folder gives an empty list and the
        // reason goes to the log.
        EXPECT_TRUE(Resources::List("..").empty());
        EXPECT_TRUE(log.Contains(LogType::Error, "refusing the folder '..'"));
    }
    // An extension that is already there is not added again.
    EXPECT_EQ(Resources::FileOf("a/b.json"), scratch / "root" / "a/b.json");
    std::filesystem::remove_all(scratch);
}

TEST(Resources, FilesThatAreLinksOutOfTheDataRootAreRefused) {
    namespace fs = std::filesystem;
    const auto scratch = fs::temp_directory_path() / ("starwake-links-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, because creating a link
    // fails if its name is taken.
    fs::remove_all(scratch);
    fs::create_directories(scratch / "root" / "Stats");
    fs::create_directories(scratch / "elsewhere");
    const std::string good = R"({"weaponName":"inside"})";
    std::ofstream(scratch / "root" / "Stats" / "Real.json") << good;
    std::ofstream(scratch / "elsewhere" / "Secret.json") << R"({"weaponName":"leaked"})";
    fs::create_symlink(scratch / "elsewhere" / "Secret.json", scratch / "root" / "Stats" / "Out.json");
    // Here the folder is the link and the file in it is an ordinary one, so looking at the last
    // part of the path alone would not notice it.
    fs::create_directory_symlink(scratch / "elsewhere", scratch / "root" / "Linked");
    // A relative target is resolved from the folder of the link, so this one leads to
    // Stats/Real.json and stays inside the root.
    fs::create_symlink("Real.json", scratch / "root" / "Stats" / "Alias.json");
    // From Stats, two steps up lead to the scratch folder, just above the root.
    fs::create_symlink("../../elsewhere/Secret.json", scratch / "root" / "Stats" / "Climb.json");
    // The target does not exist. It must still be reported as a link out of the root and not as a
    // missing file.
    fs::create_symlink(scratch / "elsewhere" / "Gone.json", scratch / "root" / "Stats" / "Dangling.json");
    ScopedDataRoot root(scratch / "root");
    struct Case {
        const char* path;
        const char* error;  // empty: loads
    };
    const Case cases[] = {
        {"Stats/Real", ""},
        {"Stats/Alias", ""},  // a link that stays inside is fine
        {"Stats/Out", "Stats/Out.json: is a link out of the data root"},
        {"Stats/Climb", "Stats/Climb.json: is a link out of the data root"},
        {"Linked/Secret", "Linked/Secret.json: is a link out of the data root"},
        {"Stats/Dangling", "Stats/Dangling.json: is a link out of the data root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new record for each case, so that a name read from the previous file cannot hide a
        // failure.
        WeaponStats out;
        const engine::JsonResult result = Resources::TryLoad(c.path, out);
        if (*c.error == '\0') {
            EXPECT_TRUE(result) << result.error;
            EXPECT_EQ(out.weaponName, "inside");
        } else {
            EXPECT_FALSE(result);
            EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
            // Would hold "leaked" if the outside file had been read.
            EXPECT_TRUE(out.weaponName.empty());
        }
    }
    // Deletes the links themselves without following them.
    fs::remove_all(scratch);
}

}  // namespace
