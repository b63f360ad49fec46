#pragma once

// The rarity of an item; saved as its number. Creation and crafting use White to Purple, the displays
// know Yellow too; 5 has no use.
enum class ItemRarity : int { White = 0, Green = 1, Blue = 2, Purple = 3, Yellow = 4, Unused5 = 5 };

inline bool IsKnownItemRarity(ItemRarity rarity) {
    const int value = static_cast<int>(rarity);
    return value >= 0 && value <= 5;
}
