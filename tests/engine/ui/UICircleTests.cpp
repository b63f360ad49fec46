// UI circles and materials on UI graphics: geometry, animated rims, tinting, own copies and tweens.
#include <cmath>

#include "engine/ui/UITestScene.h"

#include <engine/core/Runtime.h>
#include <engine/core/World.h>
#include <engine/render/DrawList.h>
#include <engine/render/Material.h>
#include <engine/tween/Ease.h>
#include <engine/ui/UICircle.h>
#include <engine/ui/UITweens.h>

using namespace engine;

namespace {

// Each test starts from the fresh scene of the base class, and the helpers reduce a mesh to
// numbers that can be checked without knowing its vertex order.
class UICircleTest : public uitest::UIScene {
protected:
    // Every call builds its own canvas, so two circles in one test share no parent. The rect is
    // made without its default Image, which leaves the UICircle as the graphic on that object.
    UICircle* MakeCircle(Vector2 size) {
        Canvas* canvas = MakeCanvas("canvas");
        RectTransform* rect = MakeRect("circle", canvas->transform(), {0, 0}, size, false);
        return rect->gameObject().AddComponent<UICircle>();
    }
    // Distance of the farthest vertex from the local origin, over all parts: 100 for a disc that
    // fills a 200 x 200 rect, 0 for a mesh without vertices.
    static float MaxRadius(const UIMesh& mesh) {
        float r = 0.0f;
        for (const UIMesh::Part& p : mesh.parts())
            for (const Vector3& v : p.positions) r = std::max(r, std::sqrt(v.x * v.x + v.y * v.y));
        return r;
    }
    static int Triangles(const UIMesh& mesh) {
        int n = 0;
        for (const UIMesh::Part& p : mesh.parts()) n += static_cast<int>(p.indices.size()) / 3;
        return n;
    }
};

// At thickness 0 each segment is one triangle, 40 in all. Thickness 10 leaves a band from radius
// 90 to 100.
TEST_F(UICircleTest, ADiscFillsItsRectAndARingLeavesTheMiddleOpen) {
    UICircle* circle = MakeCircle({200, 200});
    circle->segments = 40;
    UIMesh mesh;
    circle->PopulateMesh(mesh);
    EXPECT_EQ(Triangles(mesh), 40);
    EXPECT_NEAR(MaxRadius(mesh), 100.0f, 1e-3f);

    circle->thickness = 10.0f;
    mesh.Clear();
    circle->PopulateMesh(mesh);
    EXPECT_EQ(Triangles(mesh), 80);  // a quad a segment
    float minR = 1e9f;
    for (const Vector3& v : mesh.parts()[0].positions)
        minR = std::min(minR, std::sqrt(v.x * v.x + v.y * v.y));
    EXPECT_NEAR(minR, 90.0f, 1e-3f);

    // Part of the turn: a quarter takes a quarter of the segments; nothing at 0.
    circle->thickness = 0.0f;
    // The scale runs to 100, not to 1: 25 percent of 40 segments leaves 10 triangles.
    circle->fillPercent = 25.0f;
    mesh.Clear();
    circle->PopulateMesh(mesh);
    EXPECT_EQ(Triangles(mesh), 10);
    circle->fillPercent = 0.0f;
    mesh.Clear();
    circle->PopulateMesh(mesh);
    EXPECT_EQ(Triangles(mesh), 0);
}

// RimFactor takes an angle and a time and returns a multiplier for the radius, where 1 is the rim
// at rest. It has to be 1 both without a material and with one whose wave values are all 0.
TEST_F(UICircleTest, TheMaterialsWaveMovesTheRimAndStandsStillAtZero) {
    UICircle* circle = MakeCircle({200, 200});
    EXPECT_FLOAT_EQ(circle->RimFactor(1.0f, 3.0f), 1.0f) << "no material";
    Material& m = circle->materialForWrite();
    m.SetFloat("_WaveAmount", 0.0f);
    m.SetFloat("_WaveSpeed", 0.0f);
    m.SetFloat("_WaveStrength", 0.0f);
    EXPECT_FLOAT_EQ(circle->RimFactor(1.0f, 3.0f), 1.0f) << "quality 1: shown but still";
    m.SetFloat("_WaveSpeed", 8.0f);
    m.SetFloat("_WaveStrength", 25.0f);
    // No waves around the rim: the whole rim breathes by up to a quarter of the radius.
    const float a = circle->RimFactor(0.3f, 0.1f);
    EXPECT_FLOAT_EQ(circle->RimFactor(2.0f, 0.1f), a);
    // Strength is a percentage of the radius and the phase is speed times time: 25 gives 0.25 and
    // 8 x 0.1 gives sin(0.8), so the factor is about 1.179.
    EXPECT_NEAR(a, 1.0f + 0.25f * std::sin(0.8f), 1e-5f);
    // Once there are waves around the rim, the angle matters too: two points differ at the same
    // moment.
    m.SetFloat("_WaveAmount", 4.0f);
    EXPECT_NE(circle->RimFactor(0.3f, 0.1f), circle->RimFactor(1.0f, 0.1f));
    m.SetFloat("_DistortAmount", 1.25f);
    float spread = 0.0f;
    // At speed 8, steps of 0.1 take the phase through more than a full turn, so the samples cover
    // both directions of the swing.
    for (float t = 0.0f; t < 1.0f; t += 0.1f)
        spread = std::max(spread, std::fabs(circle->RimFactor(0.5f, t) - 1.0f));
    EXPECT_GT(spread, 0.0f);
    // Distortion adds to the wave, also in percent: 1.25 allows 0.0125 on top of the 0.25, and the
    // last term covers float rounding.
    EXPECT_LT(spread, 0.25f + 0.0125f + 1e-4f);
}

// Both circles start on one shared material. The first materialForWrite call gives its circle a
// copy, so the 9 written through it must not reach the other circle or the shared object, which
// keep 2.
TEST_F(UICircleTest, AGraphicsOwnMaterialIsACopyAndItsColourTints) {
    UICircle* a = MakeCircle({50, 50});
    UICircle* b = MakeCircle({50, 50});
    auto shared = std::make_shared<Material>();
    shared->SetFloat("_WaveSpeed", 2.0f);
    shared->SetColor(Color(1, 0, 0, 0.5f));
    a->SetMaterial(shared);
    b->SetMaterial(shared);
    EXPECT_NEAR(a->DrawColor().g, 0.0f, 1e-6f);
    EXPECT_NEAR(a->DrawColor().a, 0.5f, 1e-6f);
    a->materialForWrite().SetFloat("_WaveSpeed", 9.0f);
    EXPECT_FLOAT_EQ(a->material()->GetFloat("_WaveSpeed"), 9.0f);
    EXPECT_FLOAT_EQ(b->material()->GetFloat("_WaveSpeed"), 2.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_WaveSpeed"), 2.0f);
    // A second write goes to the same copy.
    Material* own = &a->materialForWrite();
    EXPECT_EQ(own, &a->materialForWrite());
}

TEST_F(UICircleTest, AMaterialFloatTweensAndStopsWithItsGraphic) {
    UICircle* circle = MakeCircle({50, 50});
    UITweens::MaterialFloat(*circle, "_DistortAmount", 1.0f, 1.0f).SetEase(Ease::Linear);
    // 30 frames are half of the one-second tween, so a linear run from 0 is near 0.5. The 40
    // frames after that pass the end.
    Runtime::RunFrames(30, 1.0 / 60.0);
    const float half = circle->material()->GetFloat("_DistortAmount");
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.7f);
    Runtime::RunFrames(40, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(circle->material()->GetFloat("_DistortAmount"), 1.0f);
    // This tween still has its whole second to run when its graphic is destroyed. Nothing is
    // asserted afterwards; the frames only have to run through.
    UITweens::MaterialFloat(*circle, "_DistortAmount", 0.0f, 1.0f);
    Destroy(&circle->gameObject());
    Runtime::RunFrames(5, 1.0 / 60.0);  // the tween must not touch the freed graphic
}

}  // namespace

namespace {

// Cells are at most 128 units a side, and a side of exactly 128 is not split. 300 x 129 needs 3 x
// 2 cells, 600 x 420 needs 5 x 4.
TEST(UIMeshQuads, ALargeQuadIsAddedAsAGridCoveringTheSameArea) {
    struct Case {
        Rect area;
        int quads;
    };
    const Case cases[] = {
        {{0, 0, 100, 50}, 1}, {{0, 0, 128, 128}, 1}, {{-10, 0, 300, 129}, 6}, {{0, 0, 600, 420}, 20}};
    for (const Case& c : cases) {
        UIMesh mesh;
        mesh.AddQuadGrid(c.area, Rect{0.25f, 0.5f, 0.5f, 0.25f}, Color32{255, 255, 255, 255});
        const UIMesh::Part& part = mesh.parts()[0];
        EXPECT_EQ(static_cast<int>(part.indices.size()), c.quads * 6);
        float xMin = 1e9f, xMax = -1e9f, uMin = 1e9f, uMax = -1e9f, area = 0.0f;
        for (size_t i = 0; i < part.indices.size(); i += 3) {
            const Vector3& a = part.positions[part.indices[i]];
            const Vector3& b = part.positions[part.indices[i + 1]];
            const Vector3& d = part.positions[part.indices[i + 2]];
            // Half the cross product is a triangle's area, and fabs makes the winding irrelevant.
            // The sum has to match the rect's area, while the extents below pin its left and right
            // edges.
            area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        for (size_t i = 0; i < part.positions.size(); ++i) {
            xMin = std::min(xMin, part.positions[i].x);
            xMax = std::max(xMax, part.positions[i].x);
            uMin = std::min(uMin, part.uvs[i].x);
            uMax = std::max(uMax, part.uvs[i].x);
        }
        EXPECT_NEAR(area, c.area.width * c.area.height, 1e-1f);
        EXPECT_NEAR(xMin, c.area.xMin(), 1e-4f);
        EXPECT_NEAR(xMax, c.area.xMax(), 1e-4f);
        EXPECT_NEAR(uMin, 0.25f, 1e-6f);
        EXPECT_NEAR(uMax, 0.75f, 1e-6f);
    }
}

}  // namespace
