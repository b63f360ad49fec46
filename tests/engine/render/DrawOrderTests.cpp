/*
 * Checks what ends up on top of what, at two levels. The DrawOrderTest cases place squares in a
 * scene, render a frame and read single pixels, or count the device draws. The DrawListTest cases
 * fill a DrawList by hand: Reset, then Begin and its geometry for each batch, then Finish, which
 * sorts by key, moves batches of one key next to others of their texture where nothing overlaps,
 * and merges neighbours into runs. A batch's sequence is its submission number, which is how the
 * tests follow it through the sorting.
 */
#include "engine/render/RenderTestFixture.h"

#include <random>
#include <span>
#include <vector>

#include <engine/core/Layers.h>
#include <engine/core/Log.h>
#include <engine/core/World.h>

namespace engine::testing {
namespace {

// Who is on top where two squares overlap at the centre.
struct OrderCase {
    const char* name;
    // Red is always created first.
    const char* redLayer;
    int redOrder;
    // Larger z is farther, since the camera looks towards +z.
    float redZ;
    const char* blueLayer;
    int blueOrder;
    float blueZ;
    Color32 expectedOnTop;
};

// Each rule is set against weaker ones that would decide otherwise. In the case where order beats
// depth, red is farther away at z 5 and still wins through order 1. The last case leaves only the
// hierarchy, where blue comes second.
const OrderCase kOrderCases[] = {
    {"later layer wins over creation order", "Front", 0, 0, "Default", 0, 0, kRed},
    {"earlier layer loses whatever its order", "Default", 100, 0, "Front", -100, 0, kBlue},
    {"higher order in the same layer wins", "Default", 1, 0, "Default", 0, 0, kRed},
    {"order beats depth", "Default", 1, 5, "Default", 0, 0, kRed},
    {"nearer wins at equal order", "Default", 0, 0, "Default", 0, 5, kRed},
    {"farther loses although created first", "Default", 0, 8, "Default", 0, 2, kBlue},
    {"all equal: later in the hierarchy wins", "Default", 0, 0, "Default", 0, 0, kBlue},
};

class DrawOrderTest : public RenderTest {};

TEST_F(DrawOrderTest, SortingLayerThenOrderThenDepthThenHierarchy) {
    for (const auto& c : kOrderCases) {
        SCOPED_TRACE(c.name);
        // Gives each case a fresh scene by calling the fixture's own steps. They stay in pairs:
        // this ends the SetUp that ran before, and the last SetUp is matched by the TearDown after
        // the test.
        TearDown();
        SetUp();
        // The layers must exist before a renderer asks for one by name, because an unknown name
        // leaves it on Default.
        SortingLayer::SetLayers({"Back", "Default", "Front"});
        SpriteRenderer& red = Square("red", {0, 0, c.redZ}, Color::red);
        red.SetSortingLayerName(c.redLayer);
        red.SetSortingOrder(c.redOrder);
        SpriteRenderer& blue = Square("blue", {0.3f, 0, c.blueZ}, Color::blue);
        blue.SetSortingLayerName(c.blueLayer);
        blue.SetSortingOrder(c.blueOrder);
        // Blue is shifted by 0.3, so the two squares overlap only in part; this pixel lies inside
        // both.
        EXPECT_EQ(At(Frame(), 51, 50), c.expectedOnTop);
    }
}

TEST_F(DrawOrderTest, HierarchyOrderIsParentThenChildrenNotCreationOrder) {
    // p (root, first) gets its child red last; q (second root) has blue. Walk: p, red, q, blue.
    GameObject* p = GameObject::Create("p");
    GameObject* q = GameObject::Create("q");
    // Blue is made before red, so creation order would put red on top. Blue wins because its
    // parent q comes after p.
    Square("blue", {0, 0, 0}, Color::blue, &q->transform());
    Square("red", {0, 0, 0}, Color::red, &p->transform());
    EXPECT_EQ(At(Frame(), 50, 50), kBlue);
    // Moving the red square under q, after blue, puts it on top.
    FindGameObject("p/red")->transform().SetParent(&q->transform());
    // A new child goes after the existing ones, so the walk is now p, q, blue, red.
    EXPECT_EQ(At(Frame(), 50, 50), kRed);
}

TEST_F(DrawOrderTest, ObjectsBeyondTheFarPlaneOrBehindTheNearPlaneAreNotDrawn) {
    camera->farClipPlane = 50;
    camera->nearClipPlane = 0.3f;
    struct {
        float z;
        // Distances count from the camera at z -10. 39.9 is 49.9 away and inside the far plane at
        // 50, while 40.1 is 50.1 away and outside. -9.8 is only 0.2 away, nearer than the near
        // plane at 0.3, and -20 is behind the camera.
        bool drawn;
    } cases[] = {{39.9f, true}, {40.1f, false}, {-9.0f, true}, {-9.8f, false}, {-20.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        SpriteRenderer& s = Square("s", {0, 0, c.z}, Color::red);
        const auto shot = Frame();
        EXPECT_EQ(At(shot, 50, 50), c.drawn ? kRed : kBlack);
        // Visibility is asked after the frame, since drawing the frame is what decides it.
        EXPECT_EQ(s.isVisible(), c.drawn);
        // Hides this square so that it cannot cover the pixel in the next round.
        s.gameObject().SetActive(false);
    }
}

TEST_F(DrawOrderTest, DisabledRenderersInactiveObjectsAndCulledLayersAreNotDrawn) {
    SpriteRenderer& a = Square("a", {-2, 0, 0}, Color::red);
    SpriteRenderer& b = Square("b", {0, 0, 0}, Color::red);
    SpriteRenderer& c = Square("c", {2, 0, 0}, Color::red);
    a.SetEnabled(false);
    b.gameObject().SetActive(false);
    c.gameObject().SetLayer(5);
    // The mask has one bit for each layer, and clearing bit 5 hides the layer that c was just put
    // on.
    camera->cullingMask = ~(1u << 5);
    const auto shot = Frame();
    // World x -2, 0 and 2 show at pixels 30, 50 and 70.
    EXPECT_EQ(At(shot, 30, 50), kBlack);
    EXPECT_EQ(At(shot, 50, 50), kBlack);
    EXPECT_EQ(At(shot, 70, 50), kBlack);
    // With all layers let through and a enabled again, both return. b stays inactive, so its pixel
    // is not checked.
    camera->cullingMask = 0xffffffffu;
    a.SetEnabled(true);
    const auto again = Frame();
    EXPECT_EQ(At(again, 30, 50), kRed);
    EXPECT_EQ(At(again, 70, 50), kRed);
}

TEST_F(DrawOrderTest, UnknownSortingLayerNameWarnsAndStaysDefault) {
    SpriteRenderer& s = Square("s", {0, 0, 0}, Color::red);
    ScopedLogCapture log(true);
    s.SetSortingLayerName("Nowhere");
    EXPECT_TRUE(log.Contains(LogType::Warning, "Nowhere"));
    // A name that is not found leaves the renderer on its layer and does not register a new one.
    EXPECT_EQ(s.sortingLayerName(), "Default");
    EXPECT_EQ(s.sortingLayerID(), 0);
}

TEST_F(DrawOrderTest, SameTextureDrawsMergeIntoOneDeviceDrawUntilTheOrderInterleaves) {
    auto otherTex = std::make_shared<Texture2D>(4, 4);
    otherTex->Fill(Color32{0, 255, 0, 255});
    auto other = Sprite::Create(otherTex, 4.0f);
    // The squares overlap, yet sharing texture and sort key they can go to the device in a single
    // draw.
    for (int i = 0; i < 50; ++i) Square("s", {-4.0f + i * 0.16f, 0, 0}, Color::red);
    Frame();
    EXPECT_EQ(Graphics::lastDrawCalls(), 1);
    // A square of another texture between two of ours in the order splits the run in three.
    SpriteRenderer& mid = Square("mid", {0, 2, 0}, Color::white);
    mid.SetSprite(other);
    // Orders 0, 1 and 2 give the textures ours, other, ours. The top square may not join the first
    // fifty, as that would draw it before the middle one.
    mid.SetSortingOrder(1);
    SpriteRenderer& top = Square("top", {0, -2, 0}, Color::red);
    top.SetSortingOrder(2);
    Frame();
    EXPECT_EQ(Graphics::lastDrawCalls(), 3);
}

TEST(DrawListTest, SortsByLayerOrderQueueDepthThenSubmissionAndMergesRuns) {
    DrawList list;
    list.Reset(CameraProjection{});
    Texture2D a(1, 1), b(1, 1);
    const Rect uv{0, 0, 1, 1};
    // Each call makes one batch with one quad. The key holds the layer, the order in the layer,
    // the queue and the depth, compared in that sequence; a greater depth is drawn first.
    auto submit = [&](const Texture* t, SortKey key) {
        list.Begin(t, BlendMode::Alpha, key);
        list.AddQuad(Vector3{0, 0, 0}, Vector2{1, 1}, 0, uv, Color32{255, 255, 255, 255});
    };
    submit(&a, {1, 0, 3000, 5});           // 0
    submit(&a, {0, 0, 3000, 5});           // 1
    submit(&b, {0, 0, 3000, 9});           // 2: farther, so before 1
    submit(&b, {0, 0, 2000, 1});           // 3: lower queue, before 1 and 2
    submit(&a, {0, -1, 3000, 0});          // 4: lower order, first
    list.Begin(&a, BlendMode::Alpha, {});  // an empty batch leaves no trace
    list.Finish();
    // Six batches were begun, but the one without geometry is not counted.
    ASSERT_EQ(list.batchCount(), 5u);
    const uint32_t expected[] = {4, 3, 2, 1, 0};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(list.batches()[i].sequence, expected[i]) << i;
    // 4(a) 3(b) 2(b) 1(a) 0(a): three runs, the b pair and the trailing a pair merged.
    ASSERT_EQ(list.runs().size(), 3u);
    // A quad is two triangles, 6 indices, so 12 means that two batches share the run.
    EXPECT_EQ(list.runs()[1].indexCount, 12);
    EXPECT_EQ(list.runs()[2].indexCount, 12);
}

// Axis-aligned boxes in device pixels, all of one sort key: which batches the list puts next to each
// other, and which keep their order because they overlap.
struct Box {
    // Index into the texture array given to SubmitBoxes.
    int texture;  // 0, 1 or 2
    float x, y, w, h;
};

// Submits one batch for each box, all with the same default key, so sorting leaves them in place
// and any move comes from the grouping. A batch's sequence equals the index of its box.
void SubmitBoxes(DrawList& list, const Texture* (&textures)[3], std::span<const Box> boxes) {
    for (const Box& b : boxes) {
        list.Begin(textures[b.texture], BlendMode::Alpha, {});
        const Color32 c{255, 255, 255, 255};
        const DrawVertex v[4] = {{b.x, b.y, c, 0, 0},
                                 {b.x + b.w, b.y, c, 1, 0},
                                 {b.x + b.w, b.y + b.h, c, 1, 1},
                                 {b.x, b.y + b.h, c, 0, 1}};
        // Two triangles that share the diagonal between corners 1 and 3.
        const int indices[] = {0, 1, 3, 1, 2, 3};
        list.AddTriangles(v, indices);
    }
}

struct GroupingCase {
    const char* name;
    std::vector<Box> boxes;
    std::vector<uint32_t> order;  // submission numbers in draw order
    // Neighbouring batches of one texture share a run: the order 0, 2, 1, 3 of the first case uses
    // textures 0, 0, 1, 1 and so needs 2.
    size_t runs;
};

TEST(DrawListTest, BatchesOfOneKeyMoveNextToTheirOwnTextureOnlyWhereNothingOverlaps) {
    // A batch may pass another only if their boxes are apart. In the first case box 2 at x 40
    // passes box 1, which ends at x 30, and joins box 0. In the second, box 2 starts at y 5 while
    // label 1 reaches down to y 7, so passing it would change the picture and all four stay
    // separate. A gap of one pixel, 10 to 11, still counts as an overlap.
    const std::vector<GroupingCase> cases = {
        {"a row of alternating icons and labels, apart",
         {{0, 0, 0, 10, 10}, {1, 20, 0, 10, 10}, {0, 40, 0, 10, 10}, {1, 60, 0, 10, 10}},
         {0, 2, 1, 3},
         2},
        {"each label over its icon keeps its place",
         {{0, 0, 0, 10, 10}, {1, 2, 2, 5, 5}, {0, 0, 5, 10, 10}, {1, 2, 7, 5, 5}},
         {0, 1, 2, 3},
         4},
        {"labels over icons in a column: icons first, then labels",
         {{0, 0, 0, 10, 10}, {1, 2, 2, 5, 5}, {0, 0, 30, 10, 10}, {1, 2, 32, 5, 5}},
         {0, 2, 1, 3},
         2},
        {"a panel under everything, two textures on it",
         {{2, 0, 0, 100, 100}, {0, 5, 5, 10, 10}, {1, 30, 5, 10, 10}, {0, 50, 5, 10, 10}, {1, 70, 5, 10, 10}},
         {0, 1, 3, 2, 4},
         3},
        {"an icon over a label over an icon keeps all three in order",
         {{0, 0, 0, 10, 10}, {1, 5, 0, 10, 10}, {0, 10, 0, 10, 10}},
         {0, 1, 2},
         3},
        {"boxes a pixel apart still count as touching",
         {{0, 0, 0, 10, 10}, {1, 11, 0, 10, 10}, {0, 22, 0, 10, 10}},
         {0, 1, 2},
         3},
        {"one texture: nothing moves",
         {{0, 0, 0, 10, 10}, {0, 40, 0, 10, 10}, {0, 5, 5, 10, 10}},
         {0, 1, 2},
         1},
    };
    // Grouping goes by which texture object a batch uses. Nothing is painted with them, so their
    // contents do not matter.
    Texture2D t0(1, 1), t1(1, 1), t2(1, 1);
    const Texture* textures[3] = {&t0, &t1, &t2};
    for (const GroupingCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.Reset(CameraProjection{});
        SubmitBoxes(list, textures, c.boxes);
        list.Finish();
        std::vector<uint32_t> order;
        for (const DrawList::Batch& b : list.batches()) order.push_back(b.sequence);
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(list.runs().size(), c.runs);
    }
}

TEST(DrawListTest, ALongRowOfTwoAlternatingTexturesApartBecomesTwoDraws) {
    Texture2D t0(1, 1), t1(1, 1);
    // SubmitBoxes takes three textures, but the boxes below use only the first two.
    const Texture* textures[3] = {&t0, &t1, &t1};
    // Far more batches than are compared with each other, none overlapping.
    std::vector<Box> boxes;
    // Thirty columns and ten rows at a pitch of 10 pixels with boxes of 5 leave gaps of 5, so
    // nothing holds a batch back.
    for (int i = 0; i < 300; ++i)
        boxes.push_back(
            {i % 2, 10.0f * static_cast<float>(i % 30), 10.0f * static_cast<float>(i / 30), 5, 5});
    DrawList list;
    list.Reset(CameraProjection{});
    SubmitBoxes(list, textures, boxes);
    list.Finish();
    // One run for each texture, although the row is longer than the stretch of batches compared at
    // a time.
    EXPECT_EQ(list.runs().size(), 2u);
}

TEST(DrawListTest, BatchesOfDifferentKeysNeverMix) {
    Texture2D t0(1, 1), t1(1, 1);
    DrawList list;
    list.Reset(CameraProjection{});
    const Color32 c{255, 255, 255, 255};
    const int indices[] = {0, 1, 2};
    // Far apart on the screen, but the order in layer decides: a, b (order 1), a.
    const int orders[] = {0, 1, 2};
    for (int i = 0; i < 3; ++i) {
        // The triangles lie 30 pixels apart, so an overlap cannot be what keeps them separate.
        const float x = 30.0f * static_cast<float>(i);
        const DrawVertex v[3] = {{x, 0, c, 0, 0}, {x + 5, 0, c, 0, 0}, {x, 5, c, 0, 0}};
        list.Begin(i == 1 ? &t1 : &t0, BlendMode::Alpha, {0, orders[i], 3000, 0});
        list.AddTriangles(v, indices);
    }
    list.Finish();
    // The first and the last share a texture, but joining them would carry one across order 1.
    EXPECT_EQ(list.runs().size(), 3u);
}

// Whatever the grouping does, every pixel ends with the batch that was submitted last among those
// covering it: random boxes of three textures, painted in the list's order and in the submission order,
// give the same picture.
TEST(DrawListTest, GroupingNeverChangesWhichBatchShowsAtAPixel) {
    Texture2D t0(1, 1), t1(1, 1), t2(1, 1);
    const Texture* textures[3] = {&t0, &t1, &t2};
    // The seed is fixed, so a failing round comes back with the same boxes.
    std::mt19937 random(7);
    // Boxes start at up to 56 and are up to 20 in size, so some reach past the 64 x 64 grid; the
    // part outside is not looked at.
    std::uniform_real_distribution<float> place(0.0f, 56.0f), size(1.0f, 20.0f);
    int reordered = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        std::vector<Box> boxes;
        // Gives 2 to 161 boxes, as round % 160 runs from 0 to 159.
        const int count = 2 + round % 160;  // well past the window of batches compared with each other
        for (int i = 0; i < count; ++i)
            boxes.push_back(
                {static_cast<int>(random() % 3), place(random), place(random), size(random), size(random)});
        DrawList list;
        list.Reset(CameraProjection{});
        SubmitBoxes(list, textures, boxes);
        list.Finish();
        // Paints the boxes in the order given by sequenceAt and records at each pixel the
        // submission number of the last box to cover it, or -1 for none. Numbers are stored
        // instead of textures, so swapping two overlapping boxes of the same texture would show as
        // well.
        auto paint = [&](auto&& sequenceAt) {
            std::vector<int> grid(64 * 64, -1);
            for (size_t k = 0; k < boxes.size(); ++k) {
                const Box& b = boxes[sequenceAt(k)];
                for (int y = 0; y < 64; ++y) {
                    for (int x = 0; x < 64; ++x) {
                        // A pixel counts as covered when its centre is inside the box. With the
                        // far edges exclusive, boxes that meet at an edge do not both claim it.
                        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                        if (px >= b.x && px < b.x + b.w && py >= b.y && py < b.y + b.h)
                            grid[static_cast<size_t>(y * 64 + x)] = static_cast<int>(sequenceAt(k));
                    }
                }
            }
            return grid;
        };
        const auto submitted = paint([](size_t k) { return k; });
        // The same boxes again, now in the order the list chose.
        const auto drawn = paint([&](size_t k) { return static_cast<size_t>(list.batches()[k].sequence); });
        ASSERT_EQ(drawn, submitted);
        bool moved = false;
        // A round counts as reordered when at least one batch is not at its own submission
        // position.
        for (size_t k = 0; k < boxes.size(); ++k) moved = moved || list.batches()[k].sequence != k;
        reordered += moved ? 1 : 0;
    }
    // The property holds trivially if nothing ever moves.
    EXPECT_GT(reordered, 50);
}

TEST(DrawListTest, BadIndicesAreDroppedAndOnlyWholeTrianglesKept) {
    DrawList list;
    list.Reset(CameraProjection{});
    const DrawVertex v[3] = {};
    const int indices[] = {0, 1, 2, 0, 7, 1};  // the second triangle names a vertex that is not there
    // A batch may have no texture; its triangles are kept like any other's.
    list.Begin(nullptr, BlendMode::Alpha, {});
    list.AddTriangles(v, indices);
    list.Finish();
    // Index 7 is out of range for three vertices, so the triangle 0, 7, 1 goes as a whole and the
    // first one's three indices remain.
    EXPECT_EQ(list.indices().size(), 3u);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST(SortingLayerTest, LayersKeepTheirIdsAreOrderedByListAndResetWithTheRuntime) {
    // The layer list is static and there is no fixture here, so the test starts by clearing what
    // others may have added.
    Runtime::Reset();
    const int fx = SortingLayer::Add("Effects");
    const int bg = SortingLayer::Add("Background");
    // Adding a name again returns the id it already has and makes no second layer.
    EXPECT_EQ(SortingLayer::Add("Effects"), fx);
    // The value is the position in the list: Default 0, Effects 1, Background 2. It can change
    // when the list is reordered, while the id stays with the name.
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Background"), 2);
    // Reordering keeps the ids and puts Default in front when it is not named.
    SortingLayer::SetLayers({"Background", "Effects"});
    EXPECT_EQ(SortingLayer::NameToID("Background"), bg);
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(0), 0);
    // The list is now Default, Background, Effects, so Background moves from 2 to 1 and Effects
    // from 1 to 2.
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Background"), 1);
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Effects"), 2);
    // -1 stands for an unknown name; 0 would not do, as it is the id of Default.
    EXPECT_EQ(SortingLayer::NameToID("Nope"), -1);
    Runtime::Reset();
    EXPECT_EQ(SortingLayer::layers(), std::vector<std::string>{"Default"});
}

}  // namespace
}  // namespace engine::testing
