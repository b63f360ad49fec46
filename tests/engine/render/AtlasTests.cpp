/*
 * Checks three layers that build on each other. AtlasPacker only works out where a rectangle goes
 * on a page; SpriteAtlas uses such places to copy images into page textures and opens another page
 * when one is full; Sprites hands out sprites by name from shared pages and remembers them.
 * Sprites is static state, so its tests clear it before use, and the pixel scale is set before the
 * first sprite is asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/render/AtlasPacker.h>
#include <engine/render/Sprite.h>

namespace engine {
namespace {

// Far edges are exclusive: a rectangle that ends exactly at w or h is still inside.
bool Inside(const RectInt& r, int w, int h) { return r.x >= 0 && r.y >= 0 && r.x + r.width <= w && r.y + r.height <= h; }

// Grown by the padding on every side: two padded cells may touch but never overlap.
RectInt Padded(const RectInt& r, int padding) { return {r.x, r.y, r.width + padding, r.height + padding}; }

TEST(AtlasPackerTest, MixedSizesNeverOverlapStayInsideAndKeepTheirPadding) {
    // A fixed seed gives the same sizes on every run, so a failure can be repeated.
    Random::InitState(3);
    const int padding = 2;
    AtlasPacker packer(512, 512, padding);
    std::vector<RectInt> placed;
    // Images averaging about 46 x 46 need some 850,000 pixels for 400 of them, over three times
    // the 512 x 512 page, so the page is sure to fill up.
    for (int i = 0; i < 400; ++i) {
        const int w = Random::Range(4, 90);
        const int h = Random::Range(4, 90);
        auto r = packer.Insert(w, h);
        // No room for this size is expected late in the loop. It goes on, since a smaller image
        // may still find a gap.
        if (!r) continue;
        EXPECT_EQ(r->width, w);
        EXPECT_EQ(r->height, h);
        EXPECT_TRUE(Inside(*r, 512, 512));
        for (const RectInt& other : placed) {
            // Padding is added to the right and upper sides of both rectangles, which is enough to
            // demand the gap in either direction. With padding 2, an image ending at x 10 grows to
            // 12, so a neighbour may start at 12 but not at 11.
            ASSERT_FALSE(Padded(*r, padding).Overlaps(Padded(other, padding)))
                << "(" << r->x << "," << r->y << " " << w << "x" << h << ") overlaps (" << other.x << "," << other.y
                << ")";
        }
        placed.push_back(*r);
    }
    // A skyline fills a page well with mixed small images.
    EXPECT_GT(packer.Occupancy(), 0.6f);
}

TEST(AtlasPackerTest, FullPageEmptyAndOversizedRequestsGiveNothing) {
    AtlasPacker packer(64, 64, 0);
    // Four by four squares of 16 cover the 64 x 64 page exactly, so the seventeenth has nowhere to
    // go and the occupancy is 1.
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(packer.Insert(16, 16)) << i;
    EXPECT_FALSE(packer.Insert(16, 16));
    EXPECT_FLOAT_EQ(packer.Occupancy(), 1.0f);
    AtlasPacker other(64, 64, 1);
    // These refusals must take no space: the request for the whole page further down succeeds on
    // the same packer.
    EXPECT_FALSE(other.Insert(0, 10));
    EXPECT_FALSE(other.Insert(65, 10));
    EXPECT_FALSE(other.Insert(10, 65));
    // Exactly the page fits: the edge needs no padding.
    EXPECT_TRUE(other.Insert(64, 64));
}

TEST(AtlasPackerTest, LowestPlaceIsTakenFirst) {
    AtlasPacker packer(100, 100, 0);
    // This covers x 0 to 60 up to height 50. The next fits the remaining 40 columns at height 0,
    // and the third lands on it at 20, ending at 40 and still below 50.
    auto a = packer.Insert(60, 50);
    auto b = packer.Insert(40, 20);  // fits beside a on the floor
    auto c = packer.Insert(40, 20);  // on top of b, still lower than a's top
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(*b, (RectInt{60, 0, 40, 20}));
    EXPECT_EQ(*c, (RectInt{60, 20, 40, 20}));
    auto d = packer.Insert(100, 10);  // only above everything
    ASSERT_TRUE(d);
    // A full-width strip rests on the highest top beneath it, the larger of 50 and 40.
    EXPECT_EQ(d->y, 50);
}

TEST(SpriteAtlasTest, ImagesAreCopiedIntoPagesAndANewPageStartsWhenFull) {
    // Pages of 64 pixels without padding: two 40-pixel images need 80 in either direction, so the
    // second cannot share the first page.
    SpriteAtlas atlas(64, 0);
    Texture2D red(40, 40);
    red.Fill(Color32{255, 0, 0, 255});
    Texture2D blue(40, 40);
    blue.Fill(Color32{0, 0, 255, 255});
    auto a = atlas.Add(red, {1, 1}, "red");
    auto b = atlas.Add(blue, {2, 2}, "blue");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(atlas.pages().size(), 2u);
    EXPECT_NE(a->texture(), b->texture());
    const RectInt r = b->textureRect();
    // The sprite hands out its page as the base Texture; the pixels can be read only through
    // Texture2D.
    auto* page = dynamic_cast<Texture2D*>(b->texture().get());
    ASSERT_NE(page, nullptr);
    // Opposite corners are read, 39 being the last pixel of 40, so a copy that is shifted or cut
    // short shows up.
    EXPECT_EQ(page->GetPixel32(r.x, r.y), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(page->GetPixel32(r.x + 39, r.y + 39), (Color32{0, 0, 255, 255}));
    // The uv rectangle names the same pixels.
    const Rect uv = b->uv();
    EXPECT_FLOAT_EQ(uv.x * 64, static_cast<float>(r.x));
    EXPECT_FLOAT_EQ(uv.width * 64, 40.0f);
    EXPECT_EQ(b->worldSize().x, 2.0f);
    // 40 pixels over the 2 world units given to Add make 20 pixels per unit.
    EXPECT_FLOAT_EQ(b->pixelsPerUnit(), 20.0f);
    ScopedLogCapture log(true);
    // One pixel wider than a page, so a new page would not help. Add returns null and names the
    // image in the log.
    Texture2D huge(65, 10);
    EXPECT_EQ(atlas.Add(huge, {1, 1}, "huge"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "huge"));
}

TEST(SpritesTest, GameSpritesShareOneAtlasPageAtTheirDrawnSize) {
    Sprites::Clear();
    Sprites::SetPixelsPerWorldUnit(64.0f);
    const char* names[] = {"player_ship", "enemy_fighter", "enemy_scout", "bullet_player", "pickup_gold", "star_small"};
    std::shared_ptr<Texture> page;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto s = Sprites::Get(name);
        ASSERT_TRUE(s);
        // The first sprite decides the page that the others are compared with.
        if (!page) page = s->texture();
        EXPECT_EQ(s->texture(), page);
        // 64 document units are one world unit, drawn at 64 pixels.
        EXPECT_NEAR(s->textureRect().width, s->worldSize().x * 64.0f, 1.0f);
    }
    // Compares the pointers: a second request returns the sprite already made, not a fresh copy.
    EXPECT_EQ(Sprites::Get("player_ship"), Sprites::Get("player_ship"));
    EXPECT_EQ(Sprites::AtlasPages().size(), 1u);
    // The ship is drawn: its middle is opaque, its corner transparent.
    auto ship = Sprites::Get("player_ship");
    auto* atlas = dynamic_cast<Texture2D*>(ship->texture().get());
    ASSERT_NE(atlas, nullptr);
    const RectInt r = ship->textureRect();
    EXPECT_GT(atlas->GetPixel32(r.x + r.width / 2, r.y + r.height / 2).a, 200);
    EXPECT_EQ(atlas->GetPixel32(r.x, r.y + r.height - 1).a, 0);
    // Rasterised at twice the pixels per unit, the same sprite has twice the pixels and the same world size.
    Sprites::Clear();
    // The scale is changed after Clear, so the ship asked for next is rasterised anew.
    Sprites::SetPixelsPerWorldUnit(128.0f);
    auto sharp = Sprites::Get("player_ship");
    ASSERT_TRUE(sharp);
    EXPECT_NEAR(sharp->textureRect().width, 2 * r.width, 1);
    // The old sprite is still held by its shared pointer, so its size can be read although the
    // cache was cleared.
    EXPECT_EQ(sharp->worldSize().x, ship->worldSize().x);
    // Leaves the static cache empty and the scale at 72 for whatever test runs next.
    Sprites::Clear();
    Sprites::SetPixelsPerWorldUnit(72.0f);
}

TEST(SpritesTest, UnknownOrUnsafeNamesLogOnceAndGiveNothing) {
    Sprites::Clear();
    ScopedLogCapture log(true);
    EXPECT_EQ(Sprites::Get("no_such_sprite"), nullptr);
    EXPECT_EQ(Sprites::Get("no_such_sprite"), nullptr);
    // The failed name is remembered: the second request returns null again without a second
    // message. The count is taken before the path-like names below add their own errors.
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "no_such_sprite"));
    EXPECT_EQ(Sprites::Get("../CMakeLists"), nullptr);
    EXPECT_EQ(Sprites::Get("/etc/passwd"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "invalid sprite name"));
}

}  // namespace
}  // namespace engine
