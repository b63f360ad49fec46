/*
 * Exercises the composite that belongs to an item record: the effects built from mod slots,
 * prices, capacity checks and the link between the two when records move. Attaching reads the
 * slots, looks each type up in the prefix or suffix pool and adds an effect as a child. Capacity
 * checks weigh an item's needs and bonuses against its ship's free room. The final test loads the
 * shipped data and compares pools, allowed item types and descriptions with each other.
 */
#include "items/ItemComposite.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <engine/core/Log.h>
#include <engine/i18n/Localization.h>

#include "game/items/ItemStatsFixture.h"
#include "items/ItemDataManager.h"
#include "items/ModEffects.h"

namespace {

using engine::LogType;
using engine::ScopedLogCapture;

class ItemCompositeTest : public ItemStatsFixture {};

TEST_F(ItemCompositeTest, AttachMakesOneEffectPerFilledSlotFromItsOwnPool) {
    WeaponIngameData gun = Make<WeaponIngameData>(0, ItemType::ProjectileGun);
    gun.prefix1 = static_cast<ItemModType>(60);  // added damage as a prefix
    gun.prefix1Value1 = 4;
    gun.suffix2 = static_cast<ItemModType>(60);  // plasma resistance as a suffix
    gun.suffix2Value1 = 9;
    gun.suffix3 = static_cast<ItemModType>(200);  // in no pool
    gun.prefix3Value1 = 5;                        // a value without a mod type
    ScopedLogCapture log(true);
    Attach(gun);
    // Three slots have a type, but 200 is in no pool and gets no effect. The children come in slot
    // order, prefixes before suffixes.
    ASSERT_EQ(gun.compositeRef->children.size(), 2u);
    EXPECT_NE(dynamic_cast<LocalDamageMod*>(gun.compositeRef->children[0].get()), nullptr);
    auto* resistance = dynamic_cast<PlasmaResiMod*>(gun.compositeRef->children[1].get());
    ASSERT_NE(resistance, nullptr);
    EXPECT_EQ(resistance->mod.stat1, 9);
    EXPECT_TRUE(log.Contains(LogType::Error, "mod type 200 is not in the suffix pool"));
    // The count goes by filled type slots, so the unknown 200 is included and the lone value in
    // prefix 3 is not.
    EXPECT_EQ(gun.GetModCount(), 3);
    // The same number means different mods in the two pools, so a type can only be looked up
    // together with its kind.
    EXPECT_EQ(pools->GetPrefixModGroup(static_cast<ItemModType>(60)), ModGroupType::LocalDamageMod);
    EXPECT_EQ(pools->GetSuffixModGroup(static_cast<ItemModType>(60)), ModGroupType::PlasmaResiMod);
    EXPECT_EQ(pools->GetPrefixModGroup(static_cast<ItemModType>(28)), ModGroupType::None);
}

TEST_F(ItemCompositeTest, EveryGroupWithAnEffectHasOneAndTheOthersNone) {
    std::set<int> without;
    // Walks the group numbers one by one, so a group that gains or loses its effect changes the
    // set compared below.
    for (int g = 0; g <= 44; ++g) {
        ItemMod mod;
        mod.modGroup = static_cast<ModGroupType>(g);
        if (!MakeModEffect(mod)) without.insert(g);
    }
    EXPECT_EQ(without, (std::set<int>{0, 14, 15, 44}));
    // A leaf has no children.
    ScopedLogCapture log(true);
    InertMod leaf{ItemMod{}};
    // Adding to or removing from a leaf is logged as an error and otherwise survived, even with a
    // null child.
    leaf.AddChild(std::make_shared<InertMod>(ItemMod{}));
    leaf.RemoveChild(nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "Cannot add to a leaf"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Cannot remove from a leaf"));
}

TEST_F(ItemCompositeTest, TheFirstGroupOfAPoolHoldingAModWins) {
    pools->prefixModGroups.push_back(Group(ModGroupType::LocalCritChanceMod, {10}));
    // Has to run after a change to the pool, since it assigns the groups to the mods and sums the
    // weights.
    pools->calcWeightsSetModGroup();
    EXPECT_EQ(pools->GetPrefixModGroup(static_cast<ItemModType>(10)), ModGroupType::IncreasedLocalDamageMod);
    EXPECT_EQ(pools->GetPrefixModDescriptionWithType(static_cast<ItemModType>(10)),
              engine::Localization::Translate("modGroupDesc1"));
    EXPECT_EQ(pools->GetSuffixModDescriptionWithType(static_cast<ItemModType>(10)), "");
    EXPECT_EQ(pools->prefixTotalWeight, 100 * 8);
}

TEST_F(ItemCompositeTest, AnItemsRequirementsAreTheShipsUsedCapacity) {
    WeaponIngameData gun = Make<WeaponIngameData>(0, ItemType::ProjectileGun);
    ShieldIngameData shield = Make<ShieldIngameData>(0, ItemType::Shield);
    // The records have to be recalculated first, because that fills in the requirements that are
    // added to the ship further down.
    itemStats->RecalcLocalWeaponData(gun);
    itemStats->RecalcLocalShieldData(shield);
    ShipIngameData& ship = Ship(ShipType::Ship0);
    stats->RecalcShipStats(ship);
    gun.AddRequirementsToUsedCapacity();
    shield.AddRequirementsToUsedCapacity();
    stats->CalcAttributesForShip(ship);
    // Each sum is the gun's need plus the shield's: reactor 7 + 3, structure 4 + 2, computation 3
    // + 1.
    EXPECT_EQ(ship.usedReactor, 7 + 3);
    EXPECT_EQ(ship.usedStructure, 4 + 2);
    EXPECT_EQ(ship.usedComputation, 3 + 1);
}

TEST_F(ItemCompositeTest, OnlyTheItemTypesWithAPoolAllowMods) {
    EXPECT_EQ(pools->projectileGunModTypes.size(), 160u);
    EXPECT_EQ(pools->missileLauncherModTypes.size(), 163u);
    EXPECT_EQ(pools->attackDroneModTypes.size(), 105u);
    EXPECT_EQ(pools->utilityDroneModTypes.size(), 83u);
    EXPECT_EQ(pools->shieldModTypes.size(), 138u);
    // For guns, 129 is allowed and the next number, 130, is not, so a limit that is off by one
    // fails here.
    EXPECT_TRUE(pools->HasItemTypeModType(ItemType::ProjectileGun, static_cast<ItemModType>(129)));
    EXPECT_FALSE(pools->HasItemTypeModType(ItemType::ProjectileGun, static_cast<ItemModType>(130)));
    EXPECT_TRUE(pools->HasItemTypeModType(ItemType::Shield, static_cast<ItemModType>(238)));
    for (ItemType type :
         {ItemType::Unused2, ItemType::FiringDrone4, ItemType::Unused6, ItemType::Collectable}) {
        for (int id = 0; id <= MaxItemModType; ++id) {
            // An assertion and not an expectation, so the first wrong number ends the test instead
            // of printing a line for each one.
            ASSERT_FALSE(pools->HasItemTypeModType(type, static_cast<ItemModType>(id)))
                << static_cast<int>(type);
        }
    }
}

TEST_F(ItemCompositeTest, ThePriceGrowsWithRarityAndEveryFiveLevels) {
    struct Case {
        ItemRarity rarity;
        int level;
        int price;
    };
    // Base cost 100.
    for (const Case& c : {Case{ItemRarity::Green, 9, 300}, Case{ItemRarity::Green, 10, 450},
                          Case{ItemRarity::White, 0, 100}, Case{ItemRarity::Purple, 4, 300}}) {
        WeaponIngameData gun = Make<WeaponIngameData>(0, ItemType::ProjectileGun);
        gun.rarity = c.rarity;
        gun.itemLevel = c.level;
        EXPECT_EQ(gun.compositeRef->GetShopPrice(), c.price) << static_cast<int>(c.rarity) << " " << c.level;
    }
    ScopedLogCapture log(true);
    // A composite without a record has nothing to price: it reports 0 and logs an error.
    ItemComposite orphan;
    EXPECT_EQ(orphan.GetShopPrice(), 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "Specific Data of item not set"));
}

TEST_F(ItemCompositeTest, CapacityChecksKeepTheShipWithinItsCapacity) {
    ShipIngameData& ship = Ship(ShipType::Ship0);
    // An item with a reactor capacity mod of 5 that needs 3 reactor.
    WeaponIngameData gun = Make<WeaponIngameData>(0, ItemType::ProjectileGun);
    gun.suffix1 = static_cast<ItemModType>(28);
    gun.suffix1Value1 = 5;
    gun.ReactorReq = 3;
    struct Case {
        int freeReactor;
        bool canUnequip;
    };
    // Taking the gun off frees the 3 reactor it needs but removes the 5 it provides, so 2 must be
    // free: with 1 it has to stay on.
    for (const Case& c : {Case{1, false}, Case{2, true}}) {
        ship.reactor = 10;
        ship.usedReactor = 10 - c.freeReactor;
        EXPECT_EQ(gun.compositeRef->CanUnequip(), c.canUnequip) << c.freeReactor;
    }
    // Nothing needed fits in no room.
    WeaponIngameData free = Make<WeaponIngameData>(0, ItemType::ProjectileGun);
    ship.usedReactor = ship.reactor;
    // The reactor is full, yet an item that needs 0 still fits, so the comparison must accept
    // equality.
    EXPECT_TRUE(free.compositeRef->CanEquipReplacing(nullptr));
    // The replaced item gives back what it needs and takes its bonus along: 0 + 3 - 5 < 1.
    free.ReactorReq = 1;
    EXPECT_FALSE(free.compositeRef->CanEquipReplacing(gun.compositeRef.get()));
    // Without the bonus the exchange leaves 0 + 3 - 0 = 3 reactor, enough for the 1 needed.
    gun.suffix1Value1 = 0;
    EXPECT_TRUE(free.compositeRef->CanEquipReplacing(gun.compositeRef.get()));
    // Losing its mods, the item needs its asset's 7 reactor again: there is no room for 4 more.
    gun.suffix1Value1 = 0;
    gun.structureReq = 4;
    gun.ComputationReq = 3;
    // Structure and computation have ample room, which leaves the reactor as the only thing that
    // can decide the result.
    ship.structure = ship.computation = 10;
    ship.usedStructure = ship.usedComputation = 0;
    ship.usedReactor = ship.reactor - 3;
    EXPECT_FALSE(gun.compositeRef->CanModifyWhileEquipped());
    // Going from a need of 3 to 7 takes 4 more, and exactly 4 are free now.
    ship.usedReactor = ship.reactor - 4;
    EXPECT_TRUE(gun.compositeRef->CanModifyWhileEquipped());
}

TEST_F(ItemCompositeTest, ACopiedRecordHasNoCompositeAndAMovedOneTakesItAlong) {
    WeaponIngameData gun = Make<WeaponIngameData>(0, ItemType::ProjectileGun);
    // The raw pointer stays valid through the moves below, because they hand over ownership and
    // leave the composite where it is on the heap.
    ItemComposite* composite = gun.compositeRef.get();
    const WeaponIngameData copy = gun;
    // A composite belongs to one record and points back to it, so a copy has to start without one.
    EXPECT_EQ(copy.compositeRef, nullptr);
    WeaponIngameData moved = std::move(gun);
    EXPECT_EQ(moved.compositeRef.get(), composite);
    // The back pointer must follow to the new address; otherwise it would still point at the
    // record that was moved from.
    EXPECT_EQ(composite->weaponData(), &moved);
    EXPECT_EQ(composite->shieldData(), nullptr);
    std::vector<WeaponIngameData> list;
    list.push_back(std::move(moved));
    // The second element can make the vector grow and relocate the first. The composite must come
    // along and point to the new place, which fails if growing copies the records.
    list.emplace_back();
    EXPECT_EQ(list[0].compositeRef->weaponData(), &list[0]);
}

TEST_F(ItemCompositeTest, DisplayColoursAndDescriptionsCoverEveryValue) {
    auto* display = engine::GameObject::Create("Display")->AddComponent<ItemDataManager>();
    ScopedLogCapture log(true);
    ASSERT_TRUE(display->LoadAuthoredValues());
    // Checked before the lookup with rarity 9, which logs an error on purpose.
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_NE(display->GetRarityColour(ItemRarity::Purple), display->GetRarityColour(ItemRarity::Blue));
    EXPECT_NE(display->GetDamageTypeColor(Corvane::DamageType::Plasma),
              display->GetDamageTypeColor(Corvane::DamageType::Lightning));
    // These types have no phrase of their own and return this literal text.
    for (int type : {0, 1, 2, 3, 7}) {
        EXPECT_EQ(display->GetDamageTypeDescription(static_cast<Corvane::DamageType>(type)), "empty string");
    }
    EXPECT_EQ(display->GetDamageTypeDescription(Corvane::DamageType::Plasma),
              engine::Localization::Translate("plasmaDamage"));
    // Another player's rarity out of range is white, logged, and never read out of range.
    EXPECT_EQ(display->GetRarityColour(static_cast<ItemRarity>(9)), engine::Color(1, 1, 1, 1));
    EXPECT_TRUE(log.Contains(LogType::Error, "no colour for item rarity 9"));
}

TEST_F(ItemCompositeTest, TheShippedPoolsAndStatsAssetsLoadClean) {
    ScopedLogCapture log(true);
    ASSERT_TRUE(pools->LoadAuthoredValues());
    weapons->LoadWeaponStats();
    shields->LoadShieldStats();
    drones->LoadDroneStats();
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
    for (const auto& w : weapons->WeaponStatsSOArray()) EXPECT_TRUE(w);
    for (const auto& s : shields->ShieldStatsSOArray()) EXPECT_TRUE(s);
    // Asserted, because indices 15 and 16 are read next and would be out of range in a shorter
    // array.
    ASSERT_EQ(drones->DroneStatsSOArray().size(), 17u);
    EXPECT_EQ(drones->GetDroneStats(15)->ItemType, ItemType::UtilityDrone);
    EXPECT_EQ(drones->GetDroneStats(16)->ItemType, ItemType::UtilityDrone);
    // Every pooled mod may sit on some item, every effect group is in a pool, and every group's
    // description has a phrase.
    std::set<int> groups;
    // These are the item types that have a pool of allowed mods.
    const ItemType kinds[] = {ItemType::ProjectileGun, ItemType::MissileLauncher, ItemType::AttackDrone,
                              ItemType::UtilityDrone, ItemType::Shield};
    // Groups from both pools go into one set, so a group counts as present when either pool has
    // it.
    for (const auto* pool : {&pools->prefixModGroups, &pools->suffixModGroups}) {
        for (const ModGroup& group : *pool) {
            groups.insert(static_cast<int>(group.modGroup));
            EXPECT_TRUE(engine::Localization::HasPhrase(group.modDescription)) << group.modDescription;
            for (const ItemMod& mod : group.itemMods) {
                bool allowed = false;
                // One matching item type is enough; a mod that no type accepts could never be
                // placed on an item.
                for (ItemType kind : kinds) allowed = allowed || pools->HasItemTypeModType(kind, mod.modType);
                EXPECT_TRUE(allowed) << static_cast<int>(mod.modType);
                // Each mod carries a copy of its group's number, and effects are chosen by that
                // copy, so the two must agree.
                EXPECT_EQ(mod.modGroup, group.modGroup);
            }
        }
    }
    // The range without 14 and 15 matches the groups for which MakeModEffect returned an effect
    // above, so no effect lacks a mod that can bring it into play.
    for (int g = 1; g <= 43; ++g) {
        if (g != 14 && g != 15) {
            EXPECT_TRUE(groups.contains(g)) << "group " << g;
        }
    }
    EXPECT_GT(pools->prefixTotalWeight, 0);
}

}  // namespace
