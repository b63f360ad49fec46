/*
 * Builds two-word names for weapons, shields, drones and ships from authored word lists. Loading
 * parses into a local set of lists, checks each of them, and moves them into the members at the
 * end, so the generators see either the old lists or a complete new set. Each generator picks a
 * pair of lists and leaves the drawing and joining to one shared helper. A generator called while
 * its lists are empty logs and returns an empty string.
 */
#include "items/ItemNameManager.h"

#include <engine/assets/Json.h>
#include <engine/assets/Resources.h>
#include <engine/assets/Schema.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>

#include <utility>

namespace {

// A staging copy of the manager's lists, with the same field names. A new list has to be added
// here, to the serialize line, to the check table and to the moves in LoadAuthoredValues.
struct WordLists {
    std::vector<std::string> BlueWeaponNamePrefixes;
    std::vector<std::string> BlueWeaponNameSuffixes;
    std::vector<std::string> PurpleWeaponNames;
    std::vector<std::string> PurpleWeaponSuffixes;
    std::vector<std::string> SpaceshipNamePrefix;
    std::vector<std::string> SpaceshipNameSuffix;
    std::vector<std::string> UtilityDronePrefix;
    std::vector<std::string> UtilityDroneSuffix;
    std::vector<std::string> PurpleUtilityDroneSuffix;
    std::vector<std::string> ShieldPrefixNames;
    std::vector<std::string> BlueShieldSuffixNames;
    std::vector<std::string> PurpleShieldSuffixNames;
};
ENGINE_SERIALIZE(WordLists, BlueWeaponNamePrefixes, BlueWeaponNameSuffixes, PurpleWeaponNames,
                 PurpleWeaponSuffixes, SpaceshipNamePrefix, SpaceshipNameSuffix, UtilityDronePrefix,
                 UtilityDroneSuffix, PurpleUtilityDroneSuffix, ShieldPrefixNames, BlueShieldSuffixNames,
                 PurpleShieldSuffixNames)
ENGINE_SCHEMA(WordLists, .everyFieldMandatory = true)

std::string Trim(std::string_view text) {
    // Text of nothing but whitespace has no first character to keep and gives an empty string.
    // Otherwise both ends are inclusive, hence the + 1: " Iron " has first 1 and last 4, so four
    // characters are kept.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// One uniform draw over the list; an empty list gives no word (and is logged by name) without drawing.
std::string Draw(const std::vector<std::string>& list, const char* name) {
    if (list.empty()) {
        engine::Log::Errorf("ItemNameManager: the word list {} is empty", name);
        return {};
    }
    // The index relies on Range leaving out its upper bound: three words give 0 to 2.
    const int index = engine::Random::Range(0, static_cast<int>(list.size()));
    return list[static_cast<size_t>(index)];
}

std::string Generate(const std::vector<std::string>& first, const char* firstName,
                     const std::vector<std::string>& second, const char* secondName) {
    // The two draws are separate statements because the operands of one + expression may be
    // evaluated in either order. This way the first list always takes the earlier random number,
    // and a seed repeats the name.
    const std::string a = Draw(first, firstName);
    const std::string b = Draw(second, secondName);
    // The outer Trim drops the joining space when one word is empty: "" and "Fang" give "Fang",
    // while "Iron " and "Fang" give "Iron Fang".
    return Trim(Trim(a) + " " + b);
}

}  // namespace

// Expands to two arguments, the list and its own spelling as text, so the name logged for an empty
// list cannot differ from the list that was drawn from.
#define ITEM_NAME_LIST(list) list, #list

bool ItemNameManager::LoadAuthoredValues(std::string_view path) {
    WordLists lists;
    engine::JsonResult result = engine::Resources::TryLoad(path, lists);
    if (!result) {
        engine::Log::Error(result.error);
        return false;
    }
    const std::pair<const std::vector<std::string>*, const char*> all[] = {
        {&lists.BlueWeaponNamePrefixes, "BlueWeaponNamePrefixes"},
        {&lists.BlueWeaponNameSuffixes, "BlueWeaponNameSuffixes"},
        {&lists.PurpleWeaponNames, "PurpleWeaponNames"},
        {&lists.PurpleWeaponSuffixes, "PurpleWeaponSuffixes"},
        {&lists.SpaceshipNamePrefix, "SpaceshipNamePrefix"},
        {&lists.SpaceshipNameSuffix, "SpaceshipNameSuffix"},
        {&lists.UtilityDronePrefix, "UtilityDronePrefix"},
        {&lists.UtilityDroneSuffix, "UtilityDroneSuffix"},
        {&lists.PurpleUtilityDroneSuffix, "PurpleUtilityDroneSuffix"},
        {&lists.ShieldPrefixNames, "ShieldPrefixNames"},
        {&lists.BlueShieldSuffixNames, "BlueShieldSuffixNames"},
        {&lists.PurpleShieldSuffixNames, "PurpleShieldSuffixNames"}};
    // Stops at the first list with a problem, so one load reports one list. An empty list skips
    // the word loop and keeps its own message.
    for (const auto& [list, name] : all) {
        std::string problem;
        if (list->empty()) problem = "must not be empty";
        for (const std::string& word : *list) {
            if (Trim(word).empty()) problem = "must not hold an empty word";
        }
        if (!problem.empty()) {
            engine::Log::Errorf("{}: {}: {}", engine::Resources::DisplayName(path), name, problem);
            return false;
        }
    }
    // From here nothing can be refused. The moves empty the local lists, which the table above
    // points to, so they must stay behind the checks.
    BlueWeaponNamePrefixes = std::move(lists.BlueWeaponNamePrefixes);
    BlueWeaponNameSuffixes = std::move(lists.BlueWeaponNameSuffixes);
    PurpleWeaponNames = std::move(lists.PurpleWeaponNames);
    PurpleWeaponSuffixes = std::move(lists.PurpleWeaponSuffixes);
    SpaceshipNamePrefix = std::move(lists.SpaceshipNamePrefix);
    SpaceshipNameSuffix = std::move(lists.SpaceshipNameSuffix);
    UtilityDronePrefix = std::move(lists.UtilityDronePrefix);
    UtilityDroneSuffix = std::move(lists.UtilityDroneSuffix);
    PurpleUtilityDroneSuffix = std::move(lists.PurpleUtilityDroneSuffix);
    ShieldPrefixNames = std::move(lists.ShieldPrefixNames);
    BlueShieldSuffixNames = std::move(lists.BlueShieldSuffixNames);
    PurpleShieldSuffixNames = std::move(lists.PurpleShieldSuffixNames);
    return true;
}

std::string ItemNameManager::GenerateRareItemName() const {
    return Generate(ITEM_NAME_LIST(BlueWeaponNamePrefixes), ITEM_NAME_LIST(BlueWeaponNameSuffixes));
}

std::string ItemNameManager::GenerateEpicItemName() const {
    return Generate(ITEM_NAME_LIST(PurpleWeaponNames), ITEM_NAME_LIST(PurpleWeaponSuffixes));
}

std::string ItemNameManager::GenerateRareShieldName() const {
    return Generate(ITEM_NAME_LIST(ShieldPrefixNames), ITEM_NAME_LIST(BlueShieldSuffixNames));
}

// Shares its first list with the rare shield name, so the second word is what sets the two
// rarities apart. The drone names work the same way, while the two weapon names have no list in
// common.
std::string ItemNameManager::GenerateEpicShieldName() const {
    return Generate(ITEM_NAME_LIST(ShieldPrefixNames), ITEM_NAME_LIST(PurpleShieldSuffixNames));
}

std::string ItemNameManager::GenerateRareUtilityDroneName() const {
    return Generate(ITEM_NAME_LIST(UtilityDronePrefix), ITEM_NAME_LIST(UtilityDroneSuffix));
}

std::string ItemNameManager::GenerateEpicUtilityDroneName() const {
    return Generate(ITEM_NAME_LIST(UtilityDronePrefix), ITEM_NAME_LIST(PurpleUtilityDroneSuffix));
}

std::string ItemNameManager::GenerateShipName() const {
    return Generate(ITEM_NAME_LIST(SpaceshipNamePrefix), ITEM_NAME_LIST(SpaceshipNameSuffix));
}
