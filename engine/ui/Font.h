#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// The UI's typeface, DejaVu Sans (regular and bold) through SDL2_ttf, opened at each pixel size on first use.
// Works without a window. When the font files are missing it logs once and measures every character as
// 0.6 em wide so that layout still runs, and renders nothing.
class Font {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Coverage of rendered text, one byte a pixel, rows from the top.
    struct Bitmap {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> coverage;
    };

    static bool available();
    // Width in pixels of UTF-8 text at a pixel size.
    static int MeasureWidth(std::string_view text, int pixelSize, bool bold);
    // Distance between the baselines of two lines.
    static int LineHeight(int pixelSize, bool bold);
    static int Ascent(int pixelSize, bool bold);
    static std::optional<Bitmap> Render(std::string_view text, int pixelSize, bool bold);
    // Closes every opened size (the runtime's reset does this).
    static void CloseAll();
};

}  // namespace engine
