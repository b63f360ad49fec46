#pragma once

#include <array>
#include <optional>
#include <string_view>

// The canvas layers of the main scene, back to front. The value indexes UIManager::MenuLayersArray, and
// each layer's canvas draws on the sorting layer of exactly the enumerator's name.
enum class UILayers {
    None = 0,
    Damagepopup = 1,
    UIBaseCanvas = 2,
    BlendinInfos = 3,
    ContinueInfos = 4,
    PopupBelowMain = 5,
    UIMain = 6,
    UIMainSub1 = 7,
    UIMainSub2 = 8,
    UIMainSub3 = 9,
    UIMainSub4 = 10,
    UIMainSub5 = 11,
    UIMainSub6 = 12,
};

inline constexpr int UILayersCount = 13;

inline constexpr std::array<std::string_view, UILayersCount> UILayerNames = {
    "None",       "Damagepopup", "UIBaseCanvas", "BlendinInfos", "ContinueInfos", "PopupBelowMain", "UIMain",
    "UIMainSub1", "UIMainSub2",  "UIMainSub3",   "UIMainSub4",   "UIMainSub5",    "UIMainSub6",
};

inline std::string_view UILayerName(UILayers layer) {
    const int i = static_cast<int>(layer);
    return i >= 0 && i < UILayersCount ? UILayerNames[i] : std::string_view("?");
}

// The layer of that exact name; none for any other text.
inline std::optional<UILayers> ParseUILayer(std::string_view name) {
    for (int i = 0; i < UILayersCount; ++i) {
        if (UILayerNames[i] == name) return static_cast<UILayers>(i);
    }
    return std::nullopt;
}
