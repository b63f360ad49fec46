#include <engine/render/detail/ScaledSpriteCache.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <engine/render/Texture.h>

#include "engine/render/TexelTestSupport.h"

using engine::BlendMode;
using engine::Color32;
using engine::DrawVertex;
using namespace engine::detail;

namespace {

constexpr int kSize = 40;

// A 4 x 4 texture whose every texel is different, some of them half transparent.
std::vector<uint32_t> Numbered() {
    return engine::testing::NumberedTexels(4, 0, 60);
}

struct Screen {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kSize * kSize, 0xFF102030u);
    PixelImage image() { return {pixels.data(), kSize, kSize, kSize}; }
};

// The draw list's quad (corners bottom-left, bottom-right, top-right, top-left), optionally mirrored.
void Quad(DrawVertex (&v)[4], float x, float y, float w, float h, Color32 c, bool mirrored = false) {
    const float u0 = mirrored ? 1.0f : 0.0f, u1 = mirrored ? 0.0f : 1.0f;
    v[0] = {x, y + h, c, u0, 1};
    v[1] = {x + w, y + h, c, u1, 1};
    v[2] = {x + w, y, c, u1, 0};
    v[3] = {x, y, c, u0, 0};
}

// A magnified upright sprite copied from its filtered image shows what filling the quad itself shows,
// placed on whole pixels, mirrored or not, tinted or not.
TEST(ScaledSpriteCache, ACopyOfTheFilteredImageShowsWhatFillingTheQuadShows) {
    const auto texels = Numbered();
    engine::Texture2D texture(4, 4);
    const TexelImage image{texels.data(), 4, 4, 4, true};
    struct Case {
        float x, y, w, h;
        bool mirrored;
        Color32 tint;
    };
    const Case cases[] = {{3, 5, 14, 11, false, {255, 255, 255, 255}},
                          {20, 2, 17, 30, true, {255, 255, 255, 255}},
                          {6, 18, 9, 9, false, {200, 100, 255, 128}}};
    ScaledSpriteCache cache;
    for (const Case& c : cases) {
        DrawVertex v[4];
        Quad(v, c.x, c.y, c.w, c.h, c.tint, c.mirrored);
        Screen filled;
        SoftwareRasterizer::DrawQuad(filled.image(), {0, 0, kSize, kSize}, v, image, BlendMode::Alpha);
        ScaledSpriteCache::Blit blit;
        cache.BeginFrame();
        ASSERT_TRUE(cache.Find(v, image, &texture, blit));
        EXPECT_EQ(blit.x, static_cast<int>(c.x));
        EXPECT_EQ(blit.y, static_cast<int>(c.y));
        Screen copied;
        SoftwareRasterizer::Blit(copied.image(), {0, 0, kSize, kSize}, blit.x, blit.y, blit.image, c.tint,
                                 BlendMode::Alpha);
        for (int i = 0; i < kSize * kSize; ++i) {
            ASSERT_EQ(copied.pixels[static_cast<size_t>(i)], filled.pixels[static_cast<size_t>(i)])
                << "quad at " << c.x << "," << c.y << ": pixel " << i % kSize << "," << i / kSize;
        }
    }
    EXPECT_EQ(cache.size(), 3u);
}

TEST(ScaledSpriteCache, FiltersAgainWhenTheTextureChangesAndTakesOnlyMagnifiedUprightSmoothSprites) {
    auto texels = Numbered();
    engine::Texture2D texture(4, 4);
    const TexelImage image{texels.data(), 4, 4, 4, true};
    const Color32 white{255, 255, 255, 255};
    DrawVertex v[4];
    Quad(v, 2, 2, 16, 16, white);
    ScaledSpriteCache cache;
    ScaledSpriteCache::Blit first;
    ASSERT_TRUE(cache.Find(v, image, &texture, first));
    const uint32_t before = first.image.pixels[0];
    // The same sprite again: the same image, not a second one.
    ScaledSpriteCache::Blit again;
    ASSERT_TRUE(cache.Find(v, image, &texture, again));
    EXPECT_EQ(again.image.pixels, first.image.pixels);
    EXPECT_EQ(cache.size(), 1u);
    // New pixels (the texture's version goes up): filtered anew.
    texels[0] = 0xFF00FF00u;
    texture.Apply();
    ASSERT_TRUE(cache.Find(v, image, &texture, again));
    EXPECT_NE(again.image.pixels[0], before);
    // What a cache that never saw the old pixels makes of the new ones.
    ScaledSpriteCache fresh;
    ScaledSpriteCache::Blit reference;
    ASSERT_TRUE(fresh.Find(v, image, &texture, reference));
    for (int i = 0; i < 16 * 16; ++i) ASSERT_EQ(again.image.pixels[i], reference.image.pixels[i]) << i;

    ScaledSpriteCache::Blit none;
    // Drawn at its own size or smaller: no filtering to save.
    DrawVertex small[4];
    Quad(small, 2, 2, 4, 4, white);
    EXPECT_FALSE(cache.Find(small, image, &texture, none));
    // Turned: not upright.
    DrawVertex turned[4];
    Quad(turned, 2, 2, 16, 16, white);
    turned[1].y -= 3;
    turned[2].y -= 3;
    EXPECT_FALSE(cache.Find(turned, image, &texture, none));
    // A point-filtered texture is drawn sharp as it is.
    EXPECT_FALSE(cache.Find(v, {texels.data(), 4, 4, 4, false}, &texture, none));
}

}  // namespace
