#pragma once

#include <string>

// Everything the player holds in countable amounts; saved as its number. 0 to 12 are the crafting items,
// 13 to 22 the fragments of ship types 0 to 9, 23 energy, 24 gold, the ship pieces follow from 26 on.
// Values up to MaxCollectableType exist; None is 9999.
enum class CollectableType : int {
    GreenReroll = 0,
    GreenAddMod = 1,
    GreenUpgrade = 2,
    BlueReroll = 3,
    BlueAddMod = 4,
    BlueUpgrade = 5,
    PurpleReroll = 6,
    PurpleAddMod = 7,
    InertCraft = 8,
    Scrub = 9,
    WhiteToGreenReroll = 10,
    GreenToBlueReroll = 11,
    BlueToPurpleReroll = 12,
    ShipFragment0 = 13,
    ShipFragment9 = 22,
    Energy = 23,
    Gold = 24,
    FirstShipPiece = 26,
    None = 9999,
};

inline constexpr int MaxCollectableType = 476;
inline constexpr int CollectableTypeCount = MaxCollectableType + 1;

inline bool IsKnownCollectableType(CollectableType type) {
    const int value = static_cast<int>(type);
    return (value >= 0 && value <= MaxCollectableType) || type == CollectableType::None;
}

// The enumeration name of the type as the logs show it: the named values by name, a ship fragment as
// "ShipFragment" + its ship type, any other value as "ShipPiece" or "Collectable" + its number.
std::string CollectableTypeName(CollectableType type);

// Groups crafting items that replace one another in rewards; ship pieces and fragments have their own.
enum class CollectableGroup : int {
    None = 0,
    Reroll = 1,
    ShipPieces = 2,
    AddMod = 3,
    Upgrade = 4,
    Scrub = 5,
    Inert = 6,
    Unused7 = 7,
    Unused8 = 8,
    ShipFragments = 9,
};

inline bool IsKnownCollectableGroup(CollectableGroup group) {
    const int value = static_cast<int>(group);
    return value >= 0 && value <= 9;
}
