/*
 * Checks what raycasts and overlap queries answer for boxes, capsules and polygons placed at known
 * positions. The tests run no frames: they place colliders, sometimes call
 * Physics2D::SyncTransforms, and query at once. Layer masks and the trigger setting are global
 * state, so the fixture resets the runtime before each test and names the layers that the masks
 * look up.
 */
#include <gtest/gtest.h>

#include <engine/core/Layers.h>

#include "engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physics_test::MakeBox;

namespace {

class QueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        LayerMask::SetLayerName(8, "Player");
        LayerMask::SetLayerName(9, "Enemy");
    }
};

TEST_F(QueryTest, RaycastAnswersTheNearestColliderOnTheMask) {
    GameObject* near = MakeBox("near", {3, 0});
    GameObject* far = MakeBox("far", {6, 0});
    near->SetLayer(8);
    far->SetLayer(9);
    Physics2D::SyncTransforms();

    // The near box is centred at x = 3 with half width 0.5, so the ray meets its left face at 2.5,
    // and the normal points back at the ray. The far box's face is at 5.5 in the same way.
    RaycastHit2D any = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(any);
    EXPECT_EQ(any.collider->gameObject().name(), "near");
    EXPECT_NEAR(any.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(any.point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(any.normal.x, -1.0f, 1e-4f);

    // The near box is on layer 8, outside this mask, so the ray goes through it instead of being
    // blocked.
    RaycastHit2D enemy = Physics2D::Raycast({0, 0}, {1, 0}, 100, LayerMask::GetMask({"Enemy"}));
    ASSERT_TRUE(enemy);
    EXPECT_EQ(enemy.collider->gameObject().name(), "far");
    EXPECT_NEAR(enemy.distance, 5.5f, 1e-3f);

    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.0f));  // too short
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));       // wrong way
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));        // no direction
}

TEST_F(QueryTest, RaycastFromInsideHitsAtTheOrigin) {
    MakeBox("box", {0, 0}, {2, 2});
    // The ray starts within the box, which spans -1 to 1. The answer is distance 0 at the start
    // point, not the exit face 0.8 further on.
    RaycastHit2D hit = Physics2D::Raycast({0.2f, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit.distance, 0);
    EXPECT_FLOAT_EQ(hit.point.x, 0.2f);
}

TEST_F(QueryTest, OverlapTestsRespectMasksAndTheTriggerSetting) {
    GameObject* enemy = MakeBox("enemy", {2, 0});
    enemy->SetLayer(9);
    GameObject* pickup = MakeBox("pickup", {2, 0.5f});
    pickup->SetLayer(8);
    pickup->GetComponent<BoxCollider2D>()->SetIsTrigger(true);

    // The boxes' left faces are at x = 1.5. A radius of 0.6 around x = 1 reaches 1.6 and finds
    // both, while 0.4 reaches only 1.4.
    EXPECT_EQ(Physics2D::OverlapCircleAll({1, 0}, 0.6f).size(), 2u);
    Collider2D* hit = Physics2D::OverlapCircle({1, 0}, 0.6f, LayerMask::GetMask({"Enemy"}));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().name(), "enemy");
    EXPECT_EQ(Physics2D::OverlapCircle({1, 0}, 0.4f), nullptr);  // just short of the boxes' left faces

    // Stays in force for the later queries of this test, until the next Reset turns it back on.
    Physics2D::SetQueriesHitTriggers(false);
    auto solid = Physics2D::OverlapBoxAll({2, 0}, {3, 3}, 45);
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_EQ(solid[0]->gameObject().name(), "enemy");
    // The pickup covers y from 0 to 1 and the enemy stops at 0.5, so this point lies in the
    // trigger alone.
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0.9f}), nullptr);  // only the trigger is there
}

TEST_F(QueryTest, ResetRestoresTheDefaults) {
    Physics2D::IgnoreLayerCollision(8, 9);
    Physics2D::SetQueriesHitTriggers(false);
    Physics2D::SetGravity({0, 0});
    Runtime::Reset();
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
    EXPECT_TRUE(Physics2D::queriesHitTriggers());
    EXPECT_FLOAT_EQ(Physics2D::gravity().y, -9.81f);
}

// Points around a capsule 1 wide and 3 tall: the rounded ends are not the corners of a box.
struct CapsulePoint {
    CapsuleDirection2D direction;
    Vector2 point;
    bool inside;
};

TEST_F(QueryTest, CapsulesAreABoxWithRoundEnds) {
    // The upright capsule has end circles of radius 0.5 centred at y = 1 and -1. The point (0.45,
    // 1.45) is about 0.64 from the upper centre and so outside, while (0, 1.45) is 0.45 away and
    // inside.
    const CapsulePoint cases[] = {
        {CapsuleDirection2D::Vertical, {0, 1.45f}, true},
        {CapsuleDirection2D::Vertical, {0.45f, 0}, true},
        {CapsuleDirection2D::Vertical, {0.45f, 1.45f}, false},  // inside the box, outside the round end
        {CapsuleDirection2D::Vertical, {0, 1.55f}, false},
        {CapsuleDirection2D::Horizontal, {1.45f, 0}, true},
        {CapsuleDirection2D::Horizontal, {1.45f, 0.45f}, false},
    };
    for (const auto& c : cases) {
        // Clears the capsule of the previous case, which sits at the same place and would
        // otherwise answer the world query as well.
        Runtime::Reset();
        auto* go = GameObject::Create("ship");
        auto* capsule = go->AddComponent<CapsuleCollider2D>();
        capsule->SetDirection(c.direction);
        capsule->SetSize(c.direction == CapsuleDirection2D::Vertical ? Vector2{1, 3} : Vector2{3, 1});
        EXPECT_EQ(Physics2D::OverlapPoint(c.point) != nullptr, c.inside) << c.point.ToString();
        EXPECT_EQ(capsule->OverlapPoint(c.point), c.inside) << c.point.ToString();
    }
}

TEST_F(QueryTest, CapsuleFollowsTheObjectsScaleAndRotation) {
    auto* go = GameObject::Create("ship");
    go->transform().SetLocalScale({2, 2, 1});
    go->transform().SetEulerAngles({0, 0, 90});
    go->AddComponent<CapsuleCollider2D>()->SetSize({1, 3});  // now 2 wide, 6 long, lying along x
    Physics2D::SyncTransforms();
    // The scaled capsule has radius 1 and reaches x = 3. Without the turn it would stand along y,
    // miss (2.9, 0) and contain (0, 1.1), so the two points together check the rotation.
    EXPECT_NE(Physics2D::OverlapPoint({2.9f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1.1f}), nullptr);
}

TEST_F(QueryTest, ConcavePolygonsKeepTheirNotch) {
    // A "U": solid bottom and two arms, open at the top middle.
    auto* go = GameObject::Create("shield");
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{-2, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-2, 3}});
    EXPECT_NE(Physics2D::OverlapPoint({0, 0.5f}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({1.5f, 2.5f}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({-1.5f, 2.5f}), nullptr);
    // This point lies between the arms and above the bottom's edge at y = 1. A convex hull of the
    // outline would contain it, so a null answer shows that the notch was kept.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), nullptr);
    EXPECT_FALSE(poly->OverlapPoint({0, 2}));
    EXPECT_TRUE(poly->OverlapPoint({1.5f, 2.5f}));
}

}  // namespace
