#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/Singleton.h"

// The word lists that generated item and ship names are made of (authored, WordListsPath), and the
// generators: one word drawn from a first list, one from a second.
class ItemNameManager : public Singleton<ItemNameManager> {
public:
    static constexpr std::string_view WordListsPath = "Items/ItemNames";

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

    // Reads the twelve lists. A file with an empty list or an empty word is logged naming the file and the
    // list, and the lists stay as they were.
    bool LoadAuthoredValues(std::string_view path = WordListsPath);

    std::string GenerateRareItemName() const;
    std::string GenerateEpicItemName() const;
    std::string GenerateRareShieldName() const;
    std::string GenerateEpicShieldName() const;
    std::string GenerateRareUtilityDroneName() const;
    std::string GenerateEpicUtilityDroneName() const;
    std::string GenerateShipName() const;
};
