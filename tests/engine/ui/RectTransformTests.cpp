// Rect layout: anchors, pivots, offsets, parent resizes, and screen-point conversions.
#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>

using namespace engine;

namespace {

// Clears the runtime before and after each test, so no rect outlives the test that made it. These
// tests run no frames: results must be right as soon as a setter returns.
class RectLayout : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // A 400 x 200 parent centred on the origin.
        parent = GameObject::Create("parent")->AddComponent<RectTransform>();
        parent->SetSizeDelta({400, 200});
    }
    void TearDown() override { Runtime::Reset(); }
    // Every call adds one more child to the same parent. Earlier children don't disturb later
    // ones, since each rect is placed from its parent alone.
    RectTransform* Child() { return GameObject::Create("child", parent)->AddComponent<RectTransform>(); }
    RectTransform* parent = nullptr;
};

// Checks all four corners against a box with upright sides, so it only suits rects that aren't
// rotated. The label is added to each message to name the case.
void ExpectCorners(const RectTransform& rt, Vector2 min, Vector2 max, const char* label) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, min.x, 1e-3) << label;
    EXPECT_NEAR(c[0].y, min.y, 1e-3) << label;
    EXPECT_NEAR(c[2].x, max.x, 1e-3) << label;
    EXPECT_NEAR(c[2].y, max.y, 1e-3) << label;
    // Bottom-left, top-left, top-right, bottom-right.
    EXPECT_NEAR(c[1].x, min.x, 1e-3) << label;
    EXPECT_NEAR(c[1].y, max.y, 1e-3) << label;
    EXPECT_NEAR(c[3].x, max.x, 1e-3) << label;
    EXPECT_NEAR(c[3].y, min.y, 1e-3) << label;
}

// The size is the anchor span times the parent's size, plus sizeDelta; anchoredPosition then
// places the pivot relative to the anchors. For the rect that is 20 narrower and 10 lower: 400 -
// 20 = 380 by 200 - 10 = 190, with its centre at 0, -5, which gives x -190..190 and y -100..90.
struct AnchorCase {
    const char* label;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vector2 worldMin, worldMax;
};

TEST_F(RectLayout, AnchorsPivotsAndSizesGiveTheseRectangles) {
    const AnchorCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {-50, -25}, {50, 25}},
        {"centred, moved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {30, -10}, {-20, -35}, {80, 15}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {10, 20}, {-190, -80}, {-160, -40}},
        {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {50, 50}, {-5, -5}, {145, 45}, {195, 95}},
        {"stretched over the parent", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {-200, -100}, {200, 100}},
        {"stretched, 20 narrower and 10 lower",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {-20, -10},
         {0, -5},
         {-190, -100},
         {190, 90}},
        {"stretched across, fixed height",
         {0, .5f},
         {1, .5f},
         {.5f, .5f},
         {-40, 20},
         {0, 0},
         {-180, -10},
         {180, 10}},
        {"pivot top-left", {.5f, .5f}, {.5f, .5f}, {0, 1}, {100, 60}, {0, 0}, {0, -60}, {100, 0}},
        {"right half, pivot left", {.5f, 0}, {1, 1}, {0, .5f}, {0, 0}, {0, 0}, {0, -100}, {200, 100}},
    };
    for (const AnchorCase& c : cases) {
        RectTransform* rt = Child();
        // The position is set last, once anchors, pivot and size are final, and must read back
        // unchanged below. For the bottom-left case the anchor is the parent's corner at -200,
        // -100, so 10, 20 puts the pivot at -190, -80.
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        ExpectCorners(*rt, c.worldMin, c.worldMax, c.label);
        EXPECT_NEAR(rt->rect().width, c.worldMax.x - c.worldMin.x, 1e-3) << c.label;
        // rect() is measured from the pivot: with pivot 1 and width 50 it starts at x -50, with
        // pivot 0 at 0.
        EXPECT_NEAR(rt->rect().x, -c.pivot.x * rt->rect().width, 1e-3) << c.label;
        EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition) << c.label;
    }
}

TEST_F(RectLayout, OffsetsMoveOneEdgeAndKeepTheOther) {
    RectTransform* rt = Child();
    // The offsets are the distances of the lower-left and upper-right corners from their anchors:
    // -200 + 10 = -190 and 200 - 20 = 180 across, -100 + 10 = -90 and 100 - 30 = 70 up.
    rt->SetAnchorsAndOffsets({0, 0}, {1, 1}, {10, 10}, {-20, -30});
    ExpectCorners(*rt, {-190, -90}, {180, 70}, "inset");
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 10));
    EXPECT_EQ(rt->offsetMax(), Vector2(-20, -30));

    // Only the right edge moves in, as a health bar's does.
    rt->SetOffsetMax({-120, -30});
    // The right edge is now 200 - 120 = 80. Moving one edge changes both the size and the place of
    // the centred pivot, yet the left edge has to stay at -190.
    ExpectCorners(*rt, {-190, -90}, {80, 70}, "right edge moved");
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 10));
}

TEST_F(RectLayout, ChildrenFollowTheirAnchorsWhenTheParentResizes) {
    RectTransform* stretched = Child();
    stretched->SetAnchorsAndOffsets({0, 0}, {1, 1}, {5, 5}, {-5, -5});
    RectTransform* corner = Child();
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetSizeDelta({20, 20});
    corner->SetAnchoredPosition({-10, -10});

    // The parent now spans x -300..300 and y -150..150. The stretched child keeps its margin of 5
    // and grows to 590 x 290; the corner child keeps its size and has its centre at 290, 140.
    parent->SetSizeDelta({600, 300});
    ExpectCorners(*stretched, {-295, -145}, {295, 145}, "stretched child");
    ExpectCorners(*corner, {280, 130}, {300, 150}, "corner child");
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10));
}

TEST_F(RectLayout, AMoveThroughThePlainTransformIsTakenOver) {
    RectTransform* rt = Child();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetAnchoredPosition({10, 10});
    // A tween moving the transform directly.
    rt->SetLocalPosition({-150, -50, 0});
    // The anchor is the parent's lower-left corner at -200, -100, so a local position of -150, -50
    // lies 50, 50 away from it.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(50, 50));
    // And a resize afterwards keeps that position relative to the anchor.
    parent->SetSizeDelta({200, 100});
    // The smaller parent has its corner at -100, -50; adding the 50, 50 taken over above gives
    // -50, 0. With the old 10, 10 it would have been -90, -40.
    EXPECT_NEAR(rt->localPosition().x, -50.0f, 1e-4);
    EXPECT_NEAR(rt->localPosition().y, 0.0f, 1e-4);
}

TEST_F(RectLayout, ScaleAndRotationReachTheWorldCorners) {
    RectTransform* rt = Child();
    rt->SetSizeDelta({100, 50});
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalPosition({1000, 0, 0});
    // The parent's scale doubles the 100 x 50 child to 200 x 100, centred on the parent's x of
    // 1000.
    ExpectCorners(*rt, {900, -50}, {1100, 50}, "scaled parent");
    rt->SetLocalEulerAngles({0, 0, 90});
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Turned a quarter counter-clockwise: the bottom-left corner ends up bottom-right.
    EXPECT_NEAR(c[0].x, 1050.0f, 1e-3);
    EXPECT_NEAR(c[0].y, -100.0f, 1e-3);
}

TEST_F(RectLayout, ScreenPointsMapIntoTheRectOnAnOverlay) {
    RectTransform* rt = Child();
    rt->SetSizeDelta({100, 50});
    // On an overlay, world units are screen pixels and no camera is needed, hence the nullptr
    // below. The child is now centred on pixel 360, 640.
    parent->SetLocalPosition({360, 640, 0});
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {370, 630}, nullptr);
    // Stops the test here if there is no point, as the lines below dereference it.
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 10.0f, 1e-3);
    EXPECT_NEAR(local->y, -10.0f, 1e-3);
    struct Probe {
        Vector2 screen;
        bool inside;
    };
    // The box is x 310..410 and y 615..665. The second probe is exactly its top-right corner and
    // counts as inside; the last two are one pixel beyond the right and the bottom edge.
    const Probe probes[] = {{{360, 640}, true}, {{410, 665}, true}, {{411, 640}, false}, {{360, 614}, false}};
    for (const Probe& p : probes) {
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(*rt, p.screen, nullptr), p.inside)
            << p.screen.ToString();
    }
}

}  // namespace

namespace {

TEST_F(RectLayout, ARectMovedUnderAnotherParentReportsItsNewPlaceAtOnce) {
    RectTransform* other = GameObject::Create("other")->AddComponent<RectTransform>();
    other->SetSizeDelta({1000, 1000});
    // Spans x 4500..5500 and y -500..500, far enough away that a place left over from the first
    // parent can't pass for the new one.
    other->SetLocalPosition({5000, 0, 0});
    RectTransform* rt = Child();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({10, 10});
    rt->SetAnchoredPosition({0, 0});
    ExpectCorners(*rt, {-200, -100}, {-190, -90}, "under the first parent");
    // Like a menu instantiated under a layer: local placement kept, anchors now on the new parent.
    rt->SetParent(other, false);
    // The same zero offset is now measured from the new parent's lower-left corner. No frame runs
    // in between, so stale corners would be noticed here.
    ExpectCorners(*rt, {4500, -500}, {4510, -490}, "under the new parent");
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));
}

}  // namespace
