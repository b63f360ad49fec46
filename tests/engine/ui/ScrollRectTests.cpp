#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Runtime.h>
#include <engine/ui/LayoutGroup.h>
#include <engine/ui/RectMask.h>
#include <engine/ui/ScrollRect.h>
#include <engine/ui/Scrollbar.h>
#include <engine/ui/UITestInput.h>

#include "UITestScene.h"

using namespace engine;

namespace {

// A 300 x 400 view centred on the screen (x 210..510, y 440..840) over a grid content: 3 columns of
// 100 x 100 cells, 15 cells = 5 rows, so the content is 500 high and 100 of it is hidden.
class ScrollGridTest : public uitest::UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        Canvas* canvas = MakeCanvas("Canvas");
        view = MakeRect("View", canvas->transform(), {0, 0}, {300, 400});
        view->gameObject().AddComponent<RectMask>();
        scroll = view->gameObject().AddComponent<ScrollRect>();
        content = MakeRect("Content", *view, {0, 0}, {0, 0}, false);
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        content->SetAnchoredPosition({0, 0});
        auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 100};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 3;
        content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 15; ++i)
            cells.push_back(MakeRect("Cell" + std::to_string(i), *content, {0, 0}, {1, 1}));
        scroll->content = content;
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
        scroll->onValueChanged.AddListener(nullptr, [this](Vector2 v) { heard.push_back(v); });
        Runtime::RunFrames(1);
    }
    static Vector2 ScreenCenter(const RectTransform& rt) { return UITestInput::ScreenCenterOf(rt); }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<RectTransform*> cells;
    std::vector<Vector2> heard;
};

void ExpectPoint(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

}  // namespace

TEST_F(ScrollGridTest, GridIsLaidOutInsideTheContentFromTheTop) {
    EXPECT_NEAR(content->rect().height, 500.0f, 0.01f);
    ExpectPoint(ScreenCenter(*cells[0]), {260, 790});
    ExpectPoint(ScreenCenter(*cells[4]), {360, 690});
    ExpectPoint(ScreenCenter(*cells[14]), {460, 390});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(ScrollGridTest, DraggingPansTheContentAndStopsAtTheEdge) {
    ASSERT_TRUE(UITestInput::Drag("Cell4", {0, 60}));
    ExpectPoint(ScreenCenter(*cells[4]), {360, 750});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.4f, 1e-4f);
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.back().y, 0.4f, 1e-4f);
    // Dragging sideways moves nothing: the view scrolls only vertically.
    ASSERT_TRUE(UITestInput::Drag("Cell4", {80, 0}));
    ExpectPoint(ScreenCenter(*cells[4]), {360, 750});
    // Far past the bottom: clamped content ends with its last row on the view's bottom edge.
    ASSERT_TRUE(UITestInput::Drag("Cell4", {0, 300}));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    ExpectPoint(ScreenCenter(*cells[14]), {460, 490});
}

TEST_F(ScrollGridTest, WheelScrollsBySensitivityAndUpShowsWhatLiesAbove) {
    scroll->scrollSensitivity = 30;
    scroll->SetVerticalNormalizedPosition(0.0f);
    Runtime::RunFrames(1);
    ExpectPoint(ScreenCenter(*cells[0]), {260, 890});
    ASSERT_TRUE(UITestInput::Scroll("View", {0, 1}));
    ExpectPoint(ScreenCenter(*cells[0]), {260, 860});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.3f, 1e-4f);
}

TEST_F(ScrollGridTest, MaskedCellsOutsideTheViewAreNotHit) {
    // Cell 13 (row 4) lies below the view at first: a click there reaches nothing of the grid.
    const Vector2 below = ScreenCenter(*cells[13]);
    std::vector<RaycastResult> hits;
    EventSystem::current()->RaycastAll(below, hits);
    for (const RaycastResult& h : hits) EXPECT_NE(h.gameObject.get(), &cells[13]->gameObject());
    scroll->SetVerticalNormalizedPosition(0.0f);
    Runtime::RunFrames(1);
    EventSystem::current()->RaycastAll(ScreenCenter(*cells[13]), hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject.get(), &cells[13]->gameObject());
}

TEST_F(ScrollGridTest, ScrollbarFollowsTheContentAndMovesIt) {
    RectTransform* bar = MakeRect("Bar", *view, {140, 0}, {20, 400});
    RectTransform* handle = MakeRect("Handle", *bar, {0, 0}, {0, 0});
    auto* scrollbar = bar->gameObject().AddComponent<Scrollbar>();
    scrollbar->handleRect = handle;
    scrollbar->direction = Scrollbar::Direction::BottomToTop;
    scroll->SetVerticalScrollbar(scrollbar);
    Runtime::RunFrames(1);
    EXPECT_NEAR(scrollbar->size(), 0.8f, 1e-4f);
    EXPECT_NEAR(scrollbar->value(), 1.0f, 1e-4f);
    scrollbar->SetValue(0.25f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);
    Runtime::RunFrames(1);
    // The handle covers 80% of the track, starting a quarter of the remaining 20% up.
    Vector3 corners[4];
    handle->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].y, 440.0f + 400.0f * 0.05f, 0.01f);
    EXPECT_NEAR(corners[1].y, 440.0f + 400.0f * 0.85f, 0.01f);

    // Dragging the handle: its free travel is the 80 pixels it does not cover.
    scrollbar->SetValue(1.0f);
    Runtime::RunFrames(1);
    ASSERT_TRUE(UITestInput::Drag("Handle", {0, -40}));
    EXPECT_NEAR(scrollbar->value(), 0.5f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-3f);
    // A press on the track below the handle pages down by the handle's size.
    scrollbar->SetValue(1.0f);
    Runtime::RunFrames(1);
    UITestInput::ClickAt({500, 460});
    EXPECT_NEAR(scrollbar->value(), 0.2f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.2f, 1e-3f);
}

TEST_F(ScrollGridTest, ElasticContentSpringsBackAndInertiaCarriesOn) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    // Pulled 100 down past the top: it follows with resistance (less than the pointer) ...
    const Vector2 start = ScreenCenter(*cells[4]);
    UITestInput::DragAt(start, start + Vector2{0, -100}, 5);
    const float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, -1.0f);
    EXPECT_GT(pulled, -100.0f);
    // ... and springs back to the top once let go.
    Runtime::RunFrames(120);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
    EXPECT_EQ(scroll->velocity().y, 0.0f);

    // A quick flick upwards keeps moving after the release, then slows to a stop within the range.
    scroll->inertia = true;
    UITestInput::DragAt(start, start + Vector2{0, 40}, 2);
    const float released = content->anchoredPosition().y;
    Runtime::RunFrames(1);
    EXPECT_GT(content->anchoredPosition().y, released);
    Runtime::RunFrames(300);
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 100.0f, 0.5f);
}

namespace {
// A view that suppresses its own panning while `block` is set, as a zoomable view does while pinching.
class BlockableScroll : public ScrollRect {
public:
    bool block = false;
    int suppressed = 0;

protected:
    void SetContentAnchoredPosition(Vector2 position) override {
        if (block) {
            ++suppressed;
            return;
        }
        ScrollRect::SetContentAnchoredPosition(position);
    }
};

class ScrollHookTest : public uitest::UIScene {};
}  // namespace

TEST_F(ScrollHookTest, SubclassCanSuppressTheContentPlacement) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* view = MakeRect("View", canvas->transform(), {0, 0}, {300, 300});
    RectTransform* content = MakeRect("Content", *view, {0, 0}, {1000, 1000});
    auto* scroll = view->gameObject().AddComponent<BlockableScroll>();
    scroll->content = content;
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;
    Runtime::RunFrames(1);
    scroll->block = true;
    ASSERT_TRUE(UITestInput::Drag("Content", {50, 40}));
    EXPECT_GT(scroll->suppressed, 0);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
    scroll->block = false;
    ASSERT_TRUE(UITestInput::Drag("Content", {50, 40}));
    EXPECT_NEAR(content->anchoredPosition().x, 50.0f, 0.01f);
    EXPECT_NEAR(content->anchoredPosition().y, 40.0f, 0.01f);
}
