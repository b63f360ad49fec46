#pragma once

// A mod type id, 0 to 291, one id space for prefix and suffix mods; 0 marks an empty slot. A mod's name
// is the authored modName of its definition.
enum class ItemModType : int { None = 0 };

inline constexpr int MaxItemModType = 291;

inline bool IsKnownItemModType(ItemModType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value <= MaxItemModType;
}
