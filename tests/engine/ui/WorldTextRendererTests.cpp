/*
 * Turns world text into textured quads and judges the result by the indices, vertices and batches
 * of a draw list. Glyph images come from one atlas shared by all texts, so several tests compare
 * its size, raster count or generation around a draw. That state would outlive a test, which is
 * why the runtime is reset both before and after each one. A projection filled in by hand takes
 * the place of a camera, and the tests are skipped where the UI font is not available.
 */
#include <engine/ui/WorldTextRenderer.h>

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/render/DrawList.h>
#include <engine/ui/Font.h>
#include <engine/ui/GlyphAtlas.h>

using engine::GameObject;
using engine::GlyphAtlas;
using engine::WorldTextRenderer;

namespace {

class WorldTextRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // The skip returns from SetUp at once, so the projection stays unset and the test body
        // does not run; TearDown still does.
        if (!engine::Font::available()) GTEST_SKIP() << "the UI font is not installed";
        projection.pixelWidth = 720;
        projection.pixelHeight = 1280;
        projection.halfHeight = 10;
        // The half width follows the aspect ratio: 10 * 720 / 1280 = 5.625 units for 360 pixels,
        // the same 64 pixels per unit as vertically.
        projection.halfWidth = 10 * 720.0f / 1280.0f;
    }
    void TearDown() override { engine::Runtime::Reset(); }

    WorldTextRenderer* Make(const char* text, float fontSize = 8.0f) {
        auto* r = GameObject::Create("Text")->AddComponent<WorldTextRenderer>();
        r->fontSize = fontSize;
        r->SetText(text);
        return r;
    }
    // The quads one renderer adds, and its batch.
    int Quads(WorldTextRenderer& r, engine::DrawList& list) {
        // Starting the list over drops what an earlier call drew, so one list can serve several
        // renderers and the count covers this one alone.
        list.Reset(projection);
        r.Draw(list);
        list.Finish();
        // A quad is two triangles and so takes six indices.
        return static_cast<int>(list.indices().size() / 6);
    }

    engine::CameraProjection projection;
};

TEST_F(WorldTextRendererTest, EveryVisibleCharacterIsOneQuadOverTheSharedPage) {
    engine::DrawList list;
    WorldTextRenderer* number = Make("1205");
    EXPECT_EQ(Quads(*number, list), 4);
    ASSERT_EQ(list.batchCount(), 1u);
    EXPECT_EQ(list.batches()[0].texture, GlyphAtlas::Shared().page());
    WorldTextRenderer* word = Make("Blocked hit");
    EXPECT_EQ(Quads(*word, list), 10);  // the blank advances the pen only
}

// Every Reset starts the page over, not only the first: glyphs of one run never leak into the next.
TEST_F(WorldTextRendererTest, EveryResetClearsTheSharedPage) {
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        ASSERT_NE(GlyphAtlas::Shared().Get("7", 20, false), nullptr);
        EXPECT_EQ(GlyphAtlas::Shared().size(), 1u);
        engine::Runtime::Reset();
        // This is the check that catches a missed clearing between rounds: the same glyph is asked
        // for each time, so a leftover would still count as 1 above.
        EXPECT_EQ(GlyphAtlas::Shared().size(), 0u);
    }
}

TEST_F(WorldTextRendererTest, GlyphsAreRasterisedOnceForAllTextsOfOneRasterSize) {
    engine::DrawList list;
    WorldTextRenderer* first = Make("123");
    Quads(*first, list);
    // The page now holds 1, 2 and 3, and the texts below use no other characters, so the count
    // must stand still until the 4 arrives.
    const uint64_t afterFirst = GlyphAtlas::Shared().rasterisedCount();
    for (const char* text : {"321", "213", "12", "3"}) {
        WorldTextRenderer* r = Make(text, 12.0f);  // another size draws the same glyphs larger
        Quads(*r, list);
    }
    EXPECT_EQ(GlyphAtlas::Shared().rasterisedCount(), afterFirst);
    first->SetText("4");
    Quads(*first, list);
    EXPECT_EQ(GlyphAtlas::Shared().rasterisedCount(), afterFirst + 1);
}

TEST_F(WorldTextRendererTest, SizeFollowsTheFontSizeAndTheSortingOrderTheRenderer) {
    WorldTextRenderer* normal = Make("88", 8.0f);
    WorldTextRenderer* larger = Make("88", 10.0f);
    engine::DrawList list;
    Quads(*normal, list);
    Quads(*larger, list);
    // Only the ratio 10 / 8 = 1.25 is checked, which keeps the test independent of the font's own
    // measurements.
    EXPECT_NEAR(larger->size().x / normal->size().x, 10.0f / 8.0f, 1e-4f);
    EXPECT_NEAR(larger->size().y / normal->size().y, 10.0f / 8.0f, 1e-4f);
    larger->SetSortingOrder(7);
    Quads(*larger, list);
    EXPECT_EQ(list.batches()[0].key.order, 7);
}

TEST_F(WorldTextRendererTest, TheTextIsCentredOnItsObjectAndTintedByItsColour) {
    WorldTextRenderer* r = Make("00");
    r->transform().SetPosition({0, 0, 0});
    r->color = engine::Color(1, 0, 0, 0.5f);
    engine::DrawList list;
    Quads(*r, list);
    float minX = 1e9f, maxX = -1e9f;
    for (const engine::DrawVertex& v : list.vertices()) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        EXPECT_EQ(v.color.r, 255);
        EXPECT_EQ(v.color.g, 0);
        // Vertex colours are bytes, and 0.5 * 255 = 127.5 may end as 127 or 128, hence the
        // tolerance.
        EXPECT_NEAR(v.color.a, 128, 1);
    }
    // World x 0 falls on the middle of the 720-pixel width, so the outermost vertices must lie
    // equally far from 360, within 2 pixels.
    EXPECT_NEAR((minX + maxX) * 0.5f, 360.0f, 2.0f);
    // Invisible text adds nothing.
    r->color.a = 0.0f;
    EXPECT_EQ(Quads(*r, list), 0);
}

TEST_F(WorldTextRendererTest, AFullPageStartsOverAndTextsLayOutAgain) {
    engine::DrawList list;
    WorldTextRenderer* r = Make("7");
    Quads(*r, list);
    const uint64_t generation = GlyphAtlas::Shared().generation();
    // Large glyphs of many characters fill the page.
    WorldTextRenderer* big = Make("");
    big->rasterPixelSize = 200;
    std::string all;
    for (char c = 'A'; c <= 'Z'; ++c) all.push_back(c);
    big->SetText(all);
    Quads(*big, list);
    // A higher generation means the page was started over and the 7 was dropped with it. The next
    // draw must notice that and lay its text out again instead of using its old place on the page.
    EXPECT_GT(GlyphAtlas::Shared().generation(), generation);
    // The first text finds its glyph again.
    EXPECT_EQ(Quads(*r, list), 1);
}

}  // namespace
