#include <gtest/gtest.h>

#include <engine/particles/ParticleSystemRenderer.h>
#include <engine/render/DrawList.h>
#include <engine/render/Material.h>

#include "engine/particles/ParticleTestSupport.h"
#include "engine/render/RenderTestFixture.h"

using namespace engine;
using namespace particle_test;

namespace {

class ParticleRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        projection.pixelWidth = 200;
        projection.pixelHeight = 200;
        list.Reset(projection);
    }
    CameraProjection projection;  // 10 x 10 world units on 200 x 200 pixels, centred on the origin
    DrawList list;
};

TEST_F(ParticleRendererTest, AllParticlesGoIntoOneBatchAsTintedQuads) {
    ParticleSystem* ps = MakeGun("gun");
    auto* renderer = ps->gameObject().AddComponent<ParticleSystemRenderer>();
    auto material = std::make_shared<Material>();
    material->SetColor(Color{1, 0.5f, 1, 1});
    renderer->SetSharedMaterial(material);
    for (int i = 0; i < 50; ++i) {
        EmitParams shot =
            Shot({static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 2, 0}, {0, 0, 0});
        shot.startSize = 0.5f;
        shot.startColor = Color32{200, 200, 100, 255};
        ps->Emit(shot, 1);
    }
    renderer->Draw(list);
    list.Finish();
    ASSERT_EQ(list.batchCount(), 1u);
    EXPECT_EQ(list.vertices().size(), 200u);
    EXPECT_EQ(list.indices().size(), 300u);
    EXPECT_EQ(list.runs().size(), 1u) << "one device draw for the whole system";
    const DrawVertex& v = list.vertices()[0];
    EXPECT_EQ(v.color.r, 200);
    EXPECT_EQ(v.color.g, 100);
    // The first particle at (-4.5, -2), half a unit wide: its quad spans 10 pixels around (10, 140).
    float minX = 1e9f, maxX = -1e9f;
    for (int k = 0; k < 4; ++k) {
        minX = std::min(minX, list.vertices()[static_cast<size_t>(k)].x);
        maxX = std::max(maxX, list.vertices()[static_cast<size_t>(k)].x);
    }
    EXPECT_NEAR(minX, 5.0f, 1e-3f);
    EXPECT_NEAR(maxX, 15.0f, 1e-3f);
}

TEST_F(ParticleRendererTest, ParticleRotationTurnsTheQuadClockwise) {
    ParticleSystem* ps = MakeGun("gun");
    auto* renderer = ps->gameObject().AddComponent<ParticleSystemRenderer>();
    EmitParams shot = Shot({0, 0, 0}, {0, 0, 0});
    shot.startSize = 1;
    shot.rotation = 90;
    ps->Emit(shot, 1);
    renderer->Draw(list);
    list.Finish();
    ASSERT_EQ(list.vertices().size(), 4u);
    // Unturned, the first corner is the bottom-left one; turned 90 degrees clockwise it is top-left
    // (device y grows downwards, so above the centre means a smaller y).
    const DrawVertex& first = list.vertices()[0];
    EXPECT_NEAR(first.x, 90.0f, 1e-3f);
    EXPECT_NEAR(first.y, 90.0f, 1e-3f);
}

TEST_F(ParticleRendererTest, TrailsDrawFirstInTheirOwnBatchWithTheTrailMaterial) {
    ParticleSystem* ps = MakeGun("gun");
    ps->trails.enabled = true;
    ps->trails.minVertexDistance = 0.1f;
    ps->trails.widthOverTrail = MinMaxCurve(1, AnimationCurve::Linear(0, 1, 1, 0));
    auto* renderer = ps->gameObject().AddComponent<ParticleSystemRenderer>();
    auto trail = std::make_shared<Material>("Particles/Additive");
    renderer->SetTrailMaterial(trail);
    ps->Emit(Shot({-4, 0, 0}, {6, 0, 0}), 1);
    Runtime::RunFrames(20, kFrame);
    renderer->Draw(list);
    list.Finish();
    ASSERT_EQ(list.batchCount(), 2u);
    EXPECT_EQ(list.batches()[0].blend, BlendMode::Additive) << "the trail lies under its bullet";
    EXPECT_GT(list.batches()[0].indexCount, 6);
    EXPECT_EQ(list.batches()[1].indexCount, 6);
}

// A particle that cannot reach a pixel, turned any way, adds no quad; one whose turned corner could still
// reach the screen stays. The screen spans -5 to 5 units both ways; the particles are a unit across.
TEST_F(ParticleRendererTest, ParticlesThatCannotReachTheScreenAddNoQuad) {
    struct Case {
        const char* name;
        Vector3 at;
        float rotation;
        bool drawn;
    };
    const Case cases[] = {
        {"in the middle", {0, 0, 0}, 0, true},
        {"half inside the left edge", {-5.2f, 0, 0}, 0, true},
        {"its turned corner over the left edge", {-5.6f, 0, 0}, 45, true},
        {"its corner over the top right corner", {5.4f, 5.4f, 0}, 0, true},
        {"beyond the left edge", {-5.75f, 0, 0}, 0, false},
        {"beyond the right edge", {5.75f, 2, 0}, 45, false},
        {"above the top", {1, 5.75f, 0}, 0, false},
        {"below the bottom", {-3, -9, 0}, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        ParticleSystem* ps = MakeGun("gun");
        auto* renderer = ps->gameObject().AddComponent<ParticleSystemRenderer>();
        EmitParams shot = Shot(c.at, {0, 0, 0});
        shot.startSize = 1;
        shot.rotation = c.rotation;
        ps->Emit(shot, 1);
        renderer->Draw(list);
        list.Finish();
        EXPECT_EQ(list.vertices().size(), c.drawn ? 4u : 0u) << c.name;
    }
}

TEST_F(ParticleRendererTest, NothingIsDrawnWithoutParticles) {
    ParticleSystem* ps = MakeGun("gun");
    auto* renderer = ps->gameObject().AddComponent<ParticleSystemRenderer>();
    renderer->Draw(list);
    list.Finish();
    EXPECT_EQ(list.batchCount(), 0u);
}

}  // namespace

namespace {

// Through the real frame: particles reach the screen, all of them in one device draw.
class ParticleScreenTest : public engine::testing::RenderTest {};

TEST_F(ParticleScreenTest, ParticlesReachTheScreenInOneDrawCall) {
    ParticleSystem* ps = MakeGun("gun");
    auto* renderer = ps->gameObject().AddComponent<ParticleSystemRenderer>();
    renderer->SetSprite(white);
    for (int i = 0; i < 40; ++i) {
        EmitParams shot =
            Shot({static_cast<float>(i % 8) - 3.5f, static_cast<float>(i / 8) - 2, 0}, {0, 0, 0});
        shot.startSize = 0.6f;
        ps->Emit(shot, 1);
    }
    auto shot = Frame();
    ASSERT_TRUE(shot);
    EXPECT_EQ(Graphics::lastDrawCalls(), 1);
    // The particle at (-3.5, -2) covers the pixels around (15, 70); between particles stays dark.
    EXPECT_TRUE(Lit(At(shot, 15, 70)));
    EXPECT_FALSE(Lit(At(shot, 20, 75)));
}

}  // namespace
