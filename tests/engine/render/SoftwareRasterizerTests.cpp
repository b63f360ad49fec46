/*
 * Draws quads and triangles into small pixel buffers in memory and compares the pixels with values
 * worked out by hand or taken from the source texels. Each drawing test fills a fresh target, lays
 * out corners with Upright or by hand, calls DrawQuad or DrawTriangle and reads the target back.
 * Screen y grows downwards and texture row 0 is at the top, and the expected positions rest on
 * that. The last test draws nothing and checks only which vertex and index lists count as a quad.
 */
#include <engine/render/detail/SoftwareRasterizer.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

using engine::BlendMode;
using engine::Color32;
using engine::DrawVertex;
using namespace engine::detail;

namespace {

constexpr int kSize = 24;
const Color32 kWhite{255, 255, 255, 255};

// Starts opaque black, the value the tests read as "not drawn". image() points into pixels without
// owning them, so the canvas must outlive the draw call, and what is drawn shows up in at().
struct Canvas {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kSize * kSize, 0xFF000000u);
    PixelImage image() { return {pixels.data(), kSize, kSize, kSize}; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * kSize + x]; }
};

// A 4 x 4 texture whose every texel is different and opaque.
std::vector<uint32_t> Numbered() {
    std::vector<uint32_t> texels(16);
    for (int j = 0; j < 4; ++j) {
        // Red holds the column and green the row, so a misplaced texel tells where it came from:
        // column 2, row 1 is 0xFF020155. The fixed blue keeps even texel (0, 0) different from the
        // black canvas.
        for (int i = 0; i < 4; ++i)
            texels[static_cast<size_t>(j) * 4 + i] = 0xFF000000u | (i << 16) | (j << 8) | 0x55;
    }
    return texels;
}

// The draw list's quad for the square (x, y)-(x + 4, y + 4) showing the whole texture upright: corners
// bottom-left, bottom-right, top-right, top-left.
void Upright(DrawVertex (&v)[4], float x, float y, float size = 4, Color32 color = kWhite) {
    // The bottom corners have the larger y and v = 1, so the texture's row 0 lands on the square's
    // top row.
    v[0] = {x, y + size, color, 0, 1};
    v[1] = {x + size, y + size, color, 1, 1};
    v[2] = {x + size, y, color, 1, 0};
    v[3] = {x, y, color, 0, 0};
}

TEST(SoftwareRasterizer, AnUprightQuadCopiesItsTexelsOneToOne) {
    const auto texels = Numbered();
    Canvas canvas;
    DrawVertex v[4];
    Upright(v, 10, 10);
    // Smoothing is on, yet the copy must be exact: four texels over four whole pixels put each
    // pixel centre on a texel centre, where no neighbour mixes in. Pixel (11, 12), for example,
    // must be texel column 1, row 2.
    SoftwareRasterizer::DrawQuad(canvas.image(), {0, 0, kSize, kSize}, v, {texels.data(), 4, 4, 4, true},
                                 BlendMode::Alpha);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool inside = x >= 10 && x < 14 && y >= 10 && y < 14;
            const uint32_t want = inside ? texels[static_cast<size_t>(y - 10) * 4 + (x - 10)] : 0xFF000000u;
            ASSERT_EQ(canvas.at(x, y), want) << x << "," << y;
        }
    }
}

// Turned a quarter (corners moved on by one) and mirrored: the texels land where the turn puts them, none
// lost, none doubled.
TEST(SoftwareRasterizer, TurnedAndMirroredQuadsMoveEveryTexelToItsPlace) {
    const auto texels = Numbered();
    struct Case {
        const char* name;
        bool turn;
        bool mirror;
        int (*px)(int i, int j);
        int (*py)(int i, int j);
    };
    const Case cases[] = {
        {"quarter turn", true, false, [](int, int j) { return 10 + j; }, [](int i, int) { return 13 - i; }},
        {"mirrored", false, true, [](int i, int) { return 13 - i; }, [](int, int j) { return 10 + j; }},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        DrawVertex v[4];
        Upright(v, 10, 10);
        if (c.turn) {
            // The corners are copied first because the last one takes the position of v[0], which
            // the loop has already overwritten by then.
            const DrawVertex p[4] = {v[0], v[1], v[2], v[3]};
            for (int k = 0; k < 4; ++k) {
                // Only positions move on; each corner keeps its u and v. The texture's top-left
                // corner, v[3], goes to the bottom-left of the square, so texel (0, 0) is expected
                // at pixel (10, 13), as px and py of the first case give.
                v[k].x = p[(k + 1) % 4].x;
                v[k].y = p[(k + 1) % 4].y;
            }
        }
        if (c.mirror) {
            for (DrawVertex& corner : v) corner.u = 1 - corner.u;
        }
        SoftwareRasterizer::DrawQuad(canvas.image(), {0, 0, kSize, kSize}, v, {texels.data(), 4, 4, 4, false},
                                     BlendMode::Alpha);
        int drawn = 0;
        for (uint32_t p : canvas.pixels) drawn += p != 0xFF000000u;
        // Sixteen drawn pixels, together with the sixteen matches below, leave no room for a stray
        // pixel outside the square.
        EXPECT_EQ(drawn, 16) << c.name;
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(canvas.at(c.px(i, j), c.py(i, j)), texels[static_cast<size_t>(j) * 4 + i])
                    << c.name << " texel " << i << "," << j;
            }
        }
    }
}

TEST(SoftwareRasterizer, DrawsOnlyInsideTheClipRectangleWithPositionsFromItsCorner) {
    const std::vector<uint32_t> texel = {0xFF00FF00u};
    Canvas canvas;
    DrawVertex v[4];
    // A 10-pixel square at (-3, -3) of a viewport at (5, 5) that is 8 pixels across.
    Upright(v, -3, -3, 10);
    // The square spans -3 to 7 from the viewport's corner, so 2 to 12 on the canvas. The clip cuts
    // it off below 5, which leaves pixels 5 to 11 each way; pixel 12 is inside the viewport but
    // past the square, and stays black.
    SoftwareRasterizer::DrawQuad(canvas.image(), {5, 5, 8, 8}, v, {texel.data(), 1, 1, 1, false},
                                 BlendMode::Alpha);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool inside = x >= 5 && x < 12 && y >= 5 && y < 12;
            ASSERT_EQ(canvas.at(x, y), inside ? 0xFF00FF00u : 0xFF000000u) << x << "," << y;
        }
    }
    // Wholly outside: nothing at all.
    Canvas untouched;
    Upright(v, 40, 2, 4);
    SoftwareRasterizer::DrawQuad(untouched.image(), {0, 0, kSize, kSize}, v, {texel.data(), 1, 1, 1, false},
                                 BlendMode::Alpha);
    for (uint32_t p : untouched.pixels) ASSERT_EQ(p, 0xFF000000u);
}

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    // Each channel must lie in 0 to 255, or its upper bits spill into the next one.
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// A half-transparent texel over a known pixel, each way the device blends.
TEST(SoftwareRasterizer, BlendsAsTheDeviceBlendModesDefine) {
    struct Case {
        const char* name;
        BlendMode mode;
        Color32 tint;
        uint32_t want;
    };
    const uint32_t texel = Argb(128, 200, 100, 0);
    const uint32_t background = Argb(255, 100, 200, 50);
    // With alpha 128/255, about 0.5, red goes from 100 halfway to 200, which is 150. The half tint
    // multiplies that alpha down to about 0.25, so red reaches only 125. Additive adds half the
    // texel: 100 + 100 = 200. Multiply leaves the alpha out: 200 x 100 / 255 = 78. Opaque replaces
    // the pixel, its alpha included.
    const Case cases[] = {
        {"alpha", BlendMode::Alpha, kWhite, Argb(255, 150, 150, 25)},
        {"alpha, tinted to half", BlendMode::Alpha, {255, 255, 255, 128}, Argb(255, 125, 175, 37)},
        {"alpha, tinted red", BlendMode::Alpha, {255, 0, 0, 255}, Argb(255, 150, 100, 25)},
        {"additive", BlendMode::Additive, kWhite, Argb(255, 200, 250, 50)},
        {"multiply", BlendMode::Multiply, kWhite, Argb(255, 78, 78, 0)},
        {"opaque", BlendMode::Opaque, kWhite, texel},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> target(4, background);
        const std::vector<uint32_t> texels = {texel};
        DrawVertex v[4];
        Upright(v, 0, 0, 2, c.tint);
        SoftwareRasterizer::DrawQuad({target.data(), 2, 2, 2}, {0, 0, 2, 2}, v,
                                     {texels.data(), 1, 1, 1, false}, c.mode);
        for (int shift = 0; shift < 32; shift += 8) {
            const int got = static_cast<int>((target[0] >> shift) & 0xFF);
            const int want = static_cast<int>((c.want >> shift) & 0xFF);
            // Compared channel by channel as signed numbers, so a difference of one from rounding
            // passes in either direction.
            EXPECT_LE(std::abs(got - want), 1) << c.name << ", channel at bit " << shift << ": " << got;
        }
    }
}

// A square cut into two triangles either way, drawn half transparent: every pixel of the square is
// blended exactly once (a pixel drawn by both halves would come out darker, one by neither stays black).
TEST(SoftwareRasterizer, TwoTrianglesOfASquareCoverEachOfItsPixelsOnce) {
    const Color32 half{255, 255, 255, 128};
    // The first and last rows cut along the same diagonal but start their triangles at other
    // corners, so coverage may not depend on the order of the vertices. The middle row cuts along
    // the other diagonal.
    const int splits[][6] = {{0, 1, 2, 0, 2, 3}, {0, 1, 3, 1, 2, 3}, {2, 0, 1, 3, 0, 2}};
    for (const auto& split : splits) {
        // At size 8 the diagonals run exactly through pixel centres, where both triangles could
        // claim a pixel. At 7.3 the right edge lies at 10.3, so column 9 (centre 9.5) is the last
        // one covered.
        for (const float size : {8.0f, 7.3f}) {
            Canvas canvas;
            DrawVertex v[4];
            Upright(v, 3.0f, 4.0f, size, half);
            SoftwareRasterizer::DrawTriangle(canvas.image(), {0, 0, kSize, kSize}, v[split[0]], v[split[1]],
                                             v[split[2]], {}, BlendMode::Alpha);
            SoftwareRasterizer::DrawTriangle(canvas.image(), {0, 0, kSize, kSize}, v[split[3]], v[split[4]],
                                             v[split[5]], {}, BlendMode::Alpha);
            // One pass of half-transparent white over black gives about 128 a channel, a second
            // would give about 192. This pixel lies on the middle split's diagonal, so if the
            // shared edge were drawn twice there, it would differ from the pixels beside it.
            const uint32_t once = canvas.at(4, 5);
            EXPECT_NE(once, 0xFF000000u);
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    // Pixel centres inside the square.
                    const bool inside = x + 0.5f >= 3.0f && x + 0.5f < 3.0f + size && y + 0.5f >= 4.0f &&
                                        y + 0.5f < 4.0f + size;
                    ASSERT_EQ(canvas.at(x, y), inside ? once : 0xFF000000u)
                        << "split " << split[0] << split[1] << split[2] << " size " << size << " at " << x
                        << "," << y;
                }
            }
        }
    }
}

// Textured, a triangle shows the same texels as the quad it is half of; with a colour at each corner the
// colours blend across it.
TEST(SoftwareRasterizer, TrianglesMapTheirTexelsAndBlendTheirCornerColours) {
    const auto texels = Numbered();
    Canvas whole;
    Canvas half;
    DrawVertex v[4];
    Upright(v, 6, 6, 8);
    const TexelImage texture{texels.data(), 4, 4, 4, false};
    SoftwareRasterizer::DrawQuad(whole.image(), {0, 0, kSize, kSize}, v, texture, BlendMode::Alpha);
    SoftwareRasterizer::DrawTriangle(half.image(), {0, 0, kSize, kSize}, v[0], v[1], v[3], texture,
                                     BlendMode::Alpha);
    int drawn = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (half.at(x, y) == 0xFF000000u) continue;
            ++drawn;
            ASSERT_EQ(half.at(x, y), whole.at(x, y)) << x << "," << y;
        }
    }
    // The cut runs through the centres of 8 pixels. Without them the triangle has (64 - 8) / 2 =
    // 28 pixels, with all of them 36, so the test leaves open which side owns the edge.
    EXPECT_GE(drawn, 28);  // about half of the 64 pixels
    EXPECT_LE(drawn, 36);

    Canvas shaded;
    DrawVertex t[3] = {
        {2, 22, {255, 0, 0, 255}, 0, 0}, {22, 22, {0, 255, 0, 255}, 0, 0}, {2, 2, {0, 0, 255, 255}, 0, 0}};
    SoftwareRasterizer::DrawTriangle(shaded.image(), {0, 0, kSize, kSize}, t[0], t[1], t[2], {},
                                     BlendMode::Alpha);
    // A corner's weight falls evenly to zero at the opposite side. The centre of pixel (3, 20) is
    // 1.5 of 20 pixels from the left and bottom sides, so red keeps 0.85 of 255, about 217. At (8,
    // 15) the weights are 0.35, 0.325 and 0.325, or 83 to 89 a channel.
    auto channel = [&](int x, int y, int shift) { return (shaded.at(x, y) >> shift) & 0xFF; };
    EXPECT_GT(channel(3, 20, 16), 200u);  // near the red corner
    EXPECT_GT(channel(19, 21, 8), 200u);  // near the green corner
    EXPECT_GT(channel(2, 4, 0), 200u);    // near the blue corner
    // Between the three, a bit of each.
    for (int shift : {16, 8, 0}) {
        EXPECT_GT(channel(8, 15, shift), 40u) << shift;
        EXPECT_LT(channel(8, 15, shift), 160u) << shift;
    }
}

TEST(SoftwareRasterizer, TakesOnlyTheDrawListsOwnQuads) {
    DrawVertex v[4];
    Upright(v, 0, 0);
    const int quad[] = {0, 1, 3, 1, 2, 3};
    EXPECT_TRUE(SoftwareRasterizer::IsQuad(v, quad));
    // The UI's split along the other diagonal is the same quad.
    const int otherSplit[] = {0, 1, 2, 0, 2, 3};
    EXPECT_TRUE(SoftwareRasterizer::IsQuad(v, otherSplit));
    // The second triangle covers the same half as 0, 2, 3 but lists its corners the other way
    // round, which is not an order the check accepts.
    const int fan[] = {0, 1, 2, 0, 3, 2};
    EXPECT_FALSE(SoftwareRasterizer::IsQuad(v, fan));
    const int triangle[] = {0, 1, 3};
    EXPECT_FALSE(SoftwareRasterizer::IsQuad(v, triangle));
    DrawVertex shaded[4];
    Upright(shaded, 0, 0);
    // A quad has to have one colour for all its corners; a single differing corner rules it out.
    shaded[2].color = {255, 0, 0, 255};
    EXPECT_FALSE(SoftwareRasterizer::IsQuad(shaded, quad));
    DrawVertex bent[4];
    Upright(bent, 0, 0);
    bent[2].x += 1.5f;  // no longer a parallelogram
    EXPECT_FALSE(SoftwareRasterizer::IsQuad(bent, quad));
    // This is the accepted pattern 0, 1, 3, 1, 2, 3 moved up by two, so its order is right, but
    // vertices 4 and 5 do not exist in a list of four.
    const int pastTheEnd[] = {2, 3, 5, 3, 4, 5};
    EXPECT_FALSE(SoftwareRasterizer::IsQuad(v, pastTheEnd));
}

}  // namespace
