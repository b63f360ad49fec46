/*
 * Checks how nested masks clip, fade and cull the graphics below them. The fixture builds an outer
 * and an inner mask that overlap in part; a test adds images, runs a frame so that the masks work
 * out their clip state, and then looks at that state or draws the image. Drawing goes through a
 * private draw list instead of a window, and the vertices that reach it are turned back into
 * screen pixels with y upwards. Moving a rect or changing a mask's switch takes effect in these
 * checks after another frame.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Runtime.h>
#include <engine/render/DrawList.h>
#include <engine/ui/RectMask.h>
#include <engine/ui/UITestInput.h>

#include "UITestScene.h"

using namespace engine;

namespace {

// An outer mask of 300 x 400 in the middle of the screen (x 210..510, y 440..840) holding an inner mask
// of 200 x 200 shifted right (x 410..610, y 540..740): together they leave x 410..510, y 540..740.
// In the canvas's own space (origin at the screen centre) that is x 50..150, y -100..100.
class NestedMaskTest : public uitest::UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        canvas = MakeCanvas("Canvas");
        outer = MakeRect("Outer", canvas->transform(), {0, 0}, {300, 400}, false);
        outerMask = outer->gameObject().AddComponent<RectMask>();
        // Parented to the outer mask and moved 150 right, which puts its centre at x 360 + 150 =
        // 510, right on the outer mask's right edge.
        inner = MakeRect("Inner", *outer, {150, 0}, {200, 200}, false);
        innerMask = inner->gameObject().AddComponent<RectMask>();
    }

    struct Drawn {
        int vertices = 0;
        // The bounds start inverted so that the first vertex sets them. With no vertices they stay
        // that way, so check the vertex count before relying on them.
        float xMin = 1e9f, xMax = -1e9f, yMin = 1e9f, yMax = -1e9f;
        std::vector<DrawVertex> all;
    };
    // Draws the graphic the way the canvas does and returns what reached the draw list, in screen pixels
    // (y up). `handled` tells whether the masks took over its drawing.
    static Drawn Draw(Graphic& g, bool* handled = nullptr) {
        UIMesh mesh;
        g.PopulateMesh(mesh);
        DrawList list;
        CameraProjection proj;
        // The camera looks at the screen centre and its half sizes equal half the pixel size, so
        // one world unit is one pixel and the vertices can be compared with the rects directly.
        proj.position = {360, 640, -10};
        proj.halfHeight = 640;
        proj.halfWidth = 360;
        proj.pixelWidth = 720;
        proj.pixelHeight = 1280;
        list.Reset(proj);
        const bool h = detail::DrawClippedUIMesh(g, mesh, list, SortKey{});
        if (handled) *handled = h;
        // The list is finished before its vertices are read.
        list.Finish();
        Drawn d;
        for (const DrawVertex& v : list.vertices()) {
            ++d.vertices;
            // The draw list counts y from the top, the tests from the bottom: a vertex at 590 in
            // the list is at 1280 - 590 = 690 here.
            const float y = 1280.0f - v.y;
            d.xMin = std::min(d.xMin, v.x);
            d.xMax = std::max(d.xMax, v.x);
            d.yMin = std::min(d.yMin, y);
            d.yMax = std::max(d.yMax, y);
            // The whole vertex is kept, not just its position, because the softness test also
            // reads the colour at given places.
            DrawVertex up = v;
            up.y = y;
            d.all.push_back(up);
        }
        return d;
    }

    Canvas* canvas = nullptr;
    RectTransform* outer = nullptr;
    RectTransform* inner = nullptr;
    RectMask* outerMask = nullptr;
    RectMask* innerMask = nullptr;
};

}  // namespace

TEST_F(NestedMaskTest, InnerMaskClipsToTheIntersectionOfBoth) {
    // 100 x 100 at the inner mask's centre: x 460..560, y 590..690; the outer mask cuts it at x 510.
    Image* img = MakeRect("Img", *inner, {0, 0}, {100, 100})->gameObject().GetComponent<Image>();
    Runtime::RunFrames(1);
    // The masks fill in the clip state during the frame, so asking before RunFrames would not show
    // the placement above.
    const GraphicClipState* state = RectMask::ClipStateOf(*img);
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->clipping);
    EXPECT_TRUE(state->clipValid);
    EXPECT_FALSE(state->culled);
    EXPECT_EQ(state->clipRect, Rect::MinMaxRect(50, -100, 150, 100));
    // The list includes the mask itself, in first place; with one mask around it that makes two.
    ASSERT_EQ(innerMask->clippers().size(), 2u);
    EXPECT_EQ(innerMask->clippers()[0], innerMask);

    bool handled = false;
    const Drawn d = Draw(*img, &handled);
    EXPECT_TRUE(handled);
    ASSERT_GT(d.vertices, 0);
    EXPECT_NEAR(d.xMin, 460.0f, 0.01f);
    EXPECT_NEAR(d.xMax, 510.0f, 0.01f);
    EXPECT_NEAR(d.yMin, 590.0f, 0.01f);
    EXPECT_NEAR(d.yMax, 690.0f, 0.01f);
}

TEST_F(NestedMaskTest, GraphicsWhollyOutsideAreCulledAndNotHit) {
    // Inside the inner mask but right of the part the outer one leaves.
    Image* out = MakeRect("Out", *inner, {70, 0}, {30, 30})->gameObject().GetComponent<Image>();
    // Centre 510 - 50 = 460, so it spans x 445..475, well within the visible 410..510. The one
    // before it is centred on 580 and spans 565..595, which the inner mask allows but the outer
    // one doesn't.
    Image* in = MakeRect("In", *inner, {-50, 0}, {30, 30})->gameObject().GetComponent<Image>();
    // Directly under the outer mask, half inside it: clipped, not culled.
    Image* half = MakeRect("Half", *outer, {-150, -100}, {40, 40})->gameObject().GetComponent<Image>();
    Runtime::RunFrames(1);
    EXPECT_TRUE(RectMask::IsCulled(*out));
    EXPECT_FALSE(RectMask::IsCulled(*in));
    EXPECT_FALSE(RectMask::IsCulled(*half));
    // Its direct parent is the outer mask, so the inner mask has no say over it.
    EXPECT_EQ(RectMask::NearestMask(half->gameObject()), outerMask);
    EXPECT_EQ(Draw(*out).vertices, 0);
    const Drawn h = Draw(*half);
    // The image spans x 190..230 and is cut at the outer mask's left edge, 210.
    EXPECT_NEAR(h.xMin, 210.0f, 0.01f);
    EXPECT_NEAR(h.xMax, 230.0f, 0.01f);

    std::vector<RaycastResult> hits;
    EventSystem::current()->RaycastAll(
        UITestInput::ScreenCenterOf(*dynamic_cast<RectTransform*>(&out->transform())), hits);
    // The ray may hit other objects at that point; the only demand is that the culled image isn't
    // among them.
    for (const RaycastResult& r : hits) EXPECT_NE(r.gameObject.get(), &out->gameObject());
}

TEST_F(NestedMaskTest, CullingSwitchesDecideWhetherMovedGraphicsAreCulled) {
    struct Case {
        bool useCulling;
        bool forceClip;
        bool culledAfterMove;
    };
    // The last column equals the first in all four rows: useCulling alone decides, and forceClip
    // makes no difference to the result.
    const Case cases[] = {
        {true, true, true}, {true, false, true}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        Runtime::Reset();
        SetUp();
        SCOPED_TRACE(::testing::Message() << "culling " << c.useCulling << " force " << c.forceClip);
        // Both switches are set before the first frame, so the image is handled under them from
        // the start.
        innerMask->useCulling = c.useCulling;
        innerMask->forceClip = c.forceClip;
        RectTransform* rt = MakeRect("Img", *inner, {-50, 0}, {30, 30});
        Image* img = rt->gameObject().GetComponent<Image>();
        Runtime::RunFrames(1);
        // At -50 the image is in the visible part, so it starts out unculled in every case. The
        // move to 70 then puts it at x 565..595, beyond the 510 limit.
        EXPECT_FALSE(RectMask::IsCulled(*img));
        // The mask stays where it is; only the graphic moves out of the visible part.
        rt->SetAnchoredPosition({70, 0});
        Runtime::RunFrames(1);
        EXPECT_EQ(RectMask::IsCulled(*img), c.culledAfterMove);
        // Culled or not, nothing of it is drawn outside the masks.
        EXPECT_EQ(Draw(*img).vertices, 0);
    }
}

TEST_F(NestedMaskTest, MaskScrolledWhollyOutsideItsOuterMaskShowsNothing) {
    Image* img = MakeRect("Img", *inner, {0, 0}, {100, 100})->gameObject().GetComponent<Image>();
    // The inner mask now spans x 660..860 while the outer one ends at 510, so nothing is left in
    // common.
    inner->SetAnchoredPosition({400, 0});
    for (bool culling : {true, false}) {
        innerMask->useCulling = culling;
        Runtime::RunFrames(1);
        const GraphicClipState* state = RectMask::ClipStateOf(*img);
        ASSERT_NE(state, nullptr);
        // An empty intersection is marked as not valid and comes with an empty rect.
        EXPECT_FALSE(state->clipValid);
        EXPECT_EQ(state->clipRect, Rect{});
        EXPECT_EQ(innerMask->lastClipRect(), Rect{});
        bool handled = false;
        EXPECT_EQ(Draw(*img, &handled).vertices, 0);
        // Handled with no vertices means that the masks took over the drawing and left nothing. If
        // it came back false, the image would not count as clipped at all.
        EXPECT_TRUE(handled);
    }
}

TEST_F(NestedMaskTest, SoftnessFadesTheEdgesInwards) {
    // Fades over 20 pixels in x and not in y. Within the visible 410..510 the image is transparent
    // at both ends and fully opaque from 430 to 490.
    innerMask->softness = {20, 0};
    // Covers the whole visible part x 410..510.
    Image* img = MakeRect("Img", *inner, {0, 0}, {200, 100})->gameObject().GetComponent<Image>();
    Runtime::RunFrames(1);
    const Drawn d = Draw(*img);
    ASSERT_GT(d.vertices, 0);
    // The loop only checks vertices that lie at these places, so the flags prove that there were
    // some and the alpha checks really ran.
    bool sawEdge = false, sawInner = false;
    for (const DrawVertex& v : d.all) {
        if (std::fabs(v.x - 410.0f) < 0.01f || std::fabs(v.x - 510.0f) < 0.01f) {
            sawEdge = true;
            EXPECT_EQ(v.color.a, 0);
        }
        if (std::fabs(v.x - 430.0f) < 0.01f || std::fabs(v.x - 490.0f) < 0.01f) {
            sawInner = true;
            EXPECT_EQ(v.color.a, 255);
        }
    }
    EXPECT_TRUE(sawEdge);
    EXPECT_TRUE(sawInner);
    // Without the switch the mask hands on no softness: hard edges.
    innerMask->useSoftness = false;
    Runtime::RunFrames(1);
    for (const DrawVertex& v : Draw(*img).all) EXPECT_EQ(v.color.a, 255);
}

TEST_F(NestedMaskTest, CanvasThatOverridesSortingEscapesTheMasks) {
    Canvas* popup = MakeCanvas("Popup", 5, inner);
    // Overriding the sorting cuts the popup off from the masks above it, although it is still a
    // child of the inner mask.
    popup->overrideSorting = true;
    Image* img = MakeRect("Img", popup->transform(), {-80, 0}, {30, 30})->gameObject().GetComponent<Image>();
    Runtime::RunFrames(1);
    EXPECT_EQ(RectMask::NearestMask(img->gameObject()), nullptr);
    EXPECT_EQ(RectMask::ClipStateOf(*img), nullptr);
    // Starts as true, so the false expected below must have been written by the draw call.
    bool handled = true;
    Draw(*img, &handled);
    EXPECT_FALSE(handled);
}

TEST_F(NestedMaskTest, InsideEverythingDrawsAsItIs) {
    Image* img = MakeRect("Img", *inner, {-50, 0}, {30, 30})->gameObject().GetComponent<Image>();
    Runtime::RunFrames(1);
    // The image spans x 445..475 and y 625..655, wholly inside both masks. It does have a mask
    // above it, but there is nothing to cut, so the masks leave the drawing alone.
    bool handled = true;
    Draw(*img, &handled);
    EXPECT_FALSE(handled);
}

TEST(RectMaskHierarchy, IsDescendantOrSelf) {
    // This test has no fixture, so it clears the runtime itself, here and again at the end.
    Runtime::Reset();
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", &a->transform());
    GameObject* c = GameObject::Create("C", &b->transform());
    GameObject* other = GameObject::Create("Other");
    struct Case {
        const Transform* parent;
        const Transform* child;
        bool expected;
    };
    // Pairs are parent, then child. A grandchild and the object itself count, the reverse
    // direction and a separate root don't, and null on either side gives false.
    const Case cases[] = {
        {&a->transform(), &c->transform(), true},  {&b->transform(), &b->transform(), true},
        {&c->transform(), &a->transform(), false}, {&other->transform(), &c->transform(), false},
        {nullptr, &c->transform(), false},         {&a->transform(), nullptr, false},
    };
    for (const Case& k : cases) EXPECT_EQ(RectMask::IsDescendantOrSelf(k.parent, k.child), k.expected);
    Runtime::Reset();
}
