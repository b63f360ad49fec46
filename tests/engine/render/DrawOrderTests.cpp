#include "engine/render/RenderTestFixture.h"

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
    float redZ;
    const char* blueLayer;
    int blueOrder;
    float blueZ;
    Color32 expectedOnTop;
};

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
        TearDown();
        SetUp();
        SortingLayer::SetLayers({"Back", "Default", "Front"});
        SpriteRenderer& red = Square("red", {0, 0, c.redZ}, Color::red);
        red.SetSortingLayerName(c.redLayer);
        red.SetSortingOrder(c.redOrder);
        SpriteRenderer& blue = Square("blue", {0.3f, 0, c.blueZ}, Color::blue);
        blue.SetSortingLayerName(c.blueLayer);
        blue.SetSortingOrder(c.blueOrder);
        EXPECT_EQ(At(Frame(), 51, 50), c.expectedOnTop);
    }
}

TEST_F(DrawOrderTest, HierarchyOrderIsParentThenChildrenNotCreationOrder) {
    // p (root, first) gets its child red last; q (second root) has blue. Walk: p, red, q, blue.
    GameObject* p = GameObject::Create("p");
    GameObject* q = GameObject::Create("q");
    Square("blue", {0, 0, 0}, Color::blue, &q->transform());
    Square("red", {0, 0, 0}, Color::red, &p->transform());
    EXPECT_EQ(At(Frame(), 50, 50), kBlue);
    // Moving the red square under q, after blue, puts it on top.
    FindGameObject("p/red")->transform().SetParent(&q->transform());
    EXPECT_EQ(At(Frame(), 50, 50), kRed);
}

TEST_F(DrawOrderTest, ObjectsBeyondTheFarPlaneOrBehindTheNearPlaneAreNotDrawn) {
    camera->farClipPlane = 50;
    camera->nearClipPlane = 0.3f;
    struct {
        float z;
        bool drawn;
    } cases[] = {{39.9f, true}, {40.1f, false}, {-9.0f, true}, {-9.8f, false}, {-20.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        SpriteRenderer& s = Square("s", {0, 0, c.z}, Color::red);
        const auto shot = Frame();
        EXPECT_EQ(At(shot, 50, 50), c.drawn ? kRed : kBlack);
        EXPECT_EQ(s.isVisible(), c.drawn);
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
    camera->cullingMask = ~(1u << 5);
    const auto shot = Frame();
    EXPECT_EQ(At(shot, 30, 50), kBlack);
    EXPECT_EQ(At(shot, 50, 50), kBlack);
    EXPECT_EQ(At(shot, 70, 50), kBlack);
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
    EXPECT_EQ(s.sortingLayerName(), "Default");
    EXPECT_EQ(s.sortingLayerID(), 0);
}

TEST_F(DrawOrderTest, SameTextureDrawsMergeIntoOneDeviceDrawUntilTheOrderInterleaves) {
    auto otherTex = std::make_shared<Texture2D>(4, 4);
    otherTex->Fill(Color32{0, 255, 0, 255});
    auto other = Sprite::Create(otherTex, 4.0f);
    for (int i = 0; i < 50; ++i) Square("s", {-4.0f + i * 0.16f, 0, 0}, Color::red);
    Frame();
    EXPECT_EQ(Graphics::lastDrawCalls(), 1);
    // A square of another texture between two of ours in the order splits the run in three.
    SpriteRenderer& mid = Square("mid", {0, 2, 0}, Color::white);
    mid.SetSprite(other);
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
    auto submit = [&](const Texture* t, SortKey key) {
        list.Begin(t, BlendMode::Alpha, key);
        list.AddQuad(Vector3{0, 0, 0}, Vector2{1, 1}, 0, uv, Color32{255, 255, 255, 255});
    };
    submit(&a, {1, 0, 3000, 5});   // 0
    submit(&a, {0, 0, 3000, 5});   // 1
    submit(&b, {0, 0, 3000, 9});   // 2: farther, so before 1
    submit(&b, {0, 0, 2000, 1});   // 3: lower queue, before 1 and 2
    submit(&a, {0, -1, 3000, 0});  // 4: lower order, first
    list.Begin(&a, BlendMode::Alpha, {});  // an empty batch leaves no trace
    list.Finish();
    ASSERT_EQ(list.batchCount(), 5u);
    const uint32_t expected[] = {4, 3, 2, 1, 0};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(list.batches()[i].sequence, expected[i]) << i;
    // 4(a) 3(b) 2(b) 1(a) 0(a): three runs, the b pair and the trailing a pair merged.
    ASSERT_EQ(list.runs().size(), 3u);
    EXPECT_EQ(list.runs()[1].indexCount, 12);
    EXPECT_EQ(list.runs()[2].indexCount, 12);
}

TEST(DrawListTest, BadIndicesAreDroppedAndOnlyWholeTrianglesKept) {
    DrawList list;
    list.Reset(CameraProjection{});
    const DrawVertex v[3] = {};
    const int indices[] = {0, 1, 2, 0, 7, 1};  // the second triangle names a vertex that is not there
    list.Begin(nullptr, BlendMode::Alpha, {});
    list.AddTriangles(v, indices);
    list.Finish();
    EXPECT_EQ(list.indices().size(), 3u);
}

}  // namespace
}  // namespace engine::testing
