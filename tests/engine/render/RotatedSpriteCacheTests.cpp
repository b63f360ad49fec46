#include <engine/render/detail/RotatedSpriteCache.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <engine/render/Texture.h>

#include "engine/render/TexelTestSupport.h"

using engine::BlendMode;
using engine::Color32;
using engine::DrawVertex;
using namespace engine::detail;

namespace {

constexpr int kSize = 64;
constexpr double kTurn = 6.283185307179586;
const Color32 kWhite{255, 255, 255, 255};

// An 8 x 8 texture whose every texel is different, with a clear border and some half transparent texels.
std::vector<uint32_t> Numbered() {
    return engine::testing::NumberedTexels(8, 1, 40);
}

struct Screen {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kSize * kSize, 0xFF102030u);
    PixelImage image() { return {pixels.data(), kSize, kSize, kSize}; }
};

// The draw list's quad of a w x h sprite about (cx, cy), turned by `degrees` (its first side's angle
// on screen), its texture mirrored, or its second side flipped to run clockwise from the first (as a
// negative scale lays it).
void Turned(DrawVertex (&v)[4], double cx, double cy, double w, double h, double degrees, Color32 c,
            bool mirrored = false, bool flipped = false) {
    const double a = degrees * kTurn / 360.0;
    const double sign = flipped ? -1.0 : 1.0;
    const double ex = w * std::cos(a), ey = w * std::sin(a);
    const double fx = -sign * h * std::sin(a), fy = sign * h * std::cos(a);
    const double ox = cx - 0.5 * (ex + fx), oy = cy - 0.5 * (ey + fy);
    const float u0 = mirrored ? 1.0f : 0.0f, u1 = mirrored ? 0.0f : 1.0f;
    auto at = [&](double x, double y, float u, float v) {
        return DrawVertex{static_cast<float>(x), static_cast<float>(y), c, u, v};
    };
    v[0] = at(ox, oy, u0, 1);
    v[1] = at(ox + ex, oy + ey, u1, 1);
    v[2] = at(ox + ex + fx, oy + ey + fy, u1, 0);
    v[3] = at(ox + fx, oy + fy, u0, 0);
}

int WorstChannelDifference(const Screen& a, const Screen& b) {
    return engine::testing::WorstChannelDifference(a.pixels, b.pixels);
}

// At an angle on one of its steps and a place on whole pixels, a turned sprite copied from its image
// shows what filling the quad with the filter shows: mirrored or not, tinted or not, magnified or not.
TEST(RotatedSpriteCache, ACopyOfTheTurnedImageShowsWhatFillingTheQuadWithTheFilterShows) {
    const auto texels = Numbered();
    engine::Texture2D texture(8, 8);
    const TexelImage image{texels.data(), 8, 8, 8, true};
    TexelImage filtered = image;
    filtered.smoothAlways = true;
    struct Case {
        const char* name;
        double w, h;
        double turns;  // rounded to the sprite's steps
        bool mirrored, flipped;
        Color32 tint;
    };
    const Case cases[] = {
        {"an eighth of a turn", 8, 8, 0.125, false, false, kWhite},
        {"a third of a turn, its texture mirrored", 8, 6, 1.0 / 3, true, false, kWhite},
        {"a third of a turn, flipped", 8, 6, 1.0 / 3, false, true, kWhite},
        {"nearly a whole turn, tinted", 8, 8, 0.97, false, false, {200, 100, 255, 128}},
        {"magnified three times, one step off upright", 24, 24, 0.004, false, false, kWhite},
    };
    RotatedSpriteCache cache;
    for (const Case& c : cases) {
        DrawVertex probe[4];
        Turned(probe, 30, 30, c.w, c.h, 360.0 * c.turns, c.tint, c.mirrored, c.flipped);
        TurnedQuad q;
        ASSERT_TRUE(FindTurnedQuad(probe, q)) << c.name;
        const double degrees = 360.0 * q.step / q.steps;
        // The centre where the image's pixels fall on the screen's: its corner on a whole pixel.
        const double cx = 20 + 0.5 * q.imageWidth, cy = 22 + 0.5 * q.imageHeight;
        DrawVertex v[4];
        Turned(v, cx, cy, c.w, c.h, degrees, c.tint, c.mirrored, c.flipped);
        Screen filled;
        SoftwareRasterizer::DrawQuad(filled.image(), {0, 0, kSize, kSize}, v, filtered, BlendMode::Alpha);
        ScaledSpriteCache::Blit blit;
        cache.BeginFrame();
        ASSERT_TRUE(cache.Find(v, image, &texture, blit)) << c.name;
        EXPECT_EQ(blit.x, 20) << c.name;
        EXPECT_EQ(blit.y, 22) << c.name;
        Screen copied;
        SoftwareRasterizer::Blit(copied.image(), {0, 0, kSize, kSize}, blit.x, blit.y, blit.image, c.tint,
                                 BlendMode::Alpha);
        // The same samples, the corners computed once on the screen and once on the image.
        EXPECT_LE(WorstChannelDifference(copied, filled), 2) << c.name;
        EXPECT_NE(copied.pixels, Screen().pixels) << c.name << " shows something";
    }
    EXPECT_EQ(cache.size(), 5u);
}

// Turning a sprite through a whole turn in small steps: angles within half a step share one image, the
// image's centre never strays more than half a pixel from the sprite's (so it turns about one point and
// does not wobble), and a step moves its corners by at most half a pixel.
TEST(RotatedSpriteCache, ASpriteTurnsAboutItsCentreInStepsTooSmallToSee) {
    const auto texels = Numbered();
    engine::Texture2D texture(8, 8);
    const TexelImage image{texels.data(), 8, 8, 8, true};
    RotatedSpriteCache cache;
    const double cx = 31.3, cy = 29.8, w = 32, h = 24;
    DrawVertex v[4];
    Turned(v, cx, cy, w, h, 10, kWhite);
    TurnedQuad q;
    ASSERT_TRUE(FindTurnedQuad(v, q));
    EXPECT_LE(kTurn * 0.5 * std::hypot(w, h) / q.steps, 0.5);
    const double stepDegrees = 360.0 / q.steps;
    for (double degrees = 0.05; degrees < 360; degrees += 0.37) {
        Turned(v, cx, cy, w, h, degrees, kWhite);
        ScaledSpriteCache::Blit blit;
        if (!cache.Find(v, image, &texture, blit)) {
            // Only a quarter turn is drawn as it is.
            EXPECT_LT(std::abs(std::remainder(degrees, 90.0)), 0.01) << degrees;
            continue;
        }
        EXPECT_LE(std::abs(blit.x + 0.5 * blit.image.width - cx), 0.5) << degrees;
        EXPECT_LE(std::abs(blit.y + 0.5 * blit.image.height - cy), 0.5) << degrees;
        // Within half a step of the same angle: the same image.
        const double onStep = std::round(degrees / stepDegrees) * stepDegrees;
        DrawVertex near[4];
        Turned(near, cx + 0.2, cy - 0.1, w, h, onStep + 0.4 * stepDegrees, kWhite);
        ScaledSpriteCache::Blit same;
        ASSERT_TRUE(cache.Find(near, image, &texture, same)) << degrees;
        EXPECT_EQ(same.image.pixels, blit.image.pixels) << degrees;
    }
    // One image a step that was met, and no more.
    EXPECT_LE(cache.size(), static_cast<size_t>(q.steps));
    EXPECT_GE(cache.size(), static_cast<size_t>(q.steps) / 2);
}

// New texels (the texture's version goes up) are filtered anew; what is not a turned rectangle of a
// smoothed texture is left to be drawn as it is.
TEST(RotatedSpriteCache, FiltersAgainWhenTheTextureChangesAndTakesOnlyTurnedSmoothRectangles) {
    auto texels = Numbered();
    engine::Texture2D texture(8, 8);
    const TexelImage image{texels.data(), 8, 8, 8, true};
    RotatedSpriteCache cache;
    DrawVertex v[4];
    Turned(v, 30, 30, 16, 16, 33, kWhite);
    ScaledSpriteCache::Blit first;
    ASSERT_TRUE(cache.Find(v, image, &texture, first));
    const std::vector<uint32_t> before(first.image.pixels,
                                       first.image.pixels + first.image.width * first.image.height);
    for (uint32_t& t : texels) t = t ? 0xFF00FF00u : 0u;
    texture.Apply();
    ScaledSpriteCache::Blit again;
    ASSERT_TRUE(cache.Find(v, image, &texture, again));
    const std::vector<uint32_t> after(again.image.pixels,
                                      again.image.pixels + again.image.width * again.image.height);
    EXPECT_NE(after, before);
    RotatedSpriteCache fresh;
    ScaledSpriteCache::Blit reference;
    ASSERT_TRUE(fresh.Find(v, image, &texture, reference));
    EXPECT_EQ(after,
              std::vector<uint32_t>(reference.image.pixels,
                                    reference.image.pixels + reference.image.width * reference.image.height));

    struct Refusal {
        const char* name;
        std::vector<DrawVertex> quad;
        bool smooth;
    };
    DrawVertex upright[4], quarter[4], sheared[4], huge[4], turned[4];
    Turned(upright, 30, 30, 16, 16, 0, kWhite);
    Turned(quarter, 30, 30, 16, 16, 90, kWhite);
    Turned(sheared, 30, 30, 16, 16, 33, kWhite);
    sheared[2].x += 4;
    sheared[3].x += 4;
    Turned(huge, 30, 30, 200, 200, 33, kWhite);
    Turned(turned, 30, 30, 16, 16, 33, kWhite);
    const Refusal refusals[] = {
        {"upright", {upright, upright + 4}, true},
        {"a quarter turn", {quarter, quarter + 4}, true},
        {"sheared", {sheared, sheared + 4}, true},
        {"too large to keep", {huge, huge + 4}, true},
        {"a point-filtered texture", {turned, turned + 4}, false},
    };
    for (const Refusal& r : refusals) {
        ScaledSpriteCache::Blit none;
        EXPECT_FALSE(cache.Find(r.quad.data(), {texels.data(), 8, 8, 8, r.smooth}, &texture, none)) << r.name;
    }
}

}  // namespace
