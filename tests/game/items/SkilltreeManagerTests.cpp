/*
 * These tests follow a skill tree bonus from a saved node allocation to the totals of a ship.
 * Nodes are placed under the screen, allocations are saved as node indices per ship type, and the
 * manager turns them into one dictionary per ship type, keyed by the kind of bonus. From there the
 * event hub carries the bonuses into the active ship's record, which also answers the unlock
 * queries. Nodes have to be added before the first build, since the saved indices refer to what
 * the screen collects.
 */
#include "items/SkilltreeManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <engine/core/Log.h>
#include <engine/i18n/Localization.h>

#include "game/items/ShipStatsFixture.h"

namespace {

using engine::LogType;
using engine::ScopedLogCapture;

SkilltreeMod Mod(SkillModType type, int value) {
    return SkilltreeMod(type, value);
}

class SkilltreeTest : public ShipStatsFixture {};

// Node indices follow the order of the AddNode calls. Ship0 holds nodes 0 and 1, so damage sums to
// 5 + 5 = 10 and health to 20, which makes two entries from three bonuses.
TEST_F(SkilltreeTest, AllocatedNodesSumTheirBonusesPerShipType) {
    SkillNode* a = AddNode({Mod(SkillModType::IncreasedDamage, 5)});
    AddNode({Mod(SkillModType::IncreasedDamage, 5), Mod(SkillModType::AddedHealth, 20)});
    AddNode({Mod(SkillModType::AddedSpeed, 1)});
    Allocate(ShipType::Ship0, {0, 1});
    Allocate(ShipType::Ship2, {2});
    skills->CalculateAllSkilltreeDicts();

    const SkilltreeModDict& first = skills->SkilltreeModDicts()[0];
    // Asserted rather than expected, because the lookups below dereference their results without a
    // check.
    ASSERT_EQ(first.Count(), 2u);
    EXPECT_EQ(first.TryGetValue(SkillModType::IncreasedDamage)->modValue, 10);
    EXPECT_EQ(first.TryGetValue(SkillModType::AddedHealth)->modValue, 20);
    EXPECT_FALSE(first.ContainsKey(SkillModType::AddedSpeed));
    // The authored bonuses are untouched.
    EXPECT_EQ(a->modArray[0].modValue, 5);
    // Ship type 2's node counts for ship type 2 only.
    EXPECT_EQ(skills->SkilltreeModDicts()[2].TryGetValue(SkillModType::AddedSpeed)->modValue, 1);
    // Samples of ship types with no allocation; 10 is the last valid index of the eleven
    // dictionaries.
    for (int t : {1, 3, 9, 10}) EXPECT_TRUE(skills->SkilltreeModDicts()[static_cast<size_t>(t)].empty()) << t;
}

TEST_F(SkilltreeTest, TheDictionariesAreBuiltOncePerRun) {
    AddNode({Mod(SkillModType::IncreasedDamage, 5)});
    AddNode({Mod(SkillModType::AddedHealth, 20)});
    Allocate(ShipType::Ship0, {0});
    skills->CalculateAllSkilltreeDicts();
    // Allocate adds to the saved nodes, so nodes 0 and 1 are both saved from here on. The second
    // full calculation still leaves the single entry from node 0.
    Allocate(ShipType::Ship0, {1});
    skills->CalculateAllSkilltreeDicts();
    EXPECT_EQ(skills->SkilltreeModDicts()[0].Count(), 1u);
    // The screen rebuilds the changed type itself.
    skills->CreateSkilltreeModDictOfType(0);
    EXPECT_EQ(skills->SkilltreeModDicts()[0].Count(), 2u);
}

// A node allocated on the screen reaches the active ship's totals; taking it back restores them.
TEST_F(SkilltreeTest, AllocatingANodeChangesTheTotalsAndDeallocatingRestoresThem) {
    // Node 0 is saved before the first recalculation and lifts the asset's 100 health to 120. Node
    // 1 is the one toggled on the screen later.
    AddNode({Mod(SkillModType::AddedHealth, 20)});
    AddNode({Mod(SkillModType::IncreasedHealth, 10), Mod(SkillModType::AutopilotUnlock, 0)});
    Allocate(ShipType::Ship0, {0});
    hub->OnPlayerShipSwitched();  // builds the skill dictionaries and recalculates the active ship
    ShipIngameData& ship = Ship(ShipType::Ship0);
    ASSERT_EQ(ship.maxHP, 120.0f);
    // A copy, not a reference: ship refers to the live record, which the events below change.
    const ShipIngameData::GlobalModTotals before = ship.globalModTotals;
    EXPECT_FALSE(skills->IsSkillUnlocked(SkillModType::AutopilotUnlock));

    // Building every type's dictionary left the screen on the last type; showing it again brings back the
    // active ship's tree.
    screen->InitWithNewShipData();
    // The screen's allocation changes first and the event with the same index follows; the totals
    // are read only after both.
    screen->SetAllocationOfNodeIndex(true, 1);
    hub->OnSkillNodeAllocated(1);
    // The percentage applies after the flat bonus: (100 + 20) * 1.10 = 132.
    EXPECT_EQ(ship.maxHP, 132.0f);
    EXPECT_EQ(ship.globalModTotals.increasedHealth, 10);
    EXPECT_TRUE(skills->IsSkillUnlocked(SkillModType::AutopilotUnlock));
    EXPECT_TRUE(data->gameData->UnlockedShipSkills()[0].ContainsKey(1));

    screen->SetAllocationOfNodeIndex(false, 1);
    hub->OnSkillNodeAllocated(1);
    EXPECT_EQ(ship.maxHP, 120.0f);
    // Comparing the JSON values checks the serialized totals together, so a leftover in a field
    // not named here would show as well.
    EXPECT_EQ(engine::Json::ToValue(ship.globalModTotals), engine::Json::ToValue(before));
    EXPECT_FALSE(skills->IsSkillUnlocked(SkillModType::AutopilotUnlock));
    // Taking a node back removes its key from the saved dictionary; it does not stay there with
    // the value false.
    EXPECT_FALSE(data->gameData->UnlockedShipSkills()[0].ContainsKey(1));
}

TEST_F(SkilltreeTest, WithoutNodesNoShipGetsBonusesAndTheErrorIsLogged) {
    ScopedLogCapture log(true);
    Allocate(ShipType::Ship0, {0});
    skills->CalculateAllSkilltreeDicts();
    EXPECT_TRUE(log.Contains(LogType::Error, "Skillnodes not init"));
    // The list keeps its full size without nodes, so indexing it by ship type remains valid.
    EXPECT_EQ(skills->SkilltreeModDicts().size(), 11u);
    for (const SkilltreeModDict& dict : skills->SkilltreeModDicts()) EXPECT_TRUE(dict.empty());
}

TEST_F(SkilltreeTest, ASavedNodeBeyondTheTreeIsReportedNotRead) {
    AddNode({Mod(SkillModType::IncreasedDamage, 5)});
    // With one node in the tree, index 0 is valid and 7 is out of range. The bad index costs only
    // its own bonus: node 0 still contributes its 5.
    Allocate(ShipType::Ship0, {0, 7});
    ScopedLogCapture log(true);
    skills->CalculateAllSkilltreeDicts();
    EXPECT_TRUE(log.Contains(LogType::Error, "allocates node 7, which does not exist"));
    EXPECT_EQ(skills->SkilltreeModDicts()[0].TryGetValue(SkillModType::IncreasedDamage)->modValue, 5);
}

TEST_F(SkilltreeTest, UnlockQueriesAnswerOnlyForTheAbilitySkills) {
    ScopedLogCapture log(true);
    // The flag is set straight on the active ship's record, so the query is tested without nodes
    // or a recalculation.
    Ship(ShipType::Ship0).globalModTotals.ModifyDronesUnlocked = true;
    EXPECT_TRUE(skills->IsSkillUnlocked(SkillModType::ModifyDronesUnlock));
    EXPECT_FALSE(skills->IsSkillUnlocked(SkillModType::ModifyShieldsUnlock));
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_FALSE(skills->IsSkillUnlocked(SkillModType::IncreasedDamage));
    EXPECT_TRUE(log.Contains(LogType::Error, "skilltype not handled"));
    // Drops the error just provoked, so the zero count at the end speaks for the last query alone.
    log.Clear();
    // No active ship record: false, and nothing to report.
    ships->playerShipDict.Clear();
    EXPECT_FALSE(skills->IsSkillUnlocked(SkillModType::AutopilotUnlock));
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(SkilltreeTest, TheShippedTreeAndItsPhrasesLoad) {
    ScopedLogCapture log(true);
    // Uses the authored tree and values instead of AddNode. The nodes are built before
    // InitSkillNodes collects them.
    EXPECT_TRUE(screen->BuildNodesFromData());
    EXPECT_TRUE(skills->LoadAuthoredValues());
    screen->InitSkillNodes();
    ASSERT_TRUE(screen->SkillNodes());
    EXPECT_GE(screen->SkillNodes()->size(), 2u);
    // Every skill mod type has a translated description.
    for (int k = 1; k < SkillModTypeCount; ++k) {
        // The phrase keys are indexed by the numeric value of the mod type, so the two orders must
        // stay in step.
        const std::string phrase = skills->skilltreeMods[static_cast<size_t>(k)];
        EXPECT_TRUE(engine::Localization::HasPhrase(phrase)) << phrase;
        // A description equal to its key would mean the key was passed through without being
        // translated.
        EXPECT_NE(skills->GetModDesciptionWithType(static_cast<SkillModType>(k)), phrase);
    }
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

}  // namespace
