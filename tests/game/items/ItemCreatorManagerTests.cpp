/*
 * Checks rarity rolls, reward tiers, weighted mod picks, item names and whole created items
 * against the managers the fixture sets up. Tests first reshape the public tables (rarity weights,
 * mod groups, word lists), then call the manager that reads them. The random tests share one
 * static generator: some take the expected draw themselves and seed again, so that the manager
 * sees the same number. Refusals are read from a log capture opened before the failing call. The
 * last tests load the authored pools to check distribution, mod counts and repeatability.
 */
#include "items/ItemCreatorManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <engine/core/Log.h>
#include <engine/core/Random.h>

#include "game/items/ItemCreationFixture.h"

namespace {

using engine::LogType;
using engine::ScopedLogCapture;

class ItemCreationTest : public ItemCreationFixture {
protected:
    // A small prefix pool for the weighted picks: groups A (mods 10, 11), B (18), C (89), each weight 100.
    void UseSmallPrefixPool() {
        // Group order matters: picks walk the groups in this order, so rolls 0 to 199 fall in A,
        // 200 to 299 in B and 300 to 399 in C.
        pools->prefixModGroups = {Group(ModGroupType::IncreasedLocalDamageMod, {10, 11}),
                                  Group(ModGroupType::LocalFireRateMod, {18}),
                                  Group(ModGroupType::LocalProjectileSpreadMod, {89})};
        // Runs once the groups are in place; tests that change a group or a level requirement
        // afterwards run it again before asking for totals or picks.
        pools->calcWeightsSetModGroup();
    }
};

// Odd weights make the truncation visible: at +50 percent Green's 301 becomes 451.5 and is kept as
// 451, Blue's 151 gives 226 and Purple's 51 gives 76. White stays at 501 for every bonus, so at
// -100 it is the only entry with a weight left and the running sum stays flat at 501.
TEST_F(ItemCreationTest, TheRarityBonusScalesEveryWeightButWhitesAndTruncates) {
    weights->rarityWeightsArray = {Entry(ItemRarity::White, 501), Entry(ItemRarity::Green, 301),
                                   Entry(ItemRarity::Blue, 151), Entry(ItemRarity::Purple, 51)};
    struct Case {
        int bonus;
        std::vector<int> weights, sums;
    };
    const std::vector<Case> cases = {{0, {501, 301, 151, 51}, {501, 802, 953, 1004}},
                                     {50, {501, 451, 226, 76}, {501, 952, 1178, 1254}},
                                     {-100, {501, 0, 0, 0}, {501, 501, 501, 501}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonus);
        weights->CalcWeightsWithRarityBonus(c.bonus);
        weights->CalcRarityWeightsSums();
        for (size_t i = 0; i < c.weights.size(); ++i) {
            EXPECT_EQ(weights->rarityWeightsArray[i].weight, c.weights[i]);
            EXPECT_EQ(weights->rarityWeightsArray[i].weightSum, c.sums[i]);
        }
    }
}

TEST_F(ItemCreationTest, TheActiveShipsRarityBonusReachesTheRoll) {
    // With every weight 0 but Purple's, a bonus of -100 leaves nothing but the first entry at draw 0.
    weights->rarityWeightsArray = {Entry(ItemRarity::Green, 0), Entry(ItemRarity::Purple, 10)};
    ships->GetCurrenActiveShip()->itemRarityBonus = -100;
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        EXPECT_EQ(weights->RollRarityType(), ItemRarity::Green);
    }
    // Without the bonus the draw runs over 0 to 10, and only a draw of 0 gives the first entry.
    ships->GetCurrenActiveShip()->itemRarityBonus = 0;
    for (int seed = 0; seed < 40; ++seed) {
        // Takes the draw first and then rewinds the generator, which works because the roll makes
        // its own draw over the same range, 0 to the weight total.
        engine::Random::InitState(seed);
        const int r = engine::Random::Range(0, 10);
        engine::Random::InitState(seed);
        // A draw equal to a running sum still belongs to that entry: Green has weight 0 and sum 0,
        // yet draw 0 gives it. Higher draws pass it and reach Purple.
        EXPECT_EQ(weights->RollRarityType(), r == 0 ? ItemRarity::Green : ItemRarity::Purple) << "draw " << r;
    }
}

TEST_F(ItemCreationTest, AnEmptyRarityTableLogsAndRollsWhite) {
    weights->rarityWeightsArray.clear();
    ScopedLogCapture log(true);
    EXPECT_EQ(weights->RollRarityType(), ItemRarity::White);
    EXPECT_TRUE(log.Contains(LogType::Error, "should have rolled somethig"));
}

TEST_F(ItemCreationTest, RewardAmountsFollowTheLevelAndTheTierChances) {
    struct Case {
        int level, energy, gold;
    };
    // The amounts step up once per ten levels by integer division: energy is 50 x (level / 10 +
    // 1), so level 19 still gives 100 and level 25 gives 150. Gold takes the same steps at a
    // hundred times the amount, while the reversal points stay at 3 for every level tried.
    for (const Case& c : std::vector<Case>{
             {0, 50, 5000}, {9, 50, 5000}, {10, 100, 10000}, {19, 100, 10000}, {25, 150, 15000}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(weights->GetEnergyTierAmount(c.level), c.energy);
        EXPECT_EQ(weights->GetGoldTierAmount(c.level), c.gold);
        EXPECT_EQ(weights->GetReversalpointsAmount(c.level), 3);
    }
    // The tier follows the one draw of 0 to 100: below 60 gives 1, below 90 gives 2, else 5.
    std::map<int, int> seen;
    // The fixture's chances add up to the limits: 60 for the small tier, 60 + 30 = 90 for the
    // decent one, and draws from 90 on fall through to 5. A draw of exactly 60 is already tier 2.
    for (int seed = 0; seed < 300; ++seed) {
        engine::Random::InitState(seed);
        const int r = engine::Random::Range(0, 100);
        engine::Random::InitState(seed);
        const int tier = weights->GetRewardTierAmount();
        EXPECT_EQ(tier, r < 60 ? 1 : r < 90 ? 2 : 5) << "draw " << r;
        ++seen[tier];
    }
    EXPECT_EQ(seen.size(), 3u);
    // The amounts draw once and discard it, so the next draw moves on.
    engine::Random::InitState(7);
    engine::Random::Range(0, 100);
    // The reference is the second draw after the seed; the amount asked for below has to use up
    // exactly one draw for the two sequences to line up.
    const int second = engine::Random::Range(0, 1000);
    engine::Random::InitState(7);
    weights->GetGoldTierAmount(3);
    EXPECT_EQ(engine::Random::Range(0, 1000), second);
}

TEST_F(ItemCreationTest, AWeightedPickPassesATakenGroupsShareOnward) {
    UseSmallPrefixPool();
    const ItemModType none = ItemModType::None;
    const ItemModType a = static_cast<ItemModType>(10);  // group A
    const ItemModType b = static_cast<ItemModType>(18);  // group B
    const ItemModType c = static_cast<ItemModType>(89);  // group C
    EXPECT_EQ(pools->GetTotalPrefixWeightForLevel(1, ItemType::ProjectileGun), 400);
    struct Case {
        const char* name;
        int roll;
        ItemModType taken1, taken2;
        int expected;  // mod type, 0 for none
    };
    // A taken group keeps its slice of the range, and a roll in it goes to the next available
    // group, or back to the first one when none follows. Roll 50 lies in A's 0 to 199, so with A
    // taken it gives B's mod 18; roll 399 lies in C, the last group, so with C taken it starts
    // over at mod 10.
    const std::vector<Case> cases = {
        {"first mod", 0, none, none, 10},
        {"second mod of A", 150, none, none, 11},
        {"B", 250, none, none, 18},
        {"C", 399, none, none, 89},
        {"A taken: its share goes to B", 50, a, none, 18},
        {"A taken as second slot", 150, none, a, 18},
        {"C taken: back to the first available", 399, c, none, 10},
        {"A and C taken", 20, a, c, 18},
        {"B and C taken, roll in C", 350, b, c, 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const ItemMod* mod = pools->GetPrefixByWeight(k.roll, 1, ItemType::ProjectileGun, k.taken1, k.taken2);
        ASSERT_NE(mod, nullptr);
        EXPECT_EQ(static_cast<int>(mod->modType), k.expected);
    }
    // Every group taken, and no mod for the item type: none, logged.
    pools->prefixModGroups.pop_back();
    // Only A and B remain, and both are passed as taken below, so no group is left to receive the
    // share.
    pools->calcWeightsSetModGroup();
    ScopedLogCapture log(true);
    EXPECT_EQ(pools->GetPrefixByWeight(10, 1, ItemType::ProjectileGun, a, b), nullptr);
    EXPECT_EQ(pools->GetPrefixByWeight(0, 1, ItemType::Shield, none, none), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST_F(ItemCreationTest, TheEntryTestKeepsOutModsAboveTheLevelOrForeignToTheItemType) {
    UseSmallPrefixPool();
    pools->prefixModGroups[0].itemMods[0].levelRequirement = 5;  // mod 10
    pools->calcWeightsSetModGroup();
    // The requirement is inclusive: level 4 loses mod 10's weight of 100, level 5 has it back. A
    // roll at level 4 therefore runs over 300, not 400.
    EXPECT_EQ(pools->GetTotalPrefixWeightForLevel(4, ItemType::ProjectileGun), 300);
    EXPECT_EQ(pools->GetTotalPrefixWeightForLevel(5, ItemType::ProjectileGun), 400);
    // A mod that fails the entry test takes up no part of the range, so roll 0 belongs to mod 11.
    // A taken group differs: its share stays in the range and is passed on.
    EXPECT_EQ(
        static_cast<int>(
            pools->GetPrefixByWeight(0, 4, ItemType::ProjectileGun, ItemModType::None, ItemModType::None)
                ->modType),
        11);
    // Mod 89 is not one a shield may carry; 10 to 18 neither: nothing for shields.
    EXPECT_EQ(pools->GetTotalPrefixWeightForLevel(10, ItemType::Shield), 0);
}

TEST_F(ItemCreationTest, TheTwoSpreadGroupsExcludeEachOtherOnlyThroughTheFirstPrefix) {
    ItemMod spread;
    spread.modGroup = ModGroupType::LocalProjectileSpreadMod;
    ItemMod second;
    second.modGroup = ModGroupType::LocalProjectileSpreadSecondMod;
    pools->prefixModGroups = {Group(ModGroupType::LocalProjectileSpreadMod, {89}),
                              Group(ModGroupType::LocalProjectileSpreadSecondMod, {90}),
                              Group(ModGroupType::LocalFireRateMod, {18})};
    pools->calcWeightsSetModGroup();
    const ItemModType s1 = static_cast<ItemModType>(89), s2 = static_cast<ItemModType>(90),
                      fire = static_cast<ItemModType>(18), none = ItemModType::None;
    // A candidate is refused when its own group is taken, and the two spread groups also refuse
    // each other, but that second rule looks at the first taken mod alone. With 89 passed as the
    // second taken mod, the other spread group is still open while 89's own group is not.
    EXPECT_FALSE(pools->IsPrefixModGroupAvailable(second, s1, none));
    EXPECT_FALSE(pools->IsPrefixModGroupAvailable(spread, s2, none));
    EXPECT_TRUE(pools->IsPrefixModGroupAvailable(second, fire, s1));
    EXPECT_FALSE(pools->IsPrefixModGroupAvailable(spread, fire, s1));
    EXPECT_TRUE(pools->IsSuffixModGroupAvailable(spread, none, none));
}

TEST_F(ItemCreationTest, AModsValuesAreDrawnWithinItsBoundsUpperExcluded) {
    // A pool of one mod makes the pick certain, so the seeds vary nothing but the rolled values.
    pools->prefixModGroups = {Group(ModGroupType::IncreasedLocalDamageMod, {10})};
    ItemMod& mod = pools->prefixModGroups[0].itemMods[0];
    mod.stat1Min = 5;
    mod.stat1Max = 10;
    mod.stat2Min = 7;
    // Equal bounds leave no range to draw from, and the value is then the bound itself.
    mod.stat2Max = 7;
    pools->calcWeightsSetModGroup();
    std::set<int> firsts;
    for (int seed = 0; seed < 200; ++seed) {
        engine::Random::InitState(seed);
        WeaponIngameData gun = Make<WeaponIngameData>(0, ItemType::ProjectileGun);
        gun.itemLevel = 1;
        // The mod is added through the composite but lands in the record's own slot fields, which
        // the checks read.
        creator->AddPrefixToItem(*gun.compositeRef);
        ASSERT_EQ(static_cast<int>(gun.prefix1), 10);
        firsts.insert(gun.prefix1Value1);
        EXPECT_EQ(gun.prefix1Value2, 7);
    }
    EXPECT_EQ(firsts, (std::set<int>{5, 6, 7, 8, 9}));
}

TEST_F(ItemCreationTest, AFourthPrefixOrSuffixChangesNothing) {
    WeaponIngameData gun = Make<WeaponIngameData>(0, ItemType::ProjectileGun);
    gun.itemLevel = 1;
    gun.prefix1 = static_cast<ItemModType>(10);
    gun.prefix2 = static_cast<ItemModType>(18);
    gun.prefix3 = static_cast<ItemModType>(89);
    gun.suffix1 = static_cast<ItemModType>(28);
    gun.suffix2 = static_cast<ItemModType>(56);
    gun.suffix3 = static_cast<ItemModType>(60);
    const WeaponIngameData before = gun;
    ScopedLogCapture log(true);
    creator->AddPrefixToItem(*gun.compositeRef);
    creator->AddSuffixToItem(*gun.compositeRef);
    EXPECT_TRUE(log.Contains(LogType::Error, "cannot add 4th prefix"));
    EXPECT_TRUE(log.Contains(LogType::Error, "cannot add 4th suffix"));
    // The saved form holds mod types and rolled values alike, so a value written before the
    // refusal would show up here too.
    EXPECT_EQ(engine::Json::ToValue(gun), engine::Json::ToValue(before));
}

// Words are trimmed before they are joined by single spaces. A null mod drops its word together
// with that space, so none is left over at either end.
TEST_F(ItemCreationTest, PrefixSuffixNamesJoinTrimmedWords) {
    ItemMod prefix;
    prefix.modName = " Sharp ";
    ItemMod suffix;
    suffix.modName = "of Speed  ";
    EXPECT_EQ(ItemCreatorManager::CreatePrefixSuffixName("Gun", &prefix, &suffix), "Sharp Gun of Speed");
    EXPECT_EQ(ItemCreatorManager::CreatePrefixSuffixName("Gun", nullptr, &suffix), "Gun of Speed");
    EXPECT_EQ(ItemCreatorManager::CreatePrefixSuffixName("Gun", &prefix, nullptr), "Sharp Gun");
    EXPECT_EQ(ItemCreatorManager::CreatePrefixSuffixName("Gun", nullptr, nullptr), "Gun");
}

TEST_F(ItemCreationTest, GeneratedNamesAreTwoTrimmedWordsAndAnEmptyListIsLogged) {
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        const std::string name = names->GenerateRareItemName();
        EXPECT_TRUE(name == "Storm Fang" || name == "Storm Lance" || name == "Iron Fang" ||
                    name == "Iron Lance")
            << name;
    }
    // The lists used from here on hold one word each, so these names do not depend on the seed.
    EXPECT_EQ(names->GenerateEpicItemName(), "Oblivion of Ruin");
    EXPECT_EQ(names->GenerateEpicShieldName(), "Aegis of Stars");
    EXPECT_EQ(names->GenerateRareUtilityDroneName(), "Keen Eye");
    EXPECT_EQ(names->GenerateShipName(), "Swift Arrow");
    // An empty list costs the name its second word, not the whole name: the remaining word comes
    // back without a trailing space, and the error names the list.
    names->BlueShieldSuffixNames.clear();
    ScopedLogCapture log(true);
    EXPECT_EQ(names->GenerateRareShieldName(), "Aegis");
    EXPECT_TRUE(log.Contains(LogType::Error, "BlueShieldSuffixNames"));
}

TEST_F(ItemCreationTest, AGreenWeaponIsNamedByTheModsItRolled) {
    int seen = 0;
    for (int seed = 0; seed < 60; ++seed) {
        engine::Random::InitState(seed);
        std::unique_ptr<WeaponIngameData> gun = creator->CreateWeapon(ItemRarity::Green, 0, 10);
        ASSERT_NE(gun, nullptr);
        const ItemMod* prefix = pools->GetPrefixMod(gun->prefix1);
        const ItemMod* suffix = pools->GetSuffixMod(gun->suffix1);
        std::string expected = GunName();
        // Mod names are joined untrimmed here, while the generator trims them, so the two agree
        // only for names without outer spaces.
        if (prefix) expected = prefix->modName + " " + expected;
        if (suffix) expected += " " + suffix->modName;
        EXPECT_EQ(gun->itemName, expected);
        seen |= (prefix && !suffix) ? 1 : (!prefix && suffix) ? 2 : 4;
    }
    EXPECT_EQ(seen, 7);  // prefix only, suffix only and both were all rolled
}

TEST_F(ItemCreationTest, CreatedItemsGetTheirKindsRecordLevelRarityAndName) {
    engine::Random::InitState(3);
    std::unique_ptr<WeaponIngameData> white = creator->CreateWeapon(ItemRarity::White, 1, 4);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->itemType, ItemType::MissileLauncher);
    EXPECT_EQ(white->itemLevel, 4);
    EXPECT_EQ(white->GetModCount(), 0);
    EXPECT_EQ(white->itemName, weapons->GetWeaponTypeString(1));
    EXPECT_FALSE(white->isPlayerOwned);
    EXPECT_EQ(white->itemUID.size(), 32u);
    EXPECT_GT(white->damage, 0.0f);  // recalculated from its asset

    std::unique_ptr<WeaponIngameData> purple = creator->CreateWeapon(ItemRarity::Purple, 0, 10);
    ASSERT_NE(purple, nullptr);
    EXPECT_EQ(purple->itemName, "Oblivion of Ruin");
    // Each mod in the record's slots has exactly one child on the composite.
    EXPECT_EQ(purple->compositeRef->children.size(), static_cast<size_t>(purple->GetModCount()));

    std::unique_ptr<ShieldIngameData> shield = creator->CreateShield(ItemRarity::Blue, 0, 10);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->itemName, "Aegis Screen");
    EXPECT_EQ(shield->itemType, ItemType::Shield);
    EXPECT_GT(shield->Hitpoints, 0.0f);
}

TEST_F(ItemCreationTest, UnknownRaritiesAndBaseTypesAreRefused) {
    ScopedLogCapture log(true);
    EXPECT_EQ(creator->CreateWeapon(ItemRarity::Yellow, 0, 1), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "failed to create Weapon"));
    // Cleared so that the next check cannot be met by the message of the call before.
    log.Clear();
    EXPECT_EQ(creator->CreateWeapon(ItemRarity::Green, 99, 1), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "failed to create Weapon"));
    log.Clear();
    EXPECT_EQ(creator->CreateShield(ItemRarity::Green, 99, 1), nullptr);
    EXPECT_EQ(creator->CreateDrone(ItemRarity::Green, 999, 1), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "failed to create Drone"));
    // A drone of rarity Yellow is made, without mods, and keeps its (empty) name.
    std::unique_ptr<DroneIngameData> drone = creator->CreateDrone(ItemRarity::Yellow, 0, 1);
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(drone->GetModCount(), 0);
    EXPECT_EQ(drone->itemName, "");
}

// The shipped pools, 1,000 creations of rolled rarity: the rarities follow the weights, each rarity gets
// its number of mods and no item carries two prefixes or two suffixes of one group.
TEST_F(ItemCreationTest, SeededCreationsFollowTheWeightsAndNeverRepeatAGroup) {
    ASSERT_TRUE(pools->LoadAuthoredValues());
    // The fixed seed gives the same counts on every run, so the statistical check below cannot
    // fail now and then.
    engine::Random::InitState(20261230);
    constexpr int N = 1000;
    std::map<ItemRarity, int> counts;
    const std::map<ItemRarity, std::pair<int, int>> modCounts = {{ItemRarity::White, {0, 0}},
                                                                 {ItemRarity::Green, {1, 2}},
                                                                 {ItemRarity::Blue, {3, 4}},
                                                                 {ItemRarity::Purple, {5, 6}}};
    for (int i = 0; i < N; ++i) {
        const ItemRarity rarity = weights->RollRarityType();
        ++counts[rarity];
        std::unique_ptr<SharedCompositeData> item;
        const int level = 1 + i % 60;
        // The index drives kind, base type and level. Weapons come at 0, 3, 6 and so on, so i % 2
        // alternates between the gun and the launcher; levels run from 1 to 60 and start over.
        if (i % 3 == 0) item = creator->CreateWeapon(rarity, i % 2, level);
        if (i % 3 == 1) item = creator->CreateShield(rarity, 0, level);
        if (i % 3 == 2) item = creator->CreateDrone(rarity, 0, level);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->rarity, rarity);
        // Prefixes and suffixes are checked apart, so one group may occur once on each side.
        EXPECT_FALSE(HasRepeatedGroup(*item)) << "item " << i;
        const auto [low, high] = modCounts.at(rarity);
        EXPECT_GE(item->GetModCount(), low) << "item " << i;
        EXPECT_LE(item->GetModCount(), high) << "item " << i;
    }
    // Tolerance: four standard deviations of a binomial count. The last entry is hit one draw less often
    // than its weight, which is far inside that.
    const std::map<ItemRarity, double> expected = {{ItemRarity::White, 0.5},
                                                   {ItemRarity::Green, 0.3},
                                                   {ItemRarity::Blue, 0.15},
                                                   {ItemRarity::Purple, 0.05}};
    for (const auto& [rarity, p] : expected) {
        // White: 4 x sqrt(1000 x 0.5 x 0.5) is about 63, so 437 to 563 pass. Purple: 4 x sqrt(1000
        // x 0.05 x 0.95) is about 28, so 23 to 77 pass. The shares assume the fixture's table,
        // whose weights add up to 1000, and no rarity bonus on the active ship.
        const double tolerance = 4.0 * std::sqrt(N * p * (1.0 - p));
        EXPECT_NEAR(counts[rarity], N * p, tolerance) << "rarity " << static_cast<int>(rarity);
    }
}

TEST_F(ItemCreationTest, TheSameSeedRepeatsAnItem) {
    ASSERT_TRUE(pools->LoadAuthoredValues());
    auto make = [&] {
        engine::Random::InitState(99);
        // The rolled rarity is only returned for comparison; the weapon is fixed at Purple so that
        // there are many mods to compare. The roll still has to come first in both runs, as it
        // moves the generator on.
        const ItemRarity rarity = weights->RollRarityType();
        std::unique_ptr<WeaponIngameData> gun = creator->CreateWeapon(ItemRarity::Purple, 0, 30);
        gun->itemUID.clear();  // ids and times come from elsewhere
        gun->creationTime = 0;
        return std::make_pair(rarity, engine::Json::ToValue(*gun));
    };
    const auto first = make();
    const auto second = make();
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    // Purple carries at least five mods and there are only three suffix slots, so the first prefix
    // must be set.
    EXPECT_NE(first.second["prefix1"].get<int>(), 0);  // a Purple item: its mods were rolled and repeated
}

}  // namespace
