/*
 * Checks the registry that loads a whole folder of JSON files into records found by id. Each test
 * points the data root at the fixtures, builds a registry with a folder and rules, calls Load, and
 * then looks at the definitions, the errors and the captured log. A bad file makes Load return
 * false but does not keep the good ones out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <engine/assets/DefinitionRegistry.h>
#include <engine/core/Log.h>

#include "engine/assets/AssetTestData.h"

namespace {

using assettest::FixtureRoot;
using assettest::ScopedDataRoot;
using assettest::WeaponStats;
using engine::DefinitionRegistry;
using engine::JsonResult;
using engine::LogType;
using engine::ScopedLogCapture;

// Rules shared by most tests. The mandatory list is about keys being present, while the check sees
// the finished record: a baseDmg of 0 passes, and -4 gives "baseDmg: must not be negative, is -4",
// with the prefix coming from InField.
DefinitionRegistry<WeaponStats>::Rules WeaponRules() {
    return {.mandatory = {"weaponType", "baseDmg"}, .check = [](const WeaponStats& w) {
                if (w.baseDmg >= 0) return JsonResult::Success();
                return std::move(JsonResult::Failure("must not be negative, is " + std::to_string(w.baseDmg))
                                     .InField("baseDmg"));
            }};
}

TEST(DefinitionRegistry, LoadsEveryDefinitionOfTheFolderById) {
    ScopedDataRoot root(FixtureRoot());
    ScopedLogCapture log(true);
    DefinitionRegistry<WeaponStats> weapons("ScriptableObjects/WeaponStats/", WeaponRules());
    EXPECT_TRUE(weapons.Load());
    std::vector<std::string> ids;
    for (const auto& d : weapons.definitions()) ids.push_back(d.id);
    // An id is the path below the folder without the extension, subfolder included. The comparison
    // is ordered, so definitions must come out sorted by path.
    EXPECT_EQ(ids, (std::vector<std::string>{"Missiles/Rocket", "Projectile/Blaster", "Projectile/Laser"}));
    ASSERT_NE(weapons.Find("Projectile/Laser"), nullptr);
    EXPECT_EQ(weapons.Find("Projectile/Laser")->baseDmg, 12);
    // An optional field left out keeps the record's default.
    EXPECT_FLOAT_EQ(weapons.Find("Projectile/Blaster")->baseFirerate, 1.0f);
    // ...and the misspelt key that caused it is pointed out.
    EXPECT_TRUE(
        log.Contains(LogType::Warning, "Projectile/Blaster.json: unknown key 'baseFirerat' is ignored"));
    // A misspelt key is only a warning, which is why Load could still return true above.
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST(DefinitionRegistry, RejectsBadFilesNamingFileAndField) {
    ScopedDataRoot root(FixtureRoot());
    ScopedLogCapture log(true);
    DefinitionRegistry<WeaponStats> weapons("Broken", WeaponRules());
    EXPECT_FALSE(weapons.Load());
    // Load reported failure, yet the one valid file in the folder is registered.
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_EQ(weapons.definitions()[0].id, "Good");

    const char* expected[] = {
        "Broken/Array.json: expected an object, got array",
        "Broken/Malformed.json: malformed JSON",
        "Broken/MissingDamage.json: baseDmg: mandatory field is missing",
        "Broken/NegativeDamage.json: baseDmg: must not be negative, is -4",
        "Broken/WrongType.json: baseDmg: expected integer, got string",
    };
    ASSERT_EQ(weapons.errors().size(), std::size(expected));
    // Errors are matched by index, so they must follow file name order: Array, Malformed,
    // MissingDamage, NegativeDamage, WrongType. The search is for a part of the text because the
    // message may hold more, such as the path in front.
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NE(weapons.errors()[i].find(expected[i]), std::string::npos) << weapons.errors()[i];
        EXPECT_TRUE(log.Contains(LogType::Error, expected[i])) << expected[i];
    }
    EXPECT_EQ(log.Count(LogType::Error), 5) << "each rejected file is logged once";
    EXPECT_EQ(weapons.Find("MissingDamage"), nullptr) << "a rejected file is not half-registered";
}

TEST(DefinitionRegistry, MandatoryFieldThatIsNoFieldIsReported) {
    ScopedDataRoot root(FixtureRoot());
    ScopedLogCapture log(true);
    // The record's field is baseDmg, so this rule could not be met by any file. It is reported as
    // a mistake in the rules themselves and fails the load even though the folder's files are
    // good.
    DefinitionRegistry<WeaponStats> weapons("ScriptableObjects/WeaponStats", {.mandatory = {"baseDamage"}});
    EXPECT_FALSE(weapons.Load());
    EXPECT_TRUE(
        log.Contains(LogType::Error, "the mandatory field 'baseDamage' is not a field of the record"));
}

TEST(DefinitionRegistry, ReloadReplacesAndUnknownIdIsLogged) {
    ScopedDataRoot root(FixtureRoot());
    ScopedLogCapture log(true);
    DefinitionRegistry<WeaponStats> weapons("ScriptableObjects/WeaponStats", WeaponRules());
    ASSERT_TRUE(weapons.Load());
    ASSERT_TRUE(weapons.Load());
    EXPECT_EQ(weapons.size(), 3u) << "a second load does not duplicate";
    // Get on an unknown id returns null and logs the id together with the folder.
    EXPECT_EQ(weapons.Get("Projectile/Railgun"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "no definition 'Projectile/Railgun' in 'ScriptableObjects/WeaponStats'"));
}

}  // namespace
