/*
 * Draws the same 300 random quads twice, directly with SoftwareRasterizer and through BandPainter,
 * and compares the two pixel buffers exactly. Add only queues a quad; Flush draws the queue into
 * the target within the clip and then empties it.
 */
#include <engine/render/detail/BandPainter.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using engine::BlendMode;
using engine::Color32;
using engine::DrawVertex;
using namespace engine::detail;

namespace {

// Many overlapping quads, turned, scaled and blended every way: the bands drawn on several threads must
// make exactly the picture one thread makes, seams between bands included.
TEST(BandPainter, DrawsTheSamePictureAsOneThread) {
    constexpr int kW = 97;
    constexpr int kH = 83;
    // The fixed seed repeats the same quads, so a mismatch can be looked into again.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<uint32_t> texels(16 * 16);
    for (uint32_t& t : texels) t = rng();
    const TexelImage texture{texels.data(), 16, 16, 16, true};
    const BlendMode modes[] = {BlendMode::Alpha, BlendMode::Additive, BlendMode::Multiply, BlendMode::Opaque};

    std::vector<DrawVertex> vertices;
    std::vector<BlendMode> blends;
    for (int i = 0; i < 300; ++i) {
        // Centres run from -10 to 107 across and -10 to 93 down, so some quads hang over an edge
        // and have to be clipped.
        const float cx = unit(rng) * (kW + 20) - 10;
        const float cy = unit(rng) * (kH + 20) - 10;
        const float half = 2 + unit(rng) * 20;
        const float angle = unit(rng) * 6.2832f;
        // Sine and cosine already carry the half size, so turning a corner of the unit square
        // below also scales it.
        const float c = std::cos(angle) * half;
        const float s = std::sin(angle) * half;
        // Elements of a braced list are evaluated left to right, so the random numbers are drawn
        // in a fixed order.
        const Color32 tint{static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), 255,
                           static_cast<uint8_t>(rng())};
        const float lx[4] = {-1, 1, 1, -1};
        const float ly[4] = {1, 1, -1, -1};
        const float u[4] = {0, 1, 1, 0};
        const float v[4] = {1, 1, 0, 0};
        for (int k = 0; k < 4; ++k) {
            vertices.push_back({cx + lx[k] * c - ly[k] * s, cy + lx[k] * s + ly[k] * c, tint, u[k], v[k]});
        }
        // Neighbouring quads use different blend modes, whose results depend on the drawing order:
        // a band that drew out of order would show.
        blends.push_back(modes[i % 4]);
    }
    const ClipRect clip{3, 2, kW - 5, kH - 4};
    // Both buffers start from the same colour, because blending reads what is already there.
    std::vector<uint32_t> alone(kW * kH, 0xFF102030u);
    for (size_t q = 0; q < blends.size(); ++q) {
        SoftwareRasterizer::DrawQuad({alone.data(), kW, kW, kH}, clip, &vertices[q * 4], texture, blends[q]);
    }
    std::vector<uint32_t> banded(kW * kH, 0xFF102030u);
    BandPainter painter;
    for (size_t q = 0; q < blends.size(); ++q) painter.Add(&vertices[q * 4], texture, blends[q]);
    painter.Flush({banded.data(), kW, kW, kH}, clip);
    ASSERT_EQ(banded, alone);
    // Flushed: the queue is empty, so a second flush changes nothing.
    painter.Flush({banded.data(), kW, kW, kH}, clip);
    EXPECT_EQ(banded, alone);
    // Two untouched buffers would also be equal, so this makes sure that something was drawn.
    EXPECT_NE(alone, std::vector<uint32_t>(kW * kH, 0xFF102030u));
}

}  // namespace
