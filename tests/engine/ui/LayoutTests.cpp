/*
 * Builds small canvases with layout components, runs the engine for a frame, and compares the
 * boxes that result with numbers worked out by hand. Rects come from the scene helpers of the base
 * fixture. Layout happens inside Runtime::RunFrames, so a test sets up its groups first, runs a
 * frame and only then reads positions. Expected boxes are in screen pixels, where y grows upwards
 * and the screen centre is 360, 640. Two helper components work from inside a frame instead: they
 * create objects in Update and read them back in a coroutine at the end of that same frame.
 */
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Routine.h>
#include <engine/core/Runtime.h>
#include <engine/ui/LayoutGroup.h>

#include "UITestScene.h"

using namespace engine;

namespace {

// Gives each test its own canvas. The base SetUp has to run first, because MakeCanvas builds into
// the scene it prepares.
class LayoutTest : public uitest::UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    // The rect's box in screen pixels (an overlay canvas at scale 1): left, bottom, width, height.
    static Rect ScreenRect(const RectTransform& rt) {
        // Corner 0 is the bottom left and corner 2 the top right, so these two are enough for the
        // box of a rect that isn't rotated.
        Vector3 c[4];
        rt.GetWorldCorners(c);
        return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
    }
    Canvas* canvas = nullptr;
};

// Compares the four numbers separately, so a failure shows which of them is off; the trace adds
// which rect it was.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

}  // namespace

// A 200 x 300 panel centred on the 720 x 1280 screen spans x 260..460, y 490..790.
TEST_F(LayoutTest, VerticalGroupPlacesChildrenByPaddingSpacingAndAlignment) {
    struct Case {
        const char* name;
        TextAnchor alignment;
        bool controlWidth;
        // Expected screen rects of the three children.
        Rect expected[3];
    };
    const Case cases[] = {
        // Width controlled and expanded: every child spans the inner width; stacked from the top padding.
        {"upper left, controlled width",
         TextAnchor::UpperLeft,
         true,
         {{270, 720, 180, 50}, {270, 665, 180, 50}, {270, 610, 180, 50}}},
        // 100 wide children centred in the 180 inner width; the 160 high stack sits on the bottom padding.
        {"lower centre, own width",
         TextAnchor::LowerCenter,
         false,
         {{310, 620, 100, 50}, {310, 565, 100, 50}, {310, 510, 100, 50}}},
    };
    // The cases share one test body, so each pass clears the runtime and calls SetUp again by
    // hand. That replaces canvas; rect pointers from the pass before must not be used after the
    // reset.
    for (const Case& c : cases) {
        Runtime::Reset();
        SetUp();
        RectTransform* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {200, 300});
        auto* group = panel->gameObject().AddComponent<VerticalLayoutGroup>();
        // The order is left, right, top, bottom. The inner box is therefore x 270..450 and y
        // 510..770, which is 180 x 260.
        group->padding = {10, 10, 20, 20};
        group->spacing = 5;
        group->childAlignment = c.alignment;
        group->childControlWidth = c.controlWidth;
        // Without expansion the children stay 50 high: 3 * 50 + 2 * 5 = 160 of the 260 inner
        // height, and the remaining 100 stays empty. That spare room is what makes upper and lower
        // alignment differ.
        group->childForceExpandHeight = false;
        std::vector<RectTransform*> kids;
        for (int i = 0; i < 3; ++i) {
            // The child's own size is 100 x 10. The expected height of 50 can only come from the
            // preferred height, while the width of 100 shows up in the case that leaves width
            // uncontrolled.
            RectTransform* k = MakeRect("Child" + std::to_string(i), *panel, {0, 0}, {100, 10});
            k->gameObject().AddComponent<LayoutElement>()->SetPreferredHeight(50);
            kids.push_back(k);
        }
        // An ignored child keeps its own place and takes no room.
        RectTransform* ignored = MakeRect("Ignored", *panel, {0, 0}, {30, 30});
        ignored->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
        Runtime::RunFrames(1);
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i) ExpectRect(ScreenRect(*kids[i]), c.expected[i], "child");
        // Still centred on the panel: 360 - 15 = 345 and 640 - 15 = 625. Had it taken part in the
        // stack, the boxes of the other three would have moved as well.
        ExpectRect(ScreenRect(*ignored), {345, 625, 30, 30}, "ignored");
    }
}

// The row spans x 160..560. The children bring no preferred width, so all 400 is spare and is
// split 1 : 3 into 100 and 300. Their own 10 x 10 size plays no part, and they also fill the row's
// height of 100.
TEST_F(LayoutTest, HorizontalGroupSharesSpareRoomByFlexibleWeight) {
    RectTransform* row = MakeRect("Row", canvas->transform(), {0, 0}, {400, 100});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    // With forced expansion on, the group would hand out room on its own account; off, the weights
    // set below decide the split.
    group->childForceExpandWidth = false;
    group->spacing = 0;
    RectTransform* a = MakeRect("A", *row, {0, 0}, {10, 10});
    RectTransform* b = MakeRect("B", *row, {0, 0}, {10, 10});
    a->gameObject().AddComponent<LayoutElement>()->SetFlexibleWidth(1);
    b->gameObject().AddComponent<LayoutElement>()->SetFlexibleWidth(3);
    Runtime::RunFrames(1);
    ExpectRect(ScreenRect(*a), {160, 590, 100, 100}, "A");
    ExpectRect(ScreenRect(*b), {260, 590, 300, 100}, "B");
}

TEST_F(LayoutTest, ContentSizeFitterGrowsWithTheGroupsPreferredSize) {
    // The starting height of 10 is a placeholder the fitter must replace, while the width of 200
    // must survive because only verticalFit is set.
    RectTransform* list = MakeRect("List", canvas->transform(), {0, 0}, {200, 10});
    auto* group = list->gameObject().AddComponent<VerticalLayoutGroup>();
    group->padding = {0, 0, 4, 6};
    group->spacing = 2;
    group->childForceExpandHeight = false;
    list->gameObject().AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) {
        MakeRect("Entry" + std::to_string(i), *list, {0, 0}, {200, 10})
            ->gameObject()
            .AddComponent<LayoutElement>()
            ->SetPreferredHeight(30);
    }
    Runtime::RunFrames(1);
    // 4 + 4 * 30 + 3 * 2 + 6
    EXPECT_NEAR(list->rect().height, 136.0f, 0.01f);
    EXPECT_NEAR(list->rect().width, 200.0f, 0.01f);
    // Deactivating an entry shrinks the list on the next pass.
    list->GetChild(3)->gameObject().SetActive(false);
    // The inactive entry loses both its height and one gap: 4 + 3 * 30 + 2 * 2 + 6 = 104.
    Runtime::RunFrames(1);
    EXPECT_NEAR(list->rect().height, 104.0f, 0.01f);
}

namespace {
// Fills its group in Update and reads the last entry's place at the end of that frame.
class FillThenRead : public Component {
public:
    RectTransform* list = nullptr;
    // Starts at a value that no correct layout gives here, so a routine that didn't resume fails
    // the test.
    float seenY = -1.0f;
    // Update runs every frame; the flag keeps the list at three entries and the routine started
    // once.
    bool filled = false;
    void Update() override {
        if (filled) return;
        filled = true;
        for (int i = 0; i < 3; ++i) {
            GameObject* go = GameObject::Create("Entry", list);
            auto* rt = go->AddComponent<RectTransform>();
            rt->SetSizeDelta({50, 40});
        }
        // Started after the entries exist. The routine waits for the end of the frame, by which
        // time the layout pass must have placed them.
        StartCoroutine(ReadAtEnd());
    }
    Routine ReadAtEnd() {
        co_await WaitForEndOfFrame{};
        // Index 2 is the last entry, which holds as long as the list was empty before. The cast is
        // needed because children are handed out as plain transforms.
        seenY = dynamic_cast<RectTransform*>(list->GetChild(2))->anchoredPosition().y;
    }
};
}  // namespace

TEST_F(LayoutTest, LayoutIsDoneBeforeEndOfFrameRoutinesResume) {
    RectTransform* list = MakeRect("List", canvas->transform(), {0, 0}, {100, 300});
    auto* group = list->gameObject().AddComponent<VerticalLayoutGroup>();
    // Each entry keeps the 40 height it was given, so the stack can be worked out without a
    // LayoutElement.
    group->childControlHeight = false;
    group->childForceExpandHeight = false;
    auto* filler = canvas->gameObject().AddComponent<FillThenRead>();
    filler->list = list;
    // Exactly one frame: filling, layout and reading must all happen within it. A second frame
    // could hide a layout that came too late.
    Runtime::RunFrames(1);
    // Third entry: 80 below the top edge, its pivot in the middle of its 40 height.
    EXPECT_NEAR(filler->seenY, -100.0f, 0.01f);
}

TEST_F(LayoutTest, GridFillsRowsFromTheChosenCorner) {
    struct Case {
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        // Expected cell (column, row from the top) of children 0, 1 and 3.
        int cells[3][2];
    };
    const Case cases[] = {
        {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal, {{0, 0}, {1, 0}, {0, 1}}},
        {GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Axis::Horizontal, {{2, 0}, {1, 0}, {2, 1}}},
        {GridLayoutGroup::Corner::LowerLeft, GridLayoutGroup::Axis::Horizontal, {{0, 1}, {1, 1}, {0, 0}}},
        {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical, {{0, 0}, {0, 1}, {1, 1}}},
    };
    // As in the vertical group test, every case starts from an empty runtime and a new canvas.
    for (const Case& c : cases) {
        Runtime::Reset();
        SetUp();
        // 3 columns of 50 + 10 spacing = 170 wide, 2 rows = 110 high; the grid is exactly that big.
        RectTransform* gridRect = MakeRect("Grid", canvas->transform(), {0, 0}, {170, 110});
        auto* grid = gridRect->gameObject().AddComponent<GridLayoutGroup>();
        grid->cellSize = {50, 50};
        grid->spacing = {10, 10};
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->constraint = c.axis == GridLayoutGroup::Axis::Horizontal
                               ? GridLayoutGroup::Constraint::FixedColumnCount
                               : GridLayoutGroup::Constraint::FixedRowCount;
        // Three columns or two rows describe the same 3 x 2 grid for the six cells, so the table
        // can use the same coordinates for both axes.
        grid->constraintCount = c.axis == GridLayoutGroup::Axis::Horizontal ? 3 : 2;
        std::vector<RectTransform*> cells;
        for (int i = 0; i < 6; ++i)
            cells.push_back(MakeRect("Cell" + std::to_string(i), *gridRect, {0, 0}, {5, 5}));
        Runtime::RunFrames(1);
        // Child 0 shows the starting corner, child 1 the direction of filling, and child 3 the
        // wrap: with three columns it opens the second row, with two rows it is the second cell of
        // the second column.
        const int idx[3] = {0, 1, 3};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(::testing::Message() << "corner " << static_cast<int>(c.corner) << " axis "
                                              << static_cast<int>(c.axis) << " child " << idx[k]);
            // The grid's left edge is 360 - 85 = 275 and its top edge 640 + 55 = 695; one step is
            // a 50 cell plus 10 spacing. From the upper right, child 0 is in column 2, row 0: left
            // 395, top 695, so its box is 395, 645, 50, 50.
            const float left = 275.0f + 60.0f * static_cast<float>(c.cells[k][0]);
            const float top = 695.0f - 60.0f * static_cast<float>(c.cells[k][1]);
            ExpectRect(ScreenRect(*cells[static_cast<size_t>(idx[k])]), {left, top - 50.0f, 50, 50}, "cell");
        }
    }
}

namespace {
// Builds a whole canvas with a stretched list in Update and reads the list's size at the end of the frame.
class BuildCanvasThenRead : public Component {
public:
    float seenHeight = -1.0f;
    void Update() override {
        if (built_) return;
        built_ = true;
        GameObject* c = GameObject::Create("Late Canvas");
        // The rect is added before the list is created, so that the transform handed to the list
        // as its parent is already the canvas's rect.
        c->AddComponent<RectTransform>();
        c->AddComponent<Canvas>();
        GameObject* list = GameObject::Create("Late List", &c->transform());
        list_ = list->AddComponent<RectTransform>();
        // Anchored to all four corners with zero offsets, the list has exactly the canvas's size.
        // Its height therefore tells whether the canvas itself has been sized.
        list_->SetAnchorsAndOffsets({0, 0}, {1, 1}, {0, 0}, {0, 0});
        list->AddComponent<VerticalLayoutGroup>();
        StartCoroutine(ReadAtEnd());
    }
    Routine ReadAtEnd() {
        co_await WaitForEndOfFrame{};
        seenHeight = list_->rect().height;
    }

private:
    bool built_ = false;
    // Set in Update before the routine starts, and read only by that routine.
    RectTransform* list_ = nullptr;
};
}  // namespace

TEST_F(LayoutTest, CanvasMadeDuringUpdateIsPlacedBeforeEndOfFrame) {
    // The builder sits on the canvas that already exists. The late canvas appears in the middle of
    // the frame, so it must get its size of 720 x 1280 between Update and the end of that frame.
    auto* builder = canvas->gameObject().AddComponent<BuildCanvasThenRead>();
    Runtime::RunFrames(1);
    EXPECT_NEAR(builder->seenHeight, 1280.0f, 0.01f);
}
