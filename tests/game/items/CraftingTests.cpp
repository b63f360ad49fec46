/*
 * Applies crafting items to guns and checks both the changed gun and what the change cost. A table
 * runs through the successful crafts and the refusals, each with its own random seed, stock and
 * empty event text. Control goes from the crafting item through the creator to the gun's
 * composite, and from there to the record, the inventory and the hub's events. A success uses up
 * one crafting item and rebuilds the composite's children, while a refusal logs an error and
 * changes nothing else.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <engine/core/Log.h>
#include <engine/core/Random.h>

#include "data/CollectableManager.h"
#include "game/items/ItemCreationFixture.h"

namespace {

using engine::LogType;
using engine::ScopedLogCapture;

// The creation managers with the shipped collectables; counts the crafting events.
class CraftingTest : public ItemCreationFixture {
protected:
    void SetUp() override {
        ItemCreationFixture::SetUp();
        collectables = engine::GameObject::Create("Collectables")->AddComponent<CollectableManager>();
        ASSERT_TRUE(collectables->LoadAuthoredValues());
        // Each listener appends its word to one shared text, so a comparison checks the order and
        // the number of the events together.
        hub->ItemCrafted.AddListener(nullptr,
                                     [this](engine::Object*, const EventArgs&) { events += "crafted "; });
        hub->UpdateCraftingMenu.AddListener(nullptr,
                                            [this](engine::Object*, const EventArgs&) { events += "menu "; });
        hub->UpdateCraftingInventory.AddListener(
            nullptr, [this](engine::Object*, const EventArgs&) { events += "inventory "; });
    }
    CollectableManager* collectables = nullptr;
    std::string events;
};

// A level-10 gun of the rarity with the slots filled from the fixture's pools.
WeaponIngameData Gun(ItemRarity rarity, std::vector<int> prefixes, std::vector<int> suffixes) {
    // The composite has to exist from the start, since ApplyCraftToItem is handed the composite
    // and not the record.
    WeaponIngameData gun(std::make_unique<ItemComposite>());
    gun.itemUID = "0123456789abcdef0123456789abcdef";
    gun.itemType = ItemType::ProjectileGun;
    gun.itemLevel = 10;
    gun.rarity = rarity;
    gun.itemName = "Old Name";
    // Index i picks the i-th slot of each kind. There are three of each, so neither list may hold
    // more than three entries.
    ItemModType* p[] = {&gun.prefix1, &gun.prefix2, &gun.prefix3};
    ItemModType* s[] = {&gun.suffix1, &gun.suffix2, &gun.suffix3};
    int* v[] = {&gun.prefix1Value1, &gun.prefix2Value1, &gun.prefix3Value1};
    for (size_t i = 0; i < prefixes.size(); ++i) {
        *p[i] = static_cast<ItemModType>(prefixes[i]);
        *v[i] = 7;
    }
    // Suffixes get a type but no value; only the prefixes carry the 7 that a craft must be seen to
    // clear.
    for (size_t i = 0; i < suffixes.size(); ++i) *s[i] = static_cast<ItemModType>(suffixes[i]);
    return gun;
}

// Where the number of new mods is drawn at random, the row gives a range from minMods to maxMods;
// otherwise both are equal.
TEST_F(CraftingTest, EachCraftingTypeChangesTheItemOrIsRefusedWithoutCost) {
    const std::vector<int> allPrefixes = {10, 18, 89}, allSuffixes = {28, 56, 60};
    struct Case {
        const char* what;
        CollectableType type;
        WeaponIngameData before;
        bool applied;
        ItemRarity rarity;
        int minMods, maxMods;
        const char* refusal;                                // logged error on a refusal
        std::function<void(const WeaponIngameData&)> more;  // further checks of the result
    };
    // Rows are pushed as temporaries because a copied record loses its composite, and an
    // initializer list would copy its elements.
    std::vector<Case> cases;
    cases.push_back({"re-roll a Purple item as Green", CollectableType::GreenReroll,
                     Gun(ItemRarity::Purple, allPrefixes, allSuffixes), true, ItemRarity::Green, 1, 2,
                     nullptr, [&](const WeaponIngameData& g) {
                         // Green has room for one prefix and one suffix, so the second and third
                         // slots of the former Purple item must be empty, values included.
                         EXPECT_EQ(g.prefix2, ItemModType::None);
                         EXPECT_EQ(g.suffix2, ItemModType::None);
                         EXPECT_EQ(g.prefix3Value1, 0);
                         EXPECT_NE(g.itemName, "Old Name");
                         EXPECT_NE(g.itemName.find(GunName()), std::string::npos);
                     }});
    cases.push_back({"scrub a Blue gun", CollectableType::Scrub, Gun(ItemRarity::Blue, {10, 18}, {28}), true,
                     ItemRarity::White, 0, 0, nullptr, [&](const WeaponIngameData& g) {
                         // Without mods the name falls back to the plain gun name, and the
                         // composite must drop its effects along with the slots.
                         EXPECT_EQ(g.itemName, GunName());
                         EXPECT_EQ(g.prefix1Value1, 0);
                         EXPECT_TRUE(g.compositeRef->children.empty());
                     }});
    cases.push_back(
        {"upgrade a Green item", CollectableType::GreenUpgrade, Gun(ItemRarity::Green, {10}, {}), true,
         ItemRarity::Blue, 2, 2, nullptr, [](const WeaponIngameData& g) {
             // An upgrade keeps the mod that was there and adds to it, unlike a re-roll, which
             // draws the mods anew.
             EXPECT_EQ(static_cast<int>(g.prefix1), 10);
             const std::string n = g.itemName;
             EXPECT_TRUE(n == "Storm Fang" || n == "Storm Lance" || n == "Iron Fang" || n == "Iron Lance")
                 << n;
         }});
    cases.push_back({"re-roll a Blue item as Purple", CollectableType::BlueToPurpleReroll,
                     Gun(ItemRarity::Blue, {10}, {28}), true, ItemRarity::Purple, 5, 6, nullptr,
                     [](const WeaponIngameData& g) { EXPECT_EQ(g.itemName, "Oblivion of Ruin"); }});
    cases.push_back({"add to a Blue item: the free prefix slot first", CollectableType::BlueAddMod,
                     Gun(ItemRarity::Blue, {10}, {}), true, ItemRarity::Blue, 2, 2, nullptr,
                     [](const WeaponIngameData& g) {
                         // Prefix 1 is taken and no suffix is set, so both a second prefix and a
                         // first suffix would be possible; the prefix wins.
                         EXPECT_NE(g.prefix2, ItemModType::None);
                         EXPECT_EQ(g.suffix1, ItemModType::None);
                     }});
    cases.push_back({"add to a Green item with a prefix: the suffix", CollectableType::GreenAddMod,
                     Gun(ItemRarity::Green, {18}, {}), true, ItemRarity::Green, 2, 2, nullptr,
                     [](const WeaponIngameData& g) { EXPECT_NE(g.suffix1, ItemModType::None); }});
    // Refusals: the item, the crafting item and the events are left alone.
    cases.push_back({"upgrade a Purple item", CollectableType::BlueUpgrade,
                     Gun(ItemRarity::Purple, {10}, {28}), false, ItemRarity::Purple, 2, 2,
                     "no upgrades for: Purple", nullptr});
    // One prefix and one suffix already fill a Green item, although a record has three slots of
    // each kind.
    cases.push_back({"add to a full Green item", CollectableType::GreenAddMod,
                     Gun(ItemRarity::Green, {10}, {28}), false, ItemRarity::Green, 2, 2,
                     "no free spot for adding mod to: Green", nullptr});
    cases.push_back({"add to a White item", CollectableType::PurpleAddMod, Gun(ItemRarity::White, {}, {}),
                     false, ItemRarity::White, 0, 0, "cannot add mod to: White", nullptr});
    cases.push_back({"an inert crafting item", CollectableType::InertCraft, Gun(ItemRarity::Blue, {10}, {28}),
                     false, ItemRarity::Blue, 2, 2, "crafting type 8", nullptr});

    int seed = 0;
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A seed of its own makes a row's draws independent of how many numbers the rows before it
        // used.
        engine::Random::InitState(++seed);
        collectables->collectableItemDict.Clear();
        // Two are stocked so that a success leaves a count of 1, which shows that exactly one was
        // taken, and the entry behind the craft pointer stays in the dictionary.
        collectables->AddItemOfType(c.type, 2);
        CollectableIngameData* craft = collectables->collectableItemDict.TryGetValue(c.type);
        WeaponIngameData& gun = c.before;
        // The whole record is kept as JSON, so a refusal that touched any stored field would be
        // noticed, not just rarity or mod count.
        const nlohmann::ordered_json unchanged = engine::Json::ToValue(gun);
        // Cleared after stocking, so that the text holds only what the craft itself raises.
        events.clear();
        ScopedLogCapture log(true);
        EXPECT_EQ(creator->ApplyCraftToItem(*craft, *gun.compositeRef), c.applied);
        EXPECT_EQ(gun.rarity, c.rarity);
        EXPECT_GE(gun.GetModCount(), c.minMods);
        EXPECT_LE(gun.GetModCount(), c.maxMods);
        // Two mods of one group on the same gun would stack the same kind of effect, so new mods
        // must avoid the groups already present.
        EXPECT_FALSE(HasRepeatedGroup(gun));
        if (c.applied) {
            EXPECT_EQ(collectables->GetItemCountofType(c.type), 1);
            EXPECT_EQ(events, "inventory crafted menu ");
            // The children must have been rebuilt from the new slots: one effect per mod, with
            // none left from before.
            EXPECT_EQ(gun.compositeRef->children.size(), static_cast<size_t>(gun.GetModCount()));
        } else {
            EXPECT_TRUE(log.Contains(LogType::Error, c.refusal));
            EXPECT_EQ(engine::Json::ToValue(gun), unchanged);
            EXPECT_EQ(collectables->GetItemCountofType(c.type), 2);
            EXPECT_EQ(events, "");
        }
        if (c.more) c.more(gun);
    }
}

TEST_F(CraftingTest, TheLastCraftingItemLeavesTheInventoryAndTheItemIsRecalculated) {
    collectables->AddItemOfType(CollectableType::Scrub, 1);
    WeaponIngameData gun = Gun(ItemRarity::Blue, {10}, {28});
    gun.prefix1Value1 = 20;  // mod 10: 20 % more damage
    // Gun() fills only the slots, so the effects have to be attached before the recalculation for
    // the 20 to count: 10 * 1.2 = 12.
    ItemCreatorManager::AttatchDecoratorModsToItem(*gun.compositeRef);
    itemStats->RecalcLocalWeaponData(gun);
    EXPECT_FLOAT_EQ(gun.damage, 12.0f);
    ASSERT_TRUE(creator->ApplyCraftToItem(
        *collectables->collectableItemDict.TryGetValue(CollectableType::Scrub), *gun.compositeRef));
    // Using the last one removes the entry itself instead of leaving it with a count of 0.
    EXPECT_FALSE(collectables->collectableItemDict.ContainsKey(CollectableType::Scrub));
    // Back at the base damage of 10 without a call from the test, so the craft itself recalculated
    // the gun.
    EXPECT_FLOAT_EQ(gun.damage, 10.0f);
}

}  // namespace
