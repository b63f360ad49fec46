/*
 * Checks a line graphic from the points it is given to the mesh it makes, and that it lets clicks
 * through. SetPoints and SetSegments are two ways to feed it, and each discards what the other
 * set. DrawnLines shows the resulting point pairs before any geometry exists, while PopulateMesh
 * turns them into quads. The fixture puts the graphic on a 400 x 400 rect without an Image, so
 * nothing else on that object draws or catches pointers.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Runtime.h>
#include <engine/ui/Button.h>
#include <engine/ui/UILineRenderer.h>
#include <engine/ui/UITestInput.h>

#include "UITestScene.h"

using namespace engine;

namespace {

using Lines = std::vector<std::pair<Vector2, Vector2>>;

class UILineRendererTest : public uitest::UIScene {
protected:
    void SetUp() override {
        // The base set-up resets the runtime, so it has to run before any object is created here.
        UIScene::SetUp();
        canvas = MakeCanvas("Canvas");
        RectTransform* rt = MakeRect("Lines", canvas->transform(), {0, 0}, {400, 400}, false);
        line = rt->gameObject().AddComponent<UILineRenderer>();
    }
    Canvas* canvas = nullptr;
    UILineRenderer* line = nullptr;
};

// Order and direction both count: {a, b} does not match {b, a}. Comparing the sizes first keeps
// the index inside both lists.
bool SameLines(const Lines& a, const Lines& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!(a[i].first == b[i].first) || !(a[i].second == b[i].second)) return false;
    }
    return true;
}

}  // namespace

// A strip of n points gives n - 1 lines, so a lone point gives none. In a line list the points
// pair up: five make two lines and the fifth is dropped.
TEST_F(UILineRendererTest, PointListsBecomeLines) {
    const Vector2 a{0, 0}, b{10, 0}, c{10, 10}, d{0, 10}, e{5, 5};
    struct Case {
        const char* name;
        bool lineList;
        std::vector<Vector2> points;
        std::vector<std::vector<Vector2>> segments;
        Lines expected;
    };
    const Case cases[] = {
        {"strip", false, {a, b, c}, {}, {{a, b}, {b, c}}},
        {"separate pairs, odd point left over", true, {a, b, c, d, e}, {}, {{a, b}, {c, d}}},
        {"segments, each a strip", false, {}, {{a, b}, {c, d, e}, {a}}, {{a, b}, {c, d}, {d, e}}},
        {"single point", false, {a}, {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        line->lineList = k.lineList;
        // One component serves all cases, so each setter also has to replace what the case before
        // it left behind.
        if (k.segments.empty()) {
            line->SetPoints(k.points);
        } else {
            line->SetSegments(k.segments);
        }
        EXPECT_TRUE(SameLines(line->DrawnLines(), k.expected));
    }
    // Points given after segments replace them, and the other way round.
    line->lineList = false;
    line->SetSegments({{a, b}});
    line->SetPoints({c, d});
    EXPECT_TRUE(line->segments().empty());
    EXPECT_TRUE(SameLines(line->DrawnLines(), {{c, d}}));
    line->SetSegments({{a, b}});
    EXPECT_TRUE(line->points().empty());
}

// Three pairs go in and two have length, which makes 2 x 4 = 8 vertices and 2 x 6 = 12 indices.
// Width 4 puts the edges 2 to either side of the line.
TEST_F(UILineRendererTest, EachLineIsAQuadOfTheWidthInTheColour) {
    line->lineWidth = 4;
    line->color = Color(1, 0, 0, 1);
    line->lineList = true;
    // The middle pair has no length and draws nothing.
    line->SetPoints({{0, 0}, {10, 0}, {3, 3}, {3, 3}, {0, 0}, {0, 20}});
    UIMesh mesh;
    line->PopulateMesh(mesh);
    // The sizes are asserted, not just expected, because the code below indexes the part and its
    // first eight vertices.
    ASSERT_EQ(mesh.parts().size(), 1u);
    const UIMesh::Part& part = mesh.parts()[0];
    ASSERT_EQ(part.positions.size(), 8u);
    EXPECT_EQ(part.indices.size(), 12u);
    // The horizontal line spans y -2..2 along x 0..10; the vertical one x -2..2 along y 0..20.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(std::fabs(part.positions[i].y), 2.0f, 1e-5f);
        EXPECT_TRUE(part.positions[i].x == 0.0f || part.positions[i].x == 10.0f);
    }
    for (size_t i = 4; i < 8; ++i) {
        EXPECT_NEAR(std::fabs(part.positions[i].x), 2.0f, 1e-5f);
        EXPECT_TRUE(part.positions[i].y == 0.0f || part.positions[i].y == 20.0f);
    }
    for (const Color32& c : part.colors) {
        EXPECT_EQ(c.r, 255);
        EXPECT_EQ(c.g, 0);
        EXPECT_EQ(c.a, 255);
    }
}

TEST_F(UILineRendererTest, LinesDrawnOverAButtonDoNotTakeItsClicks) {
    RectTransform* buttonRect = MakeRect("Node", canvas->transform(), {0, 0}, {40, 40});
    auto* button = buttonRect->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener(nullptr, [&] { ++clicks; });
    // The lines' object comes later in the hierarchy, so it lies on top of the button.
    line->transform().SetAsLastSibling();
    // The line runs through the button's centre, where both rects are centred, so the click lands
    // under drawn pixels as well as under the lines' rect.
    line->SetPoints({{-100, 0}, {100, 0}});
    Runtime::RunFrames(1);
    ASSERT_TRUE(UITestInput::Click("Node"));
    EXPECT_EQ(clicks, 1);
}
