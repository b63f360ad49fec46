/*
 * Exercises the collectables manager against the shipped tables and against small broken ones
 * written to a scratch directory. The tests cover the whole course of an item: table entries,
 * weighted and restricted rolls, adding and removing, use on another item, saving and the economy
 * reset. State is held in one dictionary of records, which most tests change through the manager
 * and then read back together with the events counted by the fixture. It starts empty, so start
 * gold and energy exist only after InitItemStats. Random rolls are made repeatable by seeding
 * first.
 */
#include "data/CollectableManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <engine/assets/DataPaths.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/core/World.h>

#include "data/DataManager.h"
#include "data/WeaponIngameData.h"
#include "game/data/CollectableFixture.h"
#include "items/ItemComposite.h"
#include "ship/PlayerManager.h"

namespace {

using engine::LogType;
using engine::ScopedLogCapture;

class CollectableTest : public CollectableFixture {};

// Reaches types that are easier to give by number, such as ship pieces and fragments. The value is
// not checked, so tests can also build types that have no table entry, such as 400.
constexpr CollectableType Type(int value) {
    return static_cast<CollectableType>(value);
}

TEST_F(CollectableTest, TheShippedTablesDescribeEveryTypeInUse) {
    for (int t = 0; t <= 24; ++t) EXPECT_NE(collectables->GetStats(Type(t)), nullptr) << t;
    // Fragments are numbered in ship order: 13 belongs to ship 0, 16 to ship 3 and 22 to ship 9.
    for (int t = 13; t <= 22; ++t) EXPECT_EQ(collectables->GetShipIndexOfShipFragment(Type(t)), t - 13);
    // Every ship has pieces at every stage, so the piece rolls always have candidates.
    std::set<std::pair<int, int>> stages;
    // The array may have empty slots, hence the null check. The set counts each pair of ship and
    // stage once, however many pieces share it.
    for (const auto& s : collectables->ItemStatsArray) {
        if (s && s->collectableGroup == CollectableGroup::ShipPieces)
            stages.insert({static_cast<int>(s->shipType), s->StarRating});
    }
    // 10 ships with 5 stages each.
    EXPECT_EQ(stages.size(), 50u);
    EXPECT_TRUE(collectables->IsCraftingItem(CollectableType::Scrub));
    EXPECT_FALSE(collectables->IsCraftingItem(CollectableType::Gold));
    EXPECT_TRUE(collectables->IsRessourceItem(CollectableType::Energy));
    for (const CraftingTypeAndWeight& e : collectables->CraftItemArray)
        EXPECT_NE(e.GetGroup(), CollectableGroup::None);
}

TEST_F(CollectableTest, BadTablesAreRefusedNamingTheFieldAndChangeNothing) {
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "starwake-collectables";
    // The directory has a fixed name, so leftovers of an interrupted run are removed before
    // anything is written.
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch / "c");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the manager reads it.
    auto write = [&](const char* name, const std::string& text) {
        std::ofstream(scratch / "c" / name) << text;
    };
    // A valid entry. Listed twice it makes the duplicate case, and listed once it gives the
    // crafting cases a stats table that passes, so their refusal comes from the crafting table.
    const std::string good =
        R"({"collectableType": 24, "collectableGroup": 0, "iconSprite": "icon_gold", "itemTitle": "t", "itemDesc": "d"})";
    write("Craft.json", R"({"craftItems": [{"type": 1, "weight": 5}]})");
    struct Case {
        const char* what;
        std::string stats;
        std::string craft;
        const char* field;
    };
    // A row with an empty craft text tests the stats table, the others the crafting table. In the
    // fragment row, type 14 belongs to ship 1 (14 - 13), and the entry claims ship 3.
    const std::vector<Case> cases = {
        {"a type twice", "[" + good + "," + good + "]", "", "collectableType"},
        {"an unknown group",
         R"([{"collectableType": 1, "iconSprite": "i", "collectableGroup": 12, "itemTitle": "t", "itemDesc": "d"}])",
         "", "collectableGroup"},
        {"a piece without its ship",
         R"([{"collectableType": 30, "iconSprite": "i", "collectableGroup": 2, "StarRating": 1, "itemTitle": "t", "itemDesc": "d"}])",
         "", "shipType"},
        {"a piece without its stage",
         R"([{"collectableType": 30, "iconSprite": "i", "collectableGroup": 2, "shipType": 0, "itemTitle": "t", "itemDesc": "d"}])",
         "", "StarRating"},
        {"a fragment of the wrong ship",
         R"([{"collectableType": 14, "iconSprite": "i", "collectableGroup": 9, "shipType": 3, "itemTitle": "t", "itemDesc": "d"}])",
         "", "shipType"},
        {"a missing title",
         R"([{"collectableType": 1, "iconSprite": "i", "collectableGroup": 1, "itemDesc": "d"}])", "",
         "itemTitle"},
        {"a crafting entry that is gold", "[" + good + "]", R"({"craftItems": [{"type": 24, "weight": 5}]})",
         "type"},
        {"a negative weight", "[" + good + "]", R"({"craftItems": [{"type": 2, "weight": -1}]})", "weight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("Stats.json", R"({"collectables": )" + c.stats + "}");
        write("BadCraft.json", c.craft.empty() ? R"({"craftItems": []})" : c.craft);
        const size_t craftBefore = collectables->CraftItemArray.size();
        ScopedLogCapture log(true);
        // The scratch root applies to this one load. It has to be reset before the shipped tables
        // are loaded again at the end of the loop.
        engine::DataPaths::SetDataRoot(scratch);
        EXPECT_FALSE(collectables->LoadAuthoredValues("c/Stats", c.craft.empty() ? "c/Craft" : "c/BadCraft"));
        engine::DataPaths::SetDataRoot({});
        EXPECT_TRUE(log.Contains(LogType::Error, c.field));
        if (c.craft.empty()) {
            EXPECT_NE(collectables->GetStats(CollectableType::GreenReroll),
                      nullptr);  // the shipped table stays
        } else {
            // The refused list has a single entry, so taking it over would show in the size.
            EXPECT_EQ(collectables->CraftItemArray.size(), craftBefore);
        }
        // Puts the shipped tables back, so that no case depends on what the one before it left
        // behind.
        ASSERT_TRUE(collectables->LoadAuthoredValues());
    }
    std::filesystem::remove_all(scratch);
}

TEST_F(CollectableTest, ANewGameHoldsTheStartGoldThenTheStartEnergy) {
    // Something held from before, to show that a new game drops it.
    collectables->AddItemOfType(CollectableType::Scrub, 4);
    ResetCounts();
    collectables->InitItemStats();
    ASSERT_EQ(collectables->collectableItemDict.Count(), 2u);
    // The dictionary keeps the order in which entries were added, so gold comes first here and in
    // the event list below.
    EXPECT_EQ(collectables->collectableItemDict.begin()->first, CollectableType::Gold);
    EXPECT_EQ(collectables->GetItemCountofType(CollectableType::Gold), 1000);
    EXPECT_EQ(collectables->GetItemCountofType(CollectableType::Energy), 50);
    EXPECT_EQ(collectables->GetItemCountofType(CollectableType::Scrub), 0);
    EXPECT_EQ(collected, (std::vector<Collected>{{24, 1000}, {23, 50}}));
    EXPECT_EQ(resources, 2);
    const CollectableIngameData* gold = collectables->collectableItemDict.TryGetValue(CollectableType::Gold);
    EXPECT_EQ(gold->itemType, ItemType::Collectable);
    ASSERT_NE(gold->compositeRef, nullptr);
    // Record and composite point at each other. The address is compared, so a composite that
    // refers to a copy of the record would fail.
    EXPECT_EQ(gold->compositeRef->collectableData(), gold);
}

TEST_F(CollectableTest, RemovalsTakeAwayExactlyTheCountOrNothing) {
    collectables->AddItemOfType(CollectableType::Energy, 3);
    ResetCounts();
    {
        ScopedLogCapture log(true);
        // Asking for 5 out of 3 is refused as a whole: nothing is taken, the count stays at 3 and
        // no event is raised.
        collectables->RemoveItemCountOfType(CollectableType::Energy, 5);
        EXPECT_TRUE(log.Contains(LogType::Error, "not enough items to remove from type: Energy"));
    }
    EXPECT_EQ(collectables->GetItemCountofType(CollectableType::Energy), 3);
    EXPECT_EQ(resources, 0);
    collectables->RemoveItemCountOfType(CollectableType::Energy, 1);
    EXPECT_EQ(collectables->GetItemCountofType(CollectableType::Energy), 2);
    collectables->RemoveItemCountOfType(CollectableType::Energy, 2);
    // A count that reaches 0 removes the entry instead of keeping an empty one. Asking for the
    // count of an absent type gives 0 as well.
    EXPECT_FALSE(collectables->collectableItemDict.ContainsKey(CollectableType::Energy));
    EXPECT_EQ(collectables->GetItemCountofType(CollectableType::Energy), 0);
    // One event for each of the two removals that succeeded, 3 to 2 and 2 to 0.
    EXPECT_EQ(resources, 2);
    ScopedLogCapture log(true);
    collectables->RemoveItemCountOfType(CollectableType::Energy, 1);
    // A type that is not held is a plain log message, unlike the error for holding too few.
    EXPECT_TRUE(log.Contains(LogType::Log, "item type: Energynot in collectable Dict"));
    EXPECT_EQ(resources, 2);
    // Removals do not count as collecting, so the event for collected items stays silent
    // throughout.
    EXPECT_TRUE(collected.empty());
}

TEST_F(CollectableTest, EachKindOfCollectableRaisesItsInventoryEvent) {
    struct Case {
        CollectableType type;
        int crafting, pieces, resources;
    };
    // The three numbers are the expected counts of crafting, piece and resource events. The
    // collected event is raised for each row with the type and the full amount, also where no
    // inventory event follows.
    const std::vector<Case> cases = {{CollectableType::BlueAddMod, 1, 0, 0},
                                     {CollectableType::Gold, 0, 0, 1},
                                     {Type(40), 0, 1, 0},
                                     {Type(15), 0, 0, 0},                      // a fragment raises none
                                     {CollectableType::InertCraft, 0, 0, 0}};  // not among the crafting items
    for (const Case& c : cases) {
        SCOPED_TRACE(CollectableTypeName(c.type));
        ResetCounts();
        collectables->AddItemOfType(c.type, 2);
        EXPECT_EQ(collected, (std::vector<Collected>{{static_cast<int>(c.type), 2}}));
        EXPECT_EQ(crafting, c.crafting);
        EXPECT_EQ(pieces, c.pieces);
        EXPECT_EQ(resources, c.resources);
    }
}

TEST_F(CollectableTest, SettingACountUpdatesOrAddsSilently) {
    collectables->SetItemCountOfType(CollectableType::Gold, 7);
    EXPECT_EQ(collectables->GetItemCountofType(CollectableType::Gold), 7);
    // The count is a running total. Adding the missing entry raises nothing, changing 7 to 9
    // raises one event, and setting 0 raises two more while the entry is removed.
    EXPECT_EQ(resources, 0);
    collectables->SetItemCountOfType(CollectableType::Gold, 9);
    EXPECT_EQ(resources, 1);
    collectables->SetItemCountOfType(CollectableType::Gold, 0);
    EXPECT_FALSE(collectables->collectableItemDict.ContainsKey(CollectableType::Gold));
    EXPECT_EQ(resources, 3);
}

TEST_F(CollectableTest, WeightedPicksReturnTheFirstEntryWhoseRunningSumReachesTheDraw) {
    // The weights add up to 10. A draw of 0 is already reached by the first entry despite its
    // weight of 0, draws of 1 to 5 fall to the second with its running sum of 5, and higher ones
    // to the third.
    collectables->CraftItemArray = {
        {CollectableType::GreenReroll, 0}, {CollectableType::GreenAddMod, 5}, {CollectableType::Scrub, 5}};
    std::set<CollectableType> seen;
    for (int seed = 0; seed < 100; ++seed) {
        engine::Random::InitState(seed);
        const int r = engine::Random::Range(0, 10);
        // Seeding again with the same value makes the manager draw the number the test has just
        // seen. Without it the two would be one step apart in the sequence.
        engine::Random::InitState(seed);
        const CollectableType expected = r == 0   ? CollectableType::GreenReroll
                                         : r <= 5 ? CollectableType::GreenAddMod
                                                  : CollectableType::Scrub;
        const CollectableType picked = collectables->RollCraftItemType();
        EXPECT_EQ(picked, expected) << "draw " << r;
        seen.insert(picked);
    }
    // Guards the test itself: the 100 seeds must have produced each of the three outcomes.
    EXPECT_EQ(seen.size(), 3u);
    collectables->CraftItemArray.clear();
    // With nothing to choose from the roll gives None.
    EXPECT_EQ(collectables->RollCraftItemType(), CollectableType::None);
}

TEST_F(CollectableTest, AGroupRollStaysInTheGroup) {
    const CollectableGroup group = collectables->GetStats(CollectableType::BlueReroll)->collectableGroup;
    for (int seed = 0; seed < 50; ++seed) {
        engine::Random::InitState(seed);
        const CollectableType t = collectables->RollNewItemTypeBasedOnGroup(CollectableType::BlueReroll);
        EXPECT_TRUE(collectables->IsCollectableTypeOfGroupType(t, group)) << CollectableTypeName(t);
    }
    ScopedLogCapture log(true);
    // A type without a table entry has no group to roll in, so the result is None and the error
    // names the type.
    EXPECT_EQ(collectables->RollNewItemTypeBasedOnGroup(Type(400)), CollectableType::None);
    EXPECT_TRUE(log.Contains(LogType::Error, "ShipPiece400"));
    // Gold has no ship. The answer of -1 must be checked before it is used as an index.
    EXPECT_EQ(collectables->GetShipIndexOfShipFragment(CollectableType::Gold), -1);
    EXPECT_TRUE(log.Contains(LogType::Error, "not a ShipFragment"));
}

TEST_F(CollectableTest, ShipPieceRollsFollowTheEligibleShipsAndTheirStage) {
    for (int seed = 0; seed < 60; ++seed) {
        engine::Random::InitState(seed);
        // The seed doubles as the level, so the rolls run through levels 0 to 59 and each one has
        // a draw of its own.
        const int level = seed;
        const CollectableType fragment = collectables->RollShipPieceType(level);
        const int ship = collectables->GetShipIndexOfShipFragment(fragment);
        // Has to stop the test, because the number is used as an index on the next line and -1
        // would become a huge one.
        ASSERT_GE(ship, 0);
        EXPECT_LE(ships->PlayerShipStats[static_cast<size_t>(ship)].levelRequirement, level);

        const CollectableType piece = collectables->RollSpecificShipPieceType(level);
        const CollectableItemStatsSO* stats = collectables->GetStats(piece);
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(stats->collectableGroup, CollectableGroup::ShipPieces);
        EXPECT_LE(ships->PlayerShipStats[static_cast<size_t>(stats->shipType)].levelRequirement, level);
        // The piece fits the highest stage its ship may have at this level, not just some stage
        // below it.
        EXPECT_EQ(stats->StarRating, ships->GetMaxStageForShipTypeAtLevel(stats->shipType, level));
    }
    ScopedLogCapture log(true);
    // Level -1 is below the requirement of each ship, so there is no candidate: one error and
    // None.
    EXPECT_EQ(collectables->RollSpecificShipPieceType(-1), CollectableType::None);  // no ship drops yet
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(CollectableTest, ThePiecesOfTheNextStageStopAtTheLastStage) {
    // The stages 0, 2 and 4 lead to pieces of stage 1, 3 and 5. A ship at 5 has no next stage and
    // gets pieces of stage 5 again.
    for (int star : {0, 2, 4, 5}) {
        SCOPED_TRACE(star);
        ships->playerShipDict.TryGetValue(ShipType::Ship3)->starRating = star;
        // Type 16 is the fragment of ship 3 (16 - 13), the ship whose stars were set above.
        const std::vector<CollectableType> rolled = collectables->RollPiecesOfNextStage(Type(16), 99);
        ASSERT_EQ(rolled.size(), 5u);
        for (CollectableType t : rolled) {
            const CollectableItemStatsSO* stats = collectables->GetStats(t);
            EXPECT_EQ(stats->shipType, ShipType::Ship3);
            EXPECT_EQ(stats->StarRating, std::min(star + 1, 5));
        }
    }
}

TEST_F(CollectableTest, CraftingItemsApplyByTheirLimitsAndRequirements) {
    // The weapon record owns the composite, so the reference taken from it on the next line is
    // good for as long as the record lives.
    WeaponIngameData target(std::make_unique<ItemComposite>());
    const ItemComposite& item = *target.compositeRef;
    // Fills the slots alternating between prefix and suffix and clears the rest, so nothing
    // remains from the case before. With 3 mods, prefix1, suffix1 and prefix2 get 10, 11 and 12;
    // the numbers merely have to differ from None.
    auto withMods = [&](ItemRarity rarity, int mods) {
        target.rarity = rarity;
        ItemModType* slots[] = {&target.prefix1, &target.suffix1, &target.prefix2,
                                &target.suffix2, &target.prefix3, &target.suffix3};
        for (int i = 0; i < 6; ++i)
            *slots[i] = i < mods ? static_cast<ItemModType>(10 + i) : ItemModType::None;
    };
    struct Case {
        CollectableType type;
        ItemRarity rarity;
        int mods;
        bool applies;
    };
    // The shipped requirements: type 1 Green, 4 Blue, 7 Purple; 2 Green with a mod; 5 Blue with three; 9
    // anything with a rarity; 8 nothing.
    const std::vector<Case> cases = {
        {CollectableType::GreenAddMod, ItemRarity::Green, 1, true},
        {CollectableType::GreenAddMod, ItemRarity::Green, 2, false},
        {CollectableType::BlueAddMod, ItemRarity::Blue, 3, true},
        {CollectableType::BlueAddMod, ItemRarity::Blue, 4, false},
        {CollectableType::PurpleAddMod, ItemRarity::Purple, 6, false},
        {CollectableType::PurpleAddMod, ItemRarity::Blue, 2, false},
        {CollectableType::GreenUpgrade, ItemRarity::Green, 0, false},
        {CollectableType::GreenUpgrade, ItemRarity::Green, 1, true},
        {CollectableType::BlueUpgrade, ItemRarity::Blue, 3, true},
        {CollectableType::Scrub, ItemRarity::White, 0, false},
        {CollectableType::Scrub, ItemRarity::Purple, 5, true},
        {CollectableType::InertCraft, ItemRarity::Purple, 5, false},
        {CollectableType::WhiteToGreenReroll, ItemRarity::White, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CollectableTypeName(c.type) + " on " + std::to_string(c.mods) + " mods");
        withMods(c.rarity, c.mods);
        // The caller owns a created record. It is freed after each case and does not enter the
        // dictionary.
        std::unique_ptr<CollectableIngameData> crafting =
            collectables->CreateCollectableItemOfType(c.type, 1);
        EXPECT_EQ(crafting->CanApplyToItem(item), c.applies);
    }
    EXPECT_TRUE(collectables->collectableItemDict.empty());  // created records are nobody's yet
}

TEST_F(CollectableTest, ConsumingTheLastOneRemovesTheRecordAndRaisesOnce) {
    collectables->AddItemOfType(CollectableType::Scrub, 2);
    ResetCounts();
    collectables->collectableItemDict.TryGetValue(CollectableType::Scrub)->ConsumeOne();
    EXPECT_EQ(collectables->GetItemCountofType(CollectableType::Scrub), 1);
    // The record is looked up again for each use, because using the last one removes it and leaves
    // earlier pointers dangling.
    collectables->collectableItemDict.TryGetValue(CollectableType::Scrub)->ConsumeOne();
    EXPECT_FALSE(collectables->collectableItemDict.ContainsKey(CollectableType::Scrub));
    // One event per use. Removing the record with the second one adds none.
    EXPECT_EQ(crafting, 2);
    // An offer that is not the player's leaves the player's entry of its type alone.
    collectables->AddItemOfType(CollectableType::Scrub, 3);
    std::unique_ptr<CollectableIngameData> offer =
        collectables->CreateCollectableItemOfType(CollectableType::Scrub, 1);
    // The offer has a record of its own with a count of 1. Using it up must not be mistaken for
    // the player's last one, so the 3 held remain.
    offer->ConsumeOne();
    EXPECT_EQ(collectables->GetItemCountofType(CollectableType::Scrub), 3);
}

TEST_F(CollectableTest, CountsSurviveTheSaveDocumentsDictionaryForm) {
    collectables->InitItemStats();
    collectables->AddItemOfType(CollectableType::BlueReroll, 4);
    // Larger than 32 bits can hold, so a count narrowed on the way to the document or back would
    // come out different. The type shows that pieces are saved by number too.
    collectables->AddItemOfType(Type(77), 9'000'000'000LL);
    const nlohmann::ordered_json saved = engine::Json::ToValue(collectables->collectableItemDict);
    ASSERT_TRUE(saved.contains("m_keys"));
    // Keys and values are parallel lists in the order of adding: gold 24, energy 23, then the two
    // added above. Index 3 in the values therefore belongs to type 77.
    EXPECT_EQ(saved["m_keys"], nlohmann::ordered_json::parse("[24, 23, 3, 77]"));
    EXPECT_EQ(saved["m_values"][3]["itemCount"].get<std::int64_t>(), 9'000'000'000LL);
    EXPECT_EQ(saved["m_values"][0]["itemType"].get<int>(), 7);
    // The link to the composite is not saved, so loaded records come without it.
    EXPECT_FALSE(saved["m_values"][0].contains("compositeRef"));

    CollectableDict loaded;
    ASSERT_TRUE(engine::Json::ReadInto(saved, loaded));
    EXPECT_EQ(engine::Json::ToValue(loaded), saved);
    collectables->collectableItemDict = std::move(loaded);
    // Has to follow the move: the composites point at the records, which must already be in their
    // final place. The loop then checks each link by address.
    collectables->InitCompositeItems();
    for (const auto& entry : collectables->collectableItemDict) {
        ASSERT_NE(entry.second.compositeRef, nullptr);
        EXPECT_EQ(entry.second.compositeRef->collectableData(), &entry.second);
    }
    EXPECT_EQ(collectables->GetItemCountofType(CollectableType::Gold), 1000);

    nlohmann::ordered_json bad = saved;
    // One record with an unknown type is enough to have the whole document refused.
    bad["m_values"][1]["collectableType"] = 600;
    CollectableDict refused;
    EXPECT_FALSE(engine::Json::ReadInto(bad, refused));
}

// The economy reset takes every coin and every unit of energy, keeps both entries at 0 and says so once
// more than the removals do; other collectables stay.
TEST_F(CollectableTest, TakingAllRessourcesLeavesGoldAndEnergyAtZeroAndTheRestAlone) {
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    // The reset needs a PlayerManager; the end of the test takes it away to show what happens
    // without one.
    managers->AddComponent<PlayerManager>();
    auto* data = managers->AddComponent<DataManager>();
    struct Case {
        const char* name;
        std::int64_t gold;
        std::int64_t energy;
    };
    for (const Case& c :
         {Case{"both held", 1234, 56}, Case{"no energy", 9'000'000'000LL, 0}, Case{"nothing held", 0, 0}}) {
        SCOPED_TRACE(c.name);
        collectables->collectableItemDict.Clear();
        // An amount of 0 is not added at all, so the last case starts without entries for gold and
        // energy and shows that the reset creates them.
        if (c.gold > 0) collectables->AddItemOfType(CollectableType::Gold, c.gold);
        if (c.energy > 0) collectables->AddItemOfType(CollectableType::Energy, c.energy);
        collectables->AddItemOfType(CollectableType::Scrub, 7);
        // Comes after the adding, which raises resource events of its own.
        ResetCounts();
        ScopedLogCapture log(true);
        data->ResetGameData();
        EXPECT_EQ(log.Count(LogType::Error), 0);
        EXPECT_TRUE(collectables->collectableItemDict.ContainsKey(CollectableType::Gold));
        EXPECT_TRUE(collectables->collectableItemDict.ContainsKey(CollectableType::Energy));
        EXPECT_EQ(collectables->GetItemCountofType(CollectableType::Gold), 0);
        EXPECT_EQ(collectables->GetItemCountofType(CollectableType::Energy), 0);
        EXPECT_EQ(collectables->GetItemCountofType(CollectableType::Scrub), 7);
        // One event per removal, one per entry added back, and the closing one.
        EXPECT_EQ(resources, (c.gold > 0) + (c.energy > 0) + 2 + 1);
    }
    engine::Destroy(managers->GetComponent<PlayerManager>());
    // The frame lets the removal take effect before the reset looks for the component again.
    engine::Runtime::RunFrames(1, 1.0f / 60.0f);
    ScopedLogCapture log(true);
    data->ResetGameData();
    EXPECT_TRUE(log.Contains(LogType::Error, "ResetGameData: PlayerManager missing"));
}

}  // namespace
