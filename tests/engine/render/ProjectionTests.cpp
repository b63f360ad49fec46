#include "engine/render/RenderTestFixture.h"

#include <engine/render/GeometryRenderer.h>
#include <engine/render/LineRenderer.h>

namespace engine::testing {
namespace {

class ProjectionTest : public RenderTest {};

// A square 4 units wide (40 px) seen after a rotation: turning about y narrows it by cos(angle), about x
// flattens it, about z leaves its size.
struct TurnCase {
    const char* name;
    Vector3 euler;
    int expectedWidth;   // lit pixels along the centre row
    int expectedHeight;  // lit pixels along the centre column
};

const TurnCase kTurns[] = {
    {"unturned", {0, 0, 0}, 40, 40},
    {"banked 60 degrees about y", {0, 60, 0}, 20, 40},
    {"banked -60 degrees about y", {0, -60, 0}, 20, 40},
    {"pitched 60 degrees about x", {60, 0, 0}, 40, 20},
    {"edge-on about y", {0, 90, 0}, 0, 0},
    {"spun 30 degrees about z keeps its area", {0, 0, 30}, 46, 46},
};

TEST_F(ProjectionTest, RotationAboutXOrYForeshortensTheSprite) {
    for (const auto& c : kTurns) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SpriteRenderer& s = Square("s", {0, 0, 0}, Color::white);
        s.transform().SetLocalScale({4, 4, 1});
        s.transform().SetEulerAngles(c.euler);
        const auto shot = Frame();
        EXPECT_NEAR(LitInRow(shot, 50), c.expectedWidth, 1.5);
        EXPECT_NEAR(LitInColumn(shot, 50), c.expectedHeight, 1.5);
    }
}

TEST_F(ProjectionTest, ParentRotationAndScaleReachTheChildSprite) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalScale({2, 2, 1});
    parent->transform().SetEulerAngles({0, 60, 0});
    SpriteRenderer& child = Square("child", {0, 0, 0}, Color::white, &parent->transform());
    child.transform().SetLocalPosition({0, 0, 0});
    child.transform().SetLocalScale({2, 2, 1});
    const auto shot = Frame();
    EXPECT_NEAR(LitInRow(shot, 50), 20, 1.5);  // 4 units x cos 60
    EXPECT_NEAR(LitInColumn(shot, 50), 40, 1.5);
    const Bounds b = child.bounds();
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-3f);
    EXPECT_NEAR(b.extents.y, 2.0f, 1e-3f);
}

TEST_F(ProjectionTest, FlipMirrorsTheTextureNotThePlacement) {
    auto tex = std::make_shared<Texture2D>(2, 1);
    tex->filterMode = FilterMode::Point;
    tex->SetPixel(0, 0, Color::red);
    tex->SetPixel(1, 0, Color::blue);
    auto sprite = Sprite::Create(tex, 0.5f);  // 4 x 2 world units
    SpriteRenderer& s = Square("s", {0, 0, 0}, Color::white);
    s.SetSprite(sprite);
    auto shot = Frame();
    EXPECT_EQ(At(shot, 35, 50), kRed);
    EXPECT_EQ(At(shot, 65, 50), kBlue);
    s.flipX = true;
    shot = Frame();
    EXPECT_EQ(At(shot, 35, 50), kBlue);
    EXPECT_EQ(At(shot, 65, 50), kRed);
}

TEST_F(ProjectionTest, SpriteBoundsFollowPivotScaleAndTurn) {
    auto tex = std::make_shared<Texture2D>(20, 10);
    auto sprite = std::make_shared<Sprite>(tex, RectInt{0, 0, 20, 10}, Vector2{2, 1}, Vector2{0, 0});
    EXPECT_NEAR(sprite->bounds().center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(sprite->bounds().extents.y, 0.5f, 1e-5f);
    SpriteRenderer& s = Square("s", {3, 1, 0}, Color::white);
    s.SetSprite(sprite);
    s.transform().SetLocalScale({2, 3, 1});
    EXPECT_NEAR(s.localBounds().extents.x, 2.0f, 1e-5f);
    EXPECT_NEAR(s.localBounds().extents.y, 1.5f, 1e-5f);
    s.transform().SetEulerAngles({0, 0, 90});
    const Bounds b = s.bounds();  // pivot at the bottom-left: the quad turns about (3, 1)
    EXPECT_NEAR(b.min().x, 0.0f, 1e-4f);
    EXPECT_NEAR(b.max().x, 3.0f, 1e-4f);
    EXPECT_NEAR(b.min().y, 1.0f, 1e-4f);
    EXPECT_NEAR(b.max().y, 5.0f, 1e-4f);
}

TEST_F(ProjectionTest, LineIsDrawnWithItsWidthBetweenItsPoints) {
    GameObject* go = GameObject::Create("line");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{-3, 0, 0}, {0, 0, 0}, {3, 0, 0}});
    line->startWidth = line->endWidth = 1.0f;
    line->startColor = line->endColor = Color::red;
    auto shot = Frame();
    EXPECT_NEAR(LitInRow(shot, 50), 60, 1.5);
    EXPECT_NEAR(LitInColumn(shot, 50), 10, 1.5);
    // The curve is read at each point: width 2 x 2 in the middle, 1 x 2 at the ends.
    line->widthCurve = [](float t) { return t < 0.5f ? 1.0f + 2 * t : 3.0f - 2 * t; };
    line->widthMultiplier = 2.0f;
    shot = Frame();
    EXPECT_NEAR(LitInColumn(shot, 50), 40, 2.0);
    EXPECT_NEAR(LitInColumn(shot, 21), 20, 2.5);
}

TEST_F(ProjectionTest, TrailKeepsPointsForItsLifetime) {
    GameObject* go = GameObject::Create("trail");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.1f;
    trail->minVertexDistance = 0.1f;
    for (int i = 0; i < 3; ++i) {
        go->transform().SetPosition({i * 1.0f, 0, 0});
        Runtime::RunFrames(1, 0.02);
    }
    EXPECT_EQ(trail->pointCount(), 3);
    // Standing still adds nothing, and after its lifetime every old point is gone.
    Runtime::RunFrames(10, 0.02);
    EXPECT_EQ(trail->pointCount(), 1);
    ASSERT_EQ(trail->TrailPositions().size(), 1u);
    EXPECT_NEAR(trail->TrailPositions()[0].x, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::testing


namespace engine::testing {
namespace {

class GeometryTest : public RenderTest {};

TEST_F(GeometryTest, TexturedTrianglesFollowTheTransformAndVertexColours) {
    GameObject* go = GameObject::Create("field");
    auto* g = go->AddComponent<GeometryRenderer>();
    // One triangle over the left half of a 4 x 4 square, one over the right in another colour.
    g->vertices = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
    g->colors = {Color::red, Color::blue, Color::blue, Color::red};
    g->triangles = {0, 1, 3, 1, 2, 3, 0, 9, 1};  // the last triangle names a missing vertex
    auto shot = Frame();
    EXPECT_EQ(LitInRow(shot, 50), 40);
    EXPECT_GT(At(shot, 32, 50).r, 200);
    EXPECT_GT(At(shot, 68, 50).b, 200);
    // Scaled and turned about y like any renderer.
    go->transform().SetEulerAngles({0, 60, 0});
    shot = Frame();
    EXPECT_NEAR(LitInRow(shot, 50), 20, 1.5);
    EXPECT_NEAR(g->bounds().extents.x, 1.0f, 1e-4f);
    // A material texture is sampled by the vertices' uvs.
    auto tex = std::make_shared<Texture2D>(1, 1);
    tex->SetPixel(0, 0, Color::green);
    go->transform().SetEulerAngles({0, 0, 0});
    g->SetQuad({4, 4});
    g->material().SetMainTexture(tex);
    EXPECT_EQ(At(Frame(), 50, 50), (Color32{0, 255, 0, 255}));
}

}  // namespace
}  // namespace engine::testing
