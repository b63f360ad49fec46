#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/items/ItemStatsFixture.h"
#include "items/ItemCreatorManager.h"
#include "items/ItemNameManager.h"
#include "items/ItemWeightManager.h"

// The item managers plus the creation ones: a rarity table of 500/300/150/50, tier chances 60/30, and word
// lists of known words (with stray spaces around the words, which the generated names trim).
class ItemCreationFixture : public ItemStatsFixture {
protected:
    void SetUp() override {
        ItemStatsFixture::SetUp();
        engine::GameObject* creation = engine::GameObject::Create("Creation Managers");
        weights = creation->AddComponent<ItemWeightManager>();
        weights->SmallTierChance = 60;
        weights->DecentTierChance = 30;
        weights->rarityWeightsArray = {Entry(ItemRarity::White, 500), Entry(ItemRarity::Green, 300),
                                       Entry(ItemRarity::Blue, 150), Entry(ItemRarity::Purple, 50)};
        names = creation->AddComponent<ItemNameManager>();
        names->BlueWeaponNamePrefixes = {" Storm", "Iron "};
        names->BlueWeaponNameSuffixes = {"Fang", "Lance"};
        names->PurpleWeaponNames = {"Oblivion"};
        names->PurpleWeaponSuffixes = {"of Ruin "};
        names->ShieldPrefixNames = {"Aegis"};
        names->BlueShieldSuffixNames = {"Screen"};
        names->PurpleShieldSuffixNames = {"of Stars"};
        names->UtilityDronePrefix = {"Keen"};
        names->UtilityDroneSuffix = {"Eye"};
        names->PurpleUtilityDroneSuffix = {"Oracle"};
        names->SpaceshipNamePrefix = {"Swift"};
        names->SpaceshipNameSuffix = {"Arrow"};
        creator = creation->AddComponent<ItemCreatorManager>();
    }

    static ItemWeightManager::ItemRarityEntry Entry(ItemRarity rarity, int weight) {
        ItemWeightManager::ItemRarityEntry entry;
        entry.itemType = rarity;
        entry.baseWeight = weight;
        return entry;
    }

    // The filled prefix (or suffix) slots of a record, in slot order.
    static std::vector<ItemModType> Mods(const SharedCompositeData& d, bool prefix) {
        std::vector<ItemModType> mods;
        for (ItemModType t : prefix ? std::vector{d.prefix1, d.prefix2, d.prefix3}
                                    : std::vector{d.suffix1, d.suffix2, d.suffix3}) {
            if (t != ItemModType::None) mods.push_back(t);
        }
        return mods;
    }

    // Whether two prefixes, or two suffixes, of the record share a mod group.
    bool HasRepeatedGroup(const SharedCompositeData& d) const {
        for (bool prefix : {true, false}) {
            std::set<ModGroupType> groups;
            for (ItemModType t : Mods(d, prefix)) {
                const ModGroupType g = prefix ? pools->GetPrefixModGroup(t) : pools->GetSuffixModGroup(t);
                if (!groups.insert(g).second) return true;
            }
        }
        return false;
    }

    // The translated name of weapon type 0.
    std::string GunName() const { return weapons->GetWeaponTypeString(0); }

    ItemWeightManager* weights = nullptr;
    ItemNameManager* names = nullptr;
    ItemCreatorManager* creator = nullptr;
};
