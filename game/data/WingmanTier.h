#pragma once

// The price and unlock class of a published wingman, from its ship's power: Tier1 the strongest.
enum class WingmanTier : int {
    Tier1 = 0,
    Tier2 = 1,
    Tier3 = 2,
    Tier4 = 3,
    Tier5 = 4,
    None = 9999,
};

inline bool IsWingmanTier(WingmanTier tier) {
    const int value = static_cast<int>(tier);
    return value >= static_cast<int>(WingmanTier::Tier1) && value <= static_cast<int>(WingmanTier::Tier5);
}
