#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "foundation/Singleton.h"
#include "items/ItemMod.h"
#include "items/ItemModType.h"
#include "items/ItemType.h"
#include "items/ModGroupType.h"

// The authored prefix and suffix mod pools and the fixed lists of mod types each item type may carry.
// Every search runs over the groups in order and over a group's mods in order: the first match wins.
class ModpoolManager : public Singleton<ModpoolManager> {
public:
    static constexpr std::string_view PrefixPoolPath = "Modpools/Prefixes";
    static constexpr std::string_view SuffixPoolPath = "Modpools/Suffixes";

    engine::Ref<engine::GameObject> LevelModPool;  // read by the level generation
    std::vector<ModGroup> prefixModGroups;
    std::vector<ModGroup> suffixModGroups;
    int prefixTotalWeight = 0;
    int suffixTotalWeight = 0;
    std::vector<int> projectileGunModTypes;
    std::vector<int> missileLauncherModTypes;
    std::vector<int> attackDroneModTypes;
    std::vector<int> utilityDroneModTypes;
    std::vector<int> shieldModTypes;

    ModpoolManager();

    // Reads both pools and runs calcWeightsSetModGroup on them. A bad file (a mod type outside 1 to 291,
    // a group outside 0 to 43, bounds the wrong way round, a negative weight) is logged naming the file and
    // the field, and that pool stays as it was.
    bool LoadAuthoredValues(std::string_view prefixPath = PrefixPoolPath,
                            std::string_view suffixPath = SuffixPoolPath);

    bool HasItemTypeModType(ItemType itemType, ItemModType modType) const;
    // None when the pool has no mod of that type.
    const ItemMod* GetPrefixMod(ItemModType modType) const;
    const ItemMod* GetSuffixMod(ItemModType modType) const;
    ModGroupType GetPrefixModGroup(ItemModType modType) const;
    ModGroupType GetSuffixModGroup(ItemModType modType) const;
    // The translated description of the first group holding the mod type; empty when none does.
    std::string GetPrefixModDescriptionWithType(ItemModType modType) const;
    std::string GetSuffixModDescriptionWithType(ItemModType modType) const;
    // Every mod takes its group's number; the total weights are summed.
    void calcWeightsSetModGroup();

    // The summed weight of the pool's mods that the item type may carry from that level on.
    int GetTotalPrefixWeightForLevel(int level, ItemType itemType) const;
    int GetTotalSuffixWeightForLevel(int level, ItemType itemType) const;
    // The mod whose share of the level's weights holds the roll, skipping mods whose group is taken by
    // the item's other slots (taken1, taken2: mod types, None for an empty slot); a skipped mod's share
    // passes to the next available one. None, after logging, when no mod is available.
    const ItemMod* GetPrefixByWeight(int roll, int level, ItemType itemType, ItemModType taken1,
                                     ItemModType taken2) const;
    const ItemMod* GetSuffixByWeight(int roll, int level, ItemType itemType, ItemModType taken1,
                                     ItemModType taken2) const;
    // False when a taken slot holds a mod of the mod's group; for prefixes the first slot also keeps
    // out the opposite one of the two mutually exclusive groups.
    bool IsPrefixModGroupAvailable(const ItemMod& mod, ItemModType taken1, ItemModType taken2) const;
    bool IsSuffixModGroupAvailable(const ItemMod& mod, ItemModType taken1, ItemModType taken2) const;

private:
    template <class Available>
    const ItemMod* GetByWeight(const std::vector<ModGroup>& pool, int roll, int level, ItemType itemType,
                               Available&& available) const;
    int GetTotalWeightForLevel(const std::vector<ModGroup>& pool, int level, ItemType itemType) const;
};
