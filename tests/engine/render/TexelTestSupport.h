#pragma once

// Texels and pixel comparisons shared by the tests of the software device's sprite images.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace engine::testing {

// A side x side texture (ARGB words, rows from the top) whose every texel inside a clear border of
// `border` texels is different (red and green grow by `step` across and down), some half transparent.
inline std::vector<uint32_t> NumberedTexels(int side, int border, uint32_t step) {
    std::vector<uint32_t> texels(static_cast<size_t>(side) * static_cast<size_t>(side), 0u);
    for (int j = border; j < side - border; ++j) {
        for (int i = border; i < side - border; ++i) {
            const uint32_t alpha = (i + j) % 3 == 0 ? 0x80u : 0xFFu;
            texels[static_cast<size_t>(j) * side + i] = (alpha << 24) |
                                                        (static_cast<uint32_t>(i) * step << 16) |
                                                        (static_cast<uint32_t>(j) * step << 8) | 0x55u;
        }
    }
    return texels;
}

// The largest difference of one channel between two pictures of the same size.
inline int WorstChannelDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int worst = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int x = static_cast<int>((a[i] >> shift) & 0xFFu);
            const int y = static_cast<int>((b[i] >> shift) & 0xFFu);
            worst = std::max(worst, std::abs(x - y));
        }
    }
    return worst;
}

}  // namespace engine::testing
