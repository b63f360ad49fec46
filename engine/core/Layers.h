#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers with their names, and masks over them. Layers 0, 1, 2, 4 and 5 have the
// engine's built-in names; the game names the others at start-up.
struct LayerMask {
    static constexpr int kLayerCount = 32;

    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t v) : value(v) {}
    constexpr operator uint32_t() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value & (1u << layer)) != 0;
    }

    static void SetLayerName(int layer, std::string name);
    static std::string LayerToName(int layer);
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static void ResetNames();
};

}  // namespace engine
