/*
 * Holds the prefix and suffix mod pools and answers lookups and weighted picks on them. Loading
 * checks each file, replaces the pool if it is valid, and then copies every group's id into its
 * mods, which the group lookups and the exclusion of taken groups depend on. A pick filters by
 * item type and level, then walks the running weight sum with a roll supplied by the caller,
 * normally scaled to the matching total for that level. Prefixes and suffixes share the walking
 * code and differ in pool and exclusion rule.
 */
#include "items/ModpoolManager.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

#include <engine/assets/Json.h>
#include <engine/assets/Resources.h>
#include <engine/core/Log.h>
#include <engine/i18n/Localization.h>

namespace {

// The root object of a pool file, which keeps its list under "groups".
struct ModPool {
    std::vector<ModGroup> groups;
};
ENGINE_SERIALIZE(ModPool, groups)

std::vector<int> Ranges(std::initializer_list<std::pair<int, int>> ranges) {
    // Both ends of a pair are included: {268, 270} adds 268, 269 and 270.
    std::vector<int> ids;
    for (const auto& range : ranges) {
        for (int id = range.first; id <= range.second; ++id) ids.push_back(id);
    }
    return ids;
}

bool Contains(const std::vector<int>& list, ItemModType type) {
    return std::find(list.begin(), list.end(), static_cast<int>(type)) != list.end();
}

// The first match in pool order wins if a mod type is listed twice. The pointer leads into the
// pool and is invalid once a successful load replaces it.
const ModGroup* GroupOf(const std::vector<ModGroup>& pool, ItemModType type) {
    for (const ModGroup& group : pool) {
        for (const ItemMod& mod : group.itemMods) {
            if (mod.modType == type) return &group;
        }
    }
    return nullptr;
}

// The result points into the pool, with the same lifetime as that of GroupOf.
const ItemMod* ModOf(const std::vector<ModGroup>& pool, ItemModType type) {
    for (const ModGroup& group : pool) {
        for (const ItemMod& mod : group.itemMods) {
            if (mod.modType == type) return &mod;
        }
    }
    return nullptr;
}

engine::JsonResult CheckPool(const ModPool& pool) {
    for (size_t g = 0; g < pool.groups.size(); ++g) {
        const ModGroup& group = pool.groups[g];
        // Adds the outer part of the error path, the group's index and "groups", to an error that
        // already names the inner field.
        auto at = [g](engine::JsonResult r) { return std::move(r.AtIndex(g).InField("groups")); };
        // None and the two unbound groups count as known and are accepted.
        if (!IsKnownModGroupType(group.modGroup)) {
            return at(std::move(engine::JsonResult::Failure("unknown mod group").InField("modGroup")));
        }
        if (group.modDescription.empty()) {
            return at(std::move(engine::JsonResult::Failure("must name a phrase").InField("modDescription")));
        }
        for (size_t m = 0; m < group.itemMods.size(); ++m) {
            const ItemMod& mod = group.itemMods[m];
            // Builds the path from the inside out: field, mod index, "itemMods", and then the
            // group part through the helper above.
            auto fail = [&](const char* field, const char* message) {
                return at(std::move(
                    engine::JsonResult::Failure(message).InField(field).AtIndex(m).InField("itemMods")));
            };
            const int type = static_cast<int>(mod.modType);
            if (type < 1 || type > MaxItemModType) return fail("modType", "must be a mod type 1 to 291");
            // Equal limits are accepted and describe a fixed value.
            if (mod.stat1Min > mod.stat1Max) return fail("stat1Max", "must not be below stat1Min");
            if (mod.stat2Min > mod.stat2Max) return fail("stat2Max", "must not be below stat2Min");
            // A negative weight would make the running sum in GetByWeight fall on the way; zero is
            // accepted and adds no share.
            if (mod.modWeight < 0) return fail("modWeight", "must not be negative");
            if (mod.modName.empty()) return fail("modName", "must not be empty");
        }
    }
    return engine::JsonResult::Success();
}

// Parses into a local pool and moves it over only after the check, so a failed load keeps the
// former groups.
bool LoadPool(std::string_view path, std::vector<ModGroup>& into) {
    ModPool pool;
    engine::JsonResult result = engine::Resources::TryLoad(path, pool);
    if (!result) {
        engine::Log::Error(result.error);
        return false;
    }
    if (result = CheckPool(pool); !result) {
        engine::Log::Error(engine::Resources::DisplayName(path) + ": " + result.error);
        return false;
    }
    into = std::move(pool.groups);
    return true;
}

// A type that is in no group gives an empty text, with no phrase looked up.
std::string Describe(const ModGroup* group) {
    return group ? engine::Localization::Translate(group->modDescription) : std::string();
}

}  // namespace

// Lists the mod types each item type can carry. Type 100 fits a projectile gun but falls in the
// launcher's gap between 93 and 103. Types 1 to 9 are in none of the lists, so such a mod passes
// the file check yet is never picked.
ModpoolManager::ModpoolManager()
    : projectileGunModTypes(Ranges({{10, 129}, {148, 157}, {185, 193}, {268, 270}, {274, 291}})),
      missileLauncherModTypes(Ranges({{10, 93}, {103, 157}, {194, 196}, {268, 270}, {274, 291}})),
      attackDroneModTypes(Ranges({{10, 57}, {85, 93}, {112, 120}, {148, 162}, {185, 193}, {277, 291}})),
      utilityDroneModTypes(Ranges({{28, 57}, {148, 162}, {167, 184}, {197, 201}, {277, 291}})),
      shieldModTypes(Ranges({{28, 84}, {202, 228}, {238, 291}})) {}

bool ModpoolManager::LoadAuthoredValues(std::string_view prefixPath, std::string_view suffixPath) {
    // Both loads run before their results are combined; calling them inside the && would skip the
    // suffixes when the prefixes fail.
    const bool prefixes = LoadPool(prefixPath, prefixModGroups);
    const bool suffixes = LoadPool(suffixPath, suffixModGroups);
    // Runs after a failure too, since the other pool may be new and its mods still need their
    // group and total.
    calcWeightsSetModGroup();
    return prefixes && suffixes;
}

bool ModpoolManager::HasItemTypeModType(ItemType itemType, ItemModType modType) const {
    switch (itemType) {
        case ItemType::ProjectileGun:
            return Contains(projectileGunModTypes, modType);
        case ItemType::MissileLauncher:
            return Contains(missileLauncherModTypes, modType);
        case ItemType::AttackDrone:
            return Contains(attackDroneModTypes, modType);
        case ItemType::UtilityDrone:
            return Contains(utilityDroneModTypes, modType);
        case ItemType::Shield:
            return Contains(shieldModTypes, modType);
        // The remaining item types, among them FiringDrone4 and Collectable, accept no mod, so
        // their total weight is 0 and a pick for them finds nothing.
        default:
            return false;
    }
}

const ItemMod* ModpoolManager::GetPrefixMod(ItemModType modType) const {
    return ModOf(prefixModGroups, modType);
}

const ItemMod* ModpoolManager::GetSuffixMod(ItemModType modType) const {
    return ModOf(suffixModGroups, modType);
}

// Gives None for a type missing from the prefix pool, which callers can't tell from a mod whose
// group is None.
ModGroupType ModpoolManager::GetPrefixModGroup(ItemModType modType) const {
    const ItemMod* mod = GetPrefixMod(modType);
    return mod ? mod->modGroup : ModGroupType::None;
}

ModGroupType ModpoolManager::GetSuffixModGroup(ItemModType modType) const {
    const ItemMod* mod = GetSuffixMod(modType);
    return mod ? mod->modGroup : ModGroupType::None;
}

// The text belongs to the group, so all mod types of one group share it.
std::string ModpoolManager::GetPrefixModDescriptionWithType(ItemModType modType) const {
    return Describe(GroupOf(prefixModGroups, modType));
}

std::string ModpoolManager::GetSuffixModDescriptionWithType(ItemModType modType) const {
    return Describe(GroupOf(suffixModGroups, modType));
}

// Must run after every change to the pools: the exclusion checks and MakeModEffect read the group
// from the mod itself. The totals cover the whole pool, whatever the level or item type, and are
// reset first so that repeated calls give the same result.
void ModpoolManager::calcWeightsSetModGroup() {
    // Pairs of pointers let one loop update both pools and both totals in place.
    for (auto [pool, total] :
         {std::pair{&prefixModGroups, &prefixTotalWeight}, std::pair{&suffixModGroups, &suffixTotalWeight}}) {
        *total = 0;
        for (ModGroup& group : *pool) {
            for (ItemMod& mod : group.itemMods) {
                mod.modGroup = group.modGroup;
                *total += mod.modWeight;
            }
        }
    }
}

// Applies the same filter as GetByWeight, so a roll from 0 up to one below this total always lands
// within the running sum. Taken groups are still counted, as they are unknown here.
int ModpoolManager::GetTotalWeightForLevel(const std::vector<ModGroup>& pool, int level,
                                           ItemType itemType) const {
    int total = 0;
    for (const ModGroup& group : pool) {
        for (const ItemMod& mod : group.itemMods) {
            if (HasItemTypeModType(itemType, mod.modType) && level >= mod.levelRequirement)
                total += mod.modWeight;
        }
    }
    return total;
}

int ModpoolManager::GetTotalPrefixWeightForLevel(int level, ItemType itemType) const {
    return GetTotalWeightForLevel(prefixModGroups, level, itemType);
}

int ModpoolManager::GetTotalSuffixWeightForLevel(int level, ItemType itemType) const {
    return GetTotalWeightForLevel(suffixModGroups, level, itemType);
}

// With three fitting mods of weights 10, 20 and 30, a roll of 25 passes the sum 10 and stops at
// 30, the second mod. If that one is taken, the walk goes on and gives the third. If the third is
// taken and the roll is 45, the first walk finds nothing and the second gives the first mod.
template <class Available>
const ItemMod* ModpoolManager::GetByWeight(const std::vector<ModGroup>& pool, int roll, int level,
                                           ItemType itemType, Available&& available) const {
    // A second walk with roll 0 gives the first available mod with a positive running sum, so a taken
    // group at the end of the pool hands its share back to the start.
    for (int pass = 0; pass < 2; ++pass) {
        int sum = 0;
        for (const ModGroup& group : pool) {
            for (const ItemMod& mod : group.itemMods) {
                if (!HasItemTypeModType(itemType, mod.modType) || level < mod.levelRequirement) continue;
                // The weight counts even if the mod turns out to be taken, which keeps the sums on
                // the scale of the total the roll was drawn from.
                sum += mod.modWeight;
                if (roll < sum && available(mod)) return &mod;
            }
        }
        // A walk with roll 0 has just failed, so another would fail too.
        if (roll < 1) break;
        roll = 0;
    }
    // Reached when no mod fits the item type and level or the fitting ones are all taken; the
    // caller must handle null.
    engine::Log::Error("no mods found");
    return nullptr;
}

// The roll is expected to be below GetTotalPrefixWeightForLevel for the same level and item type;
// a larger one falls through to the second walk and favours the start of the pool. None for a
// taken type means that it excludes nothing.
const ItemMod* ModpoolManager::GetPrefixByWeight(int roll, int level, ItemType itemType, ItemModType taken1,
                                                 ItemModType taken2) const {
    return GetByWeight(prefixModGroups, roll, level, itemType,
                       [&](const ItemMod& mod) { return IsPrefixModGroupAvailable(mod, taken1, taken2); });
}

const ItemMod* ModpoolManager::GetSuffixByWeight(int roll, int level, ItemType itemType, ItemModType taken1,
                                                 ItemModType taken2) const {
    return GetByWeight(suffixModGroups, roll, level, itemType,
                       [&](const ItemMod& mod) { return IsSuffixModGroupAvailable(mod, taken1, taken2); });
}

// Excludes by group rather than by type, so a taken mod also bars the stronger and weaker mods of
// its group.
bool ModpoolManager::IsPrefixModGroupAvailable(const ItemMod& mod, ItemModType taken1,
                                               ItemModType taken2) const {
    const ModGroupType first = taken1 != ItemModType::None ? GetPrefixModGroup(taken1) : ModGroupType::None;
    const ModGroupType second = taken2 != ItemModType::None ? GetPrefixModGroup(taken2) : ModGroupType::None;
    // The test for None comes first because an unused slot also yields group None and would
    // otherwise bar mods of that group.
    if (taken1 != ItemModType::None && first == mod.modGroup) return false;
    if (taken2 != ItemModType::None && second == mod.modGroup) return false;
    // The two spread groups exclude each other, but only through the first prefix.
    constexpr ModGroupType spread = ModGroupType::LocalProjectileSpreadMod;
    constexpr ModGroupType spreadSecond = ModGroupType::LocalProjectileSpreadSecondMod;
    // If the first prefix is from group 23, mods of group 24 are refused, and the other way round.
    if (taken1 != ItemModType::None && ((first == spreadSecond && mod.modGroup == spread) ||
                                        (first == spread && mod.modGroup == spreadSecond)))
        return false;
    return true;
}

// Looks the taken types up in the suffix pool only, so a prefix type passed by mistake isn't
// matched to its prefix group. There is no rule across groups here.
bool ModpoolManager::IsSuffixModGroupAvailable(const ItemMod& mod, ItemModType taken1,
                                               ItemModType taken2) const {
    if (taken1 != ItemModType::None && GetSuffixModGroup(taken1) == mod.modGroup) return false;
    if (taken2 != ItemModType::None && GetSuffixModGroup(taken2) == mod.modGroup) return false;
    return true;
}
