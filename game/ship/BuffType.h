#pragma once

#include <string_view>

// The kind of a buff on the player's ship. Only health degeneration creates a buff and has an effect.
enum class BuffType { Unused0 = 0, HealthDegeneration = 1, Unused2 = 2 };

constexpr std::string_view BuffTypeName(BuffType type) {
    switch (type) {
        case BuffType::Unused0:
            return "Unused0";
        case BuffType::HealthDegeneration:
            return "HealthDegeneration";
        case BuffType::Unused2:
            return "Unused2";
    }
    return "Unknown";
}
