// The shared text pages: how slots are handed out and given back, and texts drawn from them.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/UITestScene.h"

#include <engine/core/World.h>
#include <engine/render/Camera.h>
#include <engine/render/Graphics.h>
#include <engine/render/Texture.h>
#include <engine/ui/Text.h>
#include <engine/ui/detail/TextPages.h>

using namespace engine;
using engine::detail::TextPages;

namespace {

// ---- the allocator ---------------------------------------------------------------------------------

struct Step {
    enum Kind { Take, Give, Clear } kind = Take;
    int id = 0;  // names the slot for later steps
    int width = 0;
    int height = 0;
    bool taken = true;
    // Where the slot's content must start, when given (-1: anywhere).
    int page = -1;
    int x = -1;
    int y = -1;
};

struct AllocatorCase {
    const char* name;
    int pageSize;
    int maxPages;
    std::vector<Step> steps;
};

// Slots with their gutters must lie inside their page and never on one another.
void ExpectNoOverlap(const std::map<int, TextPages::Slot>& held, int pageSize, const char* name,
                     size_t step) {
    constexpr int g = TextPages::kGutter;
    for (auto a = held.begin(); a != held.end(); ++a) {
        const TextPages::Slot& s = a->second;
        EXPECT_GE(s.x - g, 0) << name << " step " << step;
        EXPECT_GE(s.y - g, 0) << name << " step " << step;
        EXPECT_LE(s.x + s.width + g, pageSize) << name << " step " << step;
        EXPECT_LE(s.y + s.height + g, pageSize) << name << " step " << step;
        for (auto b = std::next(a); b != held.end(); ++b) {
            const TextPages::Slot& t = b->second;
            if (s.page != t.page) continue;
            const bool apart = s.x + s.width + g <= t.x - g || t.x + t.width + g <= s.x - g ||
                               s.y + s.height + g <= t.y - g || t.y + t.height + g <= s.y - g;
            EXPECT_TRUE(apart) << name << " step " << step << ": slots " << a->first << " and " << b->first;
        }
    }
}

TEST(TextPagesAllocator, HandsOutGivesBackAndReusesSlots) {
    // Rooms round up to 16 x 4 texels, plus a gutter of one texel on every side.
    const AllocatorCase cases[] = {
        {"side by side on a shelf, rounded",
         64,
         1,
         {{Step::Take, 1, 10, 10, true, 0, 1, 1}, {Step::Take, 2, 17, 9, true, 0, 19, 1}}},
        {"given-back space is taken again",
         64,
         1,
         {{Step::Take, 1, 10, 10, true, 0, 1, 1},
          {Step::Take, 2, 10, 10, true, 0, 19, 1},
          {Step::Give, 1},
          {Step::Take, 3, 16, 12, true, 0, 1, 1}}},
        {"neighbours given back join into room for a wider slot",
         64,
         1,
         {{Step::Take, 1, 10, 10, true, 0, 1, 1},
          {Step::Take, 2, 10, 10, true, 0, 19, 1},
          {Step::Take, 3, 10, 10, true, 0, 37, 1},
          {Step::Give, 1},
          {Step::Give, 2},
          {Step::Take, 4, 32, 10, true, 0, 1, 1}}},
        {"a much shorter slot opens a shelf of its own",
         64,
         1,
         {{Step::Take, 1, 10, 20, true, 0, 1, 1}, {Step::Take, 2, 10, 4, true, 0, 1, 23}}},
        {"an emptied top shelf goes back to the page",
         64,
         1,
         {{Step::Take, 1, 10, 10, true, 0, 1, 1},
          {Step::Take, 2, 10, 4, true, 0, 1, 15},
          {Step::Give, 2},
          // A slot taller than the given-back shelf starts where that shelf did.
          {Step::Take, 3, 10, 30, true, 0, 1, 15}}},
        {"too big for a page",
         64,
         1,
         {{Step::Take, 1, 63, 10, false},
          {Step::Take, 2, 10, 63, false},
          {Step::Take, 3, 46, 10, true, 0, 1, 1}}},
        {"a full page opens the next, up to the cap",
         40,
         2,
         {{Step::Take, 1, 28, 28, true, 0, 1, 1},
          {Step::Take, 2, 28, 28, true, 1, 1, 1},
          {Step::Take, 3, 28, 28, false},
          {Step::Give, 1},
          {Step::Take, 4, 28, 28, true, 0, 1, 1}}},
        {"slots from before a clear are stale",
         64,
         1,
         {{Step::Take, 1, 10, 10, true, 0, 1, 1},
          {Step::Clear},
          {Step::Give, 1},  // ignored: the new page must not get a free stretch at the old place twice
          {Step::Take, 2, 10, 10, true, 0, 1, 1},
          {Step::Take, 3, 10, 10, true, 0, 19, 1}}},
        {"many sizes never overlap",
         128,
         1,
         {{Step::Take, 1, 30, 12},
          {Step::Take, 2, 5, 30},
          {Step::Take, 3, 60, 7},
          {Step::Take, 4, 14, 14},
          {Step::Give, 2},
          {Step::Take, 5, 9, 11},
          {Step::Take, 6, 40, 40},
          {Step::Give, 4},
          {Step::Take, 7, 15, 13},
          {Step::Give, 1},
          {Step::Take, 8, 31, 9},
          {Step::Take, 9, 70, 3}}},
    };
    for (const AllocatorCase& c : cases) {
        TextPages pages(c.pageSize, c.maxPages);
        std::map<int, TextPages::Slot> held;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            if (s.kind == Step::Clear) {
                pages.Clear();
                EXPECT_EQ(pages.pageCount(), 0) << c.name;
                continue;  // the slots held stay in `held` as stale handles
            }
            if (s.kind == Step::Give) {
                TextPages::Slot& slot = held[s.id];
                pages.Give(slot);
                EXPECT_FALSE(pages.Holds(slot)) << c.name << " step " << i;
                held.erase(s.id);
                continue;
            }
            TextPages::Slot slot;
            ASSERT_EQ(pages.Take(s.width, s.height, slot), s.taken) << c.name << " step " << i;
            if (!s.taken) continue;
            EXPECT_TRUE(pages.Holds(slot)) << c.name;
            EXPECT_GE(slot.width, s.width) << c.name;
            EXPECT_GE(slot.height, s.height) << c.name;
            if (s.page >= 0) {
                EXPECT_EQ(slot.page, s.page) << c.name << " step " << i;
            }
            if (s.x >= 0) {
                EXPECT_EQ(slot.x, s.x) << c.name << " step " << i;
            }
            if (s.y >= 0) {
                EXPECT_EQ(slot.y, s.y) << c.name << " step " << i;
            }
            held[s.id] = slot;
            std::map<int, TextPages::Slot> live;
            for (const auto& [id, h] : held) {
                if (pages.Holds(h)) live[id] = h;
            }
            ExpectNoOverlap(live, c.pageSize, c.name, i);
            EXPECT_EQ(pages.slotsInUse(), static_cast<int>(live.size())) << c.name << " step " << i;
        }
    }
}

// ---- texts in the pages ----------------------------------------------------------------------------

class TextPagesDrawing : public uitest::UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        canvas = MakeCanvas("canvas");
    }
    void TearDown() override {
        Graphics::DestroyDevice();
        UIScene::TearDown();
    }
    Text* MakeText(const std::string& name, Vector2 pos, const std::string& shown, TextAnchor anchor) {
        RectTransform* rt = MakeRect(name, canvas->transform(), pos, {300, 60}, false);
        auto* text = rt->gameObject().AddComponent<Text>();
        text->SetFontSize(24);
        text->alignment = anchor;
        text->SetText(shown);
        return text;
    }
    struct Drawn {
        const Texture* texture = nullptr;
        Rect uv;
    };
    static Drawn DrawnOf(Text* text) {
        UIMesh mesh;
        text->PopulateMesh(mesh);
        EXPECT_FALSE(mesh.parts().empty());
        if (mesh.parts().empty()) return {};
        const auto& uvs = mesh.parts().front().uvs;
        return {mesh.parts().front().texture, Rect::MinMaxRect(uvs[0].x, uvs[0].y, uvs[2].x, uvs[2].y)};
    }
    std::shared_ptr<Texture2D> Shot() {
        Runtime::RunFrames(1);
        return Graphics::CaptureScreen();
    }
    static TextPages& Pages() { return TextPages::Shared(); }
    Canvas* canvas = nullptr;
};

TEST_F(TextPagesDrawing, TextsShareOnePageInSlotsApart) {
    Text* a = MakeText("a", {0, 100}, "Gold 120", TextAnchor::MiddleLeft);
    Text* b = MakeText("b", {0, -100}, "<color=#ff0000>Stage</color> 3", TextAnchor::MiddleCenter);
    const Drawn da = DrawnOf(a);
    const Drawn db = DrawnOf(b);
    ASSERT_NE(da.texture, nullptr);
    EXPECT_EQ(da.texture, db.texture);
    EXPECT_EQ(da.texture, Pages().page(0).get());
    EXPECT_FALSE(da.uv.Overlaps(db.uv));
    EXPECT_EQ(Pages().slotsInUse(), 2);
}

// The same texts drawn through the software device from textures of their own (no pages allowed) and
// from the pages, also after one of them changed while the other stayed: the page's device copy then
// receives only the changed slot.
TEST_F(TextPagesDrawing, TextsInSlotsDrawTheSamePixelsAsTextsWithTexturesOfTheirOwn) {
    ASSERT_TRUE(Graphics::CreateSoftwareDevice(720, 1280));
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform().SetPosition({0, 0, -10});
    camGo->AddComponent<Camera>()->backgroundColor = {0, 0, 0.3f, 1};
    std::vector<Text*> texts = {
        MakeText("gold", {-120.5f, 300.25f}, "Gold 120", TextAnchor::MiddleLeft),
        MakeText("stage", {40, 120}, "<color=#ff8000>Stage</color> <b>3</b>", TextAnchor::MiddleCenter),
        MakeText("goal", {0, -80.5f}, "Kill 80% of the enemies, then reach the gate", TextAnchor::UpperRight),
    };
    // Ink up to the edges of its texels (full blocks), half a pixel off the pixel grid: a filtered read
    // at the quad's edge sees what lies next to the text's texels.
    Text* blocks = MakeText("blocks", {10.5f, -300.5f}, "\u2588\u2588\u2588", TextAnchor::MiddleLeft);
    blocks->GetComponent<RectTransform>()->SetSizeDelta({10, 10});
    blocks->wrapping = false;
    texts.push_back(blocks);
    texts[0]->color = Color{0.2f, 1.0f, 0.4f, 0.7f};
    texts[2]->wrapping = true;

    // Every texel of the two screens; also how many show ink, so that a blank pair cannot pass.
    const auto expectSame = [](const Texture2D& own, const Texture2D& paged, const char* when) {
        int differing = 0;
        int inked = 0;
        for (int y = 0; y < own.height(); ++y) {
            for (int x = 0; x < own.width(); ++x) {
                const Color32 p = own.GetPixel32(x, y);
                const Color32 q = paged.GetPixel32(x, y);
                if (p.r != q.r || p.g != q.g || p.b != q.b) ++differing;
                if (p.r > 40 || p.g > 40) ++inked;
            }
        }
        EXPECT_EQ(differing, 0) << when;
        EXPECT_GT(inked, 500) << when;
    };
    const auto drawOwn = [&] {
        // Stale slots and no room: every text falls back to a texture of its own.
        Pages().Clear();
        Pages().SetMaxPages(0);
        auto shot = Shot();
        for (Text* t : texts) EXPECT_EQ(DrawnOf(t).uv, Rect(0, 0, 1, 1));
        EXPECT_EQ(Pages().pageCount(), 0);
        Pages().SetMaxPages(TextPages::kMaxPages);
        return shot;
    };
    const auto drawPaged = [&] {
        auto shot = Shot();
        EXPECT_EQ(Pages().pageCount(), 1);
        for (Text* t : texts) EXPECT_EQ(DrawnOf(t).texture, Pages().page(0).get());
        return shot;
    };

    const auto ownFirst = drawOwn();
    const auto pagedFirst = drawPaged();
    ASSERT_TRUE(ownFirst && pagedFirst);
    expectSame(*ownFirst, *pagedFirst, "first");

    // The page's device copy is up to date; only the gold text's slot changes now.
    texts[0]->SetText("Gold 4 5 6 7");
    const auto pagedChanged = drawPaged();
    const auto ownChanged = drawOwn();
    ASSERT_TRUE(ownChanged && pagedChanged);
    expectSame(*ownChanged, *pagedChanged, "one text changed");
    int changed = 0;
    for (int y = 0; y < ownFirst->height(); ++y) {
        for (int x = 0; x < ownFirst->width(); ++x)
            changed += ownFirst->GetPixel32(x, y) != ownChanged->GetPixel32(x, y);
    }
    EXPECT_GT(changed, 50);
}

// A GPU's filtered read at the edge of a text's quad reaches half a texel past its texels; a texture of its
// own clamps there, so the ring around a slot repeats the slot's edge.
TEST_F(TextPagesDrawing, TheGutterRepeatsTheTextsEdgeTexels) {
    Text* blocks = MakeText("blocks", {0, 0}, "\u2588\u2588", TextAnchor::MiddleLeft);
    blocks->GetComponent<RectTransform>()->SetSizeDelta({10, 10});
    blocks->wrapping = false;
    const Drawn d = DrawnOf(blocks);
    const auto* page = dynamic_cast<const Texture2D*>(d.texture);
    ASSERT_NE(page, nullptr);
    const int x0 = static_cast<int>(std::lround(d.uv.x * static_cast<float>(page->width())));
    const int y0 = static_cast<int>(std::lround(d.uv.y * static_cast<float>(page->height())));
    const int x1 = static_cast<int>(std::lround(d.uv.xMax() * static_cast<float>(page->width())));
    const int y1 = static_cast<int>(std::lround(d.uv.yMax() * static_cast<float>(page->height())));
    int inkedEdge = 0;
    for (int y = y0; y < y1; ++y) {
        EXPECT_EQ(page->GetPixel32(x0 - 1, y), page->GetPixel32(x0, y)) << "left, row " << y;
        EXPECT_EQ(page->GetPixel32(x1, y), page->GetPixel32(x1 - 1, y)) << "right, row " << y;
        inkedEdge += page->GetPixel32(x0, y).a > 0;
    }
    for (int x = x0 - 1; x <= x1; ++x) {
        EXPECT_EQ(page->GetPixel32(x, y0 - 1), page->GetPixel32(x, y0)) << "bottom, column " << x;
        EXPECT_EQ(page->GetPixel32(x, y1), page->GetPixel32(x, y1 - 1)) << "top, column " << x;
    }
    EXPECT_GT(inkedEdge, 0);  // the blocks reach the edge, so the ring has something to repeat
}

TEST_F(TextPagesDrawing, ATextKeepsItsSlotForADigitMoreAndMovesWhenItOutgrowsIt) {
    Text* counter = MakeText("counter", {0, 0}, "9", TextAnchor::MiddleLeft);
    counter->wrapping = false;
    const Drawn first = DrawnOf(counter);
    // A neighbour right after it on the shelf, so that the counter cannot grow in place.
    Text* neighbour = MakeText("neighbour", {0, 100}, "Level", TextAnchor::MiddleLeft);
    DrawnOf(neighbour);
    counter->SetText("10");
    const Drawn grown = DrawnOf(counter);
    EXPECT_EQ(grown.uv.position(), first.uv.position());

    counter->SetText("1000000000000000000000000000");
    const Drawn moved = DrawnOf(counter);
    EXPECT_GT(moved.uv.width, first.uv.width);
    EXPECT_NE(moved.uv.position(), first.uv.position());
    EXPECT_FALSE(moved.uv.Overlaps(DrawnOf(neighbour).uv));
    EXPECT_EQ(Pages().slotsInUse(), 2);

    // A text of the old size takes the old place.
    Text* other = MakeText("other", {0, 200}, "9", TextAnchor::MiddleLeft);
    const Drawn reused = DrawnOf(other);
    EXPECT_EQ(reused.uv.position(), first.uv.position());
    EXPECT_EQ(Pages().slotsInUse(), 3);
}

TEST_F(TextPagesDrawing, ADestroyedTextGivesItsSlotBack) {
    Text* a = MakeText("a", {0, 100}, "Level 3", TextAnchor::MiddleLeft);
    Text* b = MakeText("b", {0, -100}, "Level 4", TextAnchor::MiddleLeft);
    const Drawn da = DrawnOf(a);
    DrawnOf(b);
    ASSERT_EQ(Pages().slotsInUse(), 2);
    Destroy(&a->gameObject());
    Runtime::RunFrames(1);
    EXPECT_EQ(Pages().slotsInUse(), 1);
    Text* c = MakeText("c", {0, 0}, "Level 5", TextAnchor::MiddleLeft);
    EXPECT_EQ(DrawnOf(c).uv.position(), da.uv.position());
}

TEST_F(TextPagesDrawing, ACopiedTextDrawsFromASlotOfItsOwn) {
    Text* original = MakeText("original", {0, 100}, "Energy 12", TextAnchor::MiddleLeft);
    const Drawn before = DrawnOf(original);
    GameObject* copyGo = Instantiate(original->gameObject(), &canvas->transform());
    Text* copy = copyGo->GetComponent<Text>();
    ASSERT_NE(copy, nullptr);
    const Drawn copied = DrawnOf(copy);
    EXPECT_EQ(copied.texture, before.texture);
    EXPECT_FALSE(copied.uv.Overlaps(before.uv));
    EXPECT_EQ(Pages().slotsInUse(), 2);

    // Destroying the original frees its slot only; the copy's texels stay where they are.
    auto* page = dynamic_cast<const Texture2D*>(copied.texture);
    ASSERT_NE(page, nullptr);
    const std::vector<Color32> texels = page->GetPixels32();
    Destroy(&original->gameObject());
    Runtime::RunFrames(1);
    EXPECT_EQ(Pages().slotsInUse(), 1);
    const Drawn after = DrawnOf(copy);
    EXPECT_EQ(after.uv.position(), copied.uv.position());
    EXPECT_TRUE(page->GetPixels32() == texels);
}

TEST_F(TextPagesDrawing, ResetDropsThePages) {
    DrawnOf(MakeText("a", {0, 0}, "Stage 1", TextAnchor::MiddleLeft));
    ASSERT_EQ(Pages().pageCount(), 1);
    Runtime::Reset();
    EXPECT_EQ(Pages().pageCount(), 0);
    EXPECT_EQ(Pages().slotsInUse(), 0);
    // And again after a second reset: the pages hook every reset, not only the first.
    canvas = MakeCanvas("canvas");
    DrawnOf(MakeText("b", {0, 0}, "Stage 2", TextAnchor::MiddleLeft));
    ASSERT_EQ(Pages().pageCount(), 1);
    Runtime::Reset();
    EXPECT_EQ(Pages().pageCount(), 0);
}

TEST_F(TextPagesDrawing, ATextLargerThanAPageHasATextureOfItsOwn) {
    Text* wide = MakeText("wide", {0, 0}, std::string(200, 'W'), TextAnchor::MiddleLeft);
    wide->wrapping = false;
    const Drawn d = DrawnOf(wide);
    ASSERT_NE(d.texture, nullptr);
    EXPECT_GT(d.texture->width(), TextPages::kPageSize);
    EXPECT_EQ(d.uv.position(), Vector2(0, 0));
    EXPECT_EQ(Pages().slotsInUse(), 0);
}

// A copy starts out showing its original's texture; once it shows something else it draws into a texture
// of its own, never into the one the original still shows.
TEST_F(TextPagesDrawing, ACopyOfATextWithATextureOfItsOwnLeavesTheOriginalsTextureAlone) {
    Text* original = MakeText("wide", {0, 0}, std::string(200, 'W'), TextAnchor::MiddleLeft);
    original->wrapping = false;
    const Drawn before = DrawnOf(original);
    ASSERT_EQ(Pages().slotsInUse(), 0);
    const auto* texture = dynamic_cast<const Texture2D*>(before.texture);
    ASSERT_NE(texture, nullptr);
    const std::vector<Color32> texels = texture->GetPixels32();
    Text* copy = Instantiate(original->gameObject(), &canvas->transform())->GetComponent<Text>();
    ASSERT_NE(copy, nullptr);
    copy->SetText(std::string(200, 'M'));
    const Drawn copied = DrawnOf(copy);
    EXPECT_NE(copied.texture, before.texture);
    EXPECT_EQ(DrawnOf(original).texture, before.texture);
    EXPECT_TRUE(texture->GetPixels32() == texels);
}

}  // namespace
