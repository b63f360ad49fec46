#include <gtest/gtest.h>

#include <cmath>

#include <engine/core/Layers.h>
#include <engine/core/Random.h>
#include <engine/core/World.h>
#include <engine/physics/Physics2D.h>
#include <engine/physics/Rigidbody2D.h>
#include <engine/physics/Shape2D.h>

#include "engine/particles/ParticleTestSupport.h"

using namespace engine;
using namespace particle_test;

namespace {

class ParticleCollisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        LayerMask::SetLayerName(8, "Player");
        LayerMask::SetLayerName(9, "Enemy");
    }

    // A gun at the origin whose bullets die on any contact and report their hits.
    static ParticleSystem* Gun(const char* layer = "Enemy") {
        ParticleSystem* ps = MakeGun("gun");
        ps->collision.enabled = true;
        ps->collision.collidesWith = LayerMask::GetMask({layer});
        ps->collision.maxKillSpeed = 0;
        ps->collision.sendCollisionMessages = true;
        ps->collision.radiusScale = 1;
        return ps;
    }
};

TEST_F(ParticleCollisionTest, AHitReachesBothSidesExactlyOnceWithItsPointAndNormal) {
    ParticleSystem* ps = Gun();
    GameObject* enemy = MakeTarget("enemy", {3, 0});  // left face at x = 2.5
    enemy->SetLayer(9);
    auto* enemySide = enemy->AddComponent<HitRecorder>();
    auto* gunSide = ps->gameObject().AddComponent<HitRecorder>();
    enemySide->source = ps;
    gunSide->source = ps;
    // Three bullets reach the box in the same frame: still one call to each side.
    for (float y : {-0.2f, 0.0f, 0.2f}) ps->Emit(Shot({0, y, 0}, {10, 0, 0}), 1);

    Runtime::RunFrames(30, kFrame);
    ASSERT_EQ(enemySide->others.size(), 1u);
    EXPECT_EQ(enemySide->others[0], "gun");
    ASSERT_EQ(gunSide->others.size(), 1u);
    EXPECT_EQ(gunSide->others[0], "enemy");
    EXPECT_EQ(gunSide->eventCounts[0], 3);
    EXPECT_EQ(enemySide->eventCounts[0], 3);
    const ParticleCollisionEvent& e = gunSide->lastEvents.back();
    EXPECT_NEAR(e.intersection.x, 2.5f, 1e-4f);
    EXPECT_NEAR(e.normal.x, -1.0f, 1e-5f);
    EXPECT_NEAR(e.velocity.x, 10.0f, 1e-5f);
    EXPECT_EQ(e.colliderComponent.get(), enemy->GetComponent<Collider2D>());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleCollisionTest, AParticleThatDiesOnContactNeverHitsTwice) {
    // Two boxes one behind the other: a killed bullet reaches only the first.
    ParticleSystem* ps = Gun();
    GameObject* front = MakeTarget("front", {3, 0});
    GameObject* back = MakeTarget("back", {3.8f, 0});
    front->SetLayer(9);
    back->SetLayer(9);
    auto* frontRec = front->AddComponent<HitRecorder>();
    auto* backRec = back->AddComponent<HitRecorder>();
    ps->Emit(Shot({0, 0, 0}, {12, 0, 0}), 1);
    Runtime::RunFrames(60, kFrame);
    EXPECT_EQ(frontRec->others.size(), 1u);
    EXPECT_TRUE(backRec->others.empty());

    // Without the kill a bullet that loses nothing bounces back and reports on a later frame again.
    Runtime::Reset();
    LayerMask::SetLayerName(9, "Enemy");
    ParticleSystem* bouncy = Gun();
    bouncy->collision.maxKillSpeed = 10000;
    GameObject* wall = MakeTarget("wall", {3, 0});
    wall->SetLayer(9);
    GameObject* wall2 = MakeTarget("wall2", {-3, 0});
    wall2->SetLayer(9);
    auto* wallRec = wall->AddComponent<HitRecorder>();
    bouncy->Emit(Shot({0, 0, 0}, {12, 0, 0}), 1);
    Runtime::RunFrames(120, kFrame);
    EXPECT_GT(wallRec->others.size(), 1u);
    EXPECT_EQ(bouncy->particleCount(), 1);
}

TEST_F(ParticleCollisionTest, FastBulletsDoNotTunnelThroughThinColliders) {
    ParticleSystem* ps = Gun();
    ps->main.startSize = 0;  // a point
    GameObject* shield = MakeTarget("shield", {5, 0}, {0.1f, 4});
    shield->SetLayer(9);
    auto* rec = shield->AddComponent<HitRecorder>();
    ps->Emit(Shot({0, 0, 0}, {60, 0, 0}), 1);  // one unit a frame
    Runtime::RunFrames(20, kFrame);
    EXPECT_EQ(rec->others.size(), 1u);
}

TEST_F(ParticleCollisionTest, OnlyCollidersOnTheMaskAreHitAndTriggersNever) {
    ParticleSystem* ps = Gun("Enemy");
    GameObject* friendly = MakeTarget("wingman", {2, 0});
    friendly->SetLayer(8);
    GameObject* sensor = MakeTarget("sensor", {3, 0});
    sensor->SetLayer(9);
    sensor->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    GameObject* enemy = MakeTarget("enemy", {5, 0});
    enemy->SetLayer(9);
    auto* gunSide = ps->gameObject().AddComponent<HitRecorder>();
    ps->Emit(Shot({0, 0, 0}, {10, 0, 0}), 1);
    Runtime::RunFrames(60, kFrame);
    ASSERT_EQ(gunSide->others.size(), 1u);
    EXPECT_EQ(gunSide->others[0], "enemy");
}

TEST_F(ParticleCollisionTest, MasksHoldWithManyLayersInTheWorld) {
    // Up to eight layers and beyond: each bullet row must hit only the box on its own layer.
    for (int layers : {3, 12}) {
        Runtime::Reset();
        ParticleSystem* ps = Gun();
        std::vector<HitRecorder*> recs;
        for (int l = 0; l < layers; ++l) {
            GameObject* box = MakeTarget("box" + std::to_string(l), {3, static_cast<float>(2 * l)});
            box->SetLayer(10 + l);
            recs.push_back(box->AddComponent<HitRecorder>());
        }
        const int wanted = layers - 1;
        ps->collision.collidesWith = LayerMask(1u << (10 + wanted));
        for (int l = 0; l < layers; ++l) ps->Emit(Shot({0, static_cast<float>(2 * l), 0}, {10, 0, 0}), 1);
        Runtime::RunFrames(30, kFrame);
        for (int l = 0; l < layers; ++l) {
            EXPECT_EQ(recs[static_cast<size_t>(l)]->others.size(), l == wanted ? 1u : 0u)
                << layers << " layers, box " << l;
        }
        EXPECT_EQ(ps->particleCount(), layers - 1);
    }
}

TEST_F(ParticleCollisionTest, CollisionsFollowCollidersMovedThisFrame) {
    // The collider is moved by its transform in Update; particles collide where it is now,
    // not where the last physics step saw it.
    ParticleSystem* ps = Gun();
    GameObject* enemy = MakeTarget("enemy", {100, 0});
    enemy->SetLayer(9);
    auto* rec = enemy->AddComponent<HitRecorder>();
    Runtime::RunFrames(1, kFrame);
    enemy->transform().SetPosition({0.5f, 0, 0});
    ps->Emit(Shot({0, 0, 0}, {1, 0, 0}), 1);
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(rec->others.size(), 1u);
}

TEST_F(ParticleCollisionTest, DynamicCollidersCanBeLeftOut) {
    ParticleSystem* ps = Gun();
    ps->collision.enableDynamicColliders = false;
    GameObject* ship = MakeTarget("ship", {2, 0});
    ship->SetLayer(9);
    auto* rb = ship->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* rock = MakeTarget("rock", {4, 0});
    rock->SetLayer(9);
    auto* gunSide = ps->gameObject().AddComponent<HitRecorder>();
    ps->Emit(Shot({0, 0, 0}, {10, 0, 0}), 1);
    Runtime::RunFrames(60, kFrame);
    ASSERT_EQ(gunSide->others.size(), 1u);
    EXPECT_EQ(gunSide->others[0], "rock");
}

TEST_F(ParticleCollisionTest, LocalSpaceBulletsHitWhereTheyAreInTheWorld) {
    auto* go = GameObject::Create("turret");
    go->transform().SetPosition({5, 0, 0});
    go->transform().SetEulerAngles({0, 0, 90});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->emission.enabled = false;
    ps->collision.enabled = true;
    ps->collision.maxKillSpeed = 0;
    ps->collision.sendCollisionMessages = true;
    GameObject* enemy = MakeTarget("enemy", {5, 3});  // straight "ahead" of the turned turret
    auto* rec = enemy->AddComponent<HitRecorder>();
    ps->Emit(Shot({0, 0, 0}, {10, 0, 0}), 1);  // local +x is world +y
    Runtime::RunFrames(30, kFrame);
    EXPECT_EQ(rec->others.size(), 1u);
}

TEST_F(ParticleCollisionTest, NoMessagesWithoutSendCollisionMessages) {
    ParticleSystem* ps = Gun();
    ps->collision.sendCollisionMessages = false;
    GameObject* enemy = MakeTarget("enemy", {2, 0});
    enemy->SetLayer(9);
    auto* rec = enemy->AddComponent<HitRecorder>();
    ps->Emit(Shot({0, 0, 0}, {10, 0, 0}), 1);
    Runtime::RunFrames(30, kFrame);
    EXPECT_TRUE(rec->others.empty());
    EXPECT_EQ(ps->particleCount(), 0) << "the bullet still dies";
}

TEST_F(ParticleCollisionTest, AHitObjectDestroyedInACallbackIsNotCalledAgain) {
    // The first side's callback destroys the enemy; the gun side is still told (the enemy lives to
    // the end of the frame), and nothing reaches a freed object afterwards.
    struct Dies : HitRecorder {
        void OnParticleCollision(GameObject& other) override {
            HitRecorder::OnParticleCollision(other);
            Destroy(gameObject());
        }
    };
    ParticleSystem* ps = Gun();
    GameObject* enemy = MakeTarget("enemy", {2, 0});
    enemy->SetLayer(9);
    enemy->AddComponent<Dies>();
    auto* gunSide = ps->gameObject().AddComponent<HitRecorder>();
    ps->collision.maxKillSpeed = 10000;  // bullets live on and would hit again
    ps->collision.bounce = 0;
    for (int i = 0; i < 3; ++i) ps->Emit(Shot({0, 0, 0}, {10, 0, 0}), 1);
    Runtime::RunFrames(30, kFrame);
    EXPECT_EQ(gunSide->others.size(), 1u);
}

}  // namespace

namespace {

// The grid may only skip what cannot touch: against every kind of collider, turned and scaled, the
// bullets it stops are exactly those a look at every collider finds within their radius.
TEST_F(ParticleCollisionTest, TheGridStopsExactlyTheBulletsABruteForceLookFinds) {
    Random::InitState(11);
    for (int i = 0; i < 60; ++i) {
        auto* go = GameObject::Create("c" + std::to_string(i));
        go->SetLayer(9);
        go->transform().SetPosition({Random::Range(-10.0f, 10.0f), Random::Range(-10.0f, 10.0f), 0});
        go->transform().SetEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
        const float s = Random::Range(0.5f, 1.5f);
        go->transform().SetLocalScale({s, s, 1});
        switch (i % 4) {
            case 0:
                go->AddComponent<CircleCollider2D>()->SetRadius(Random::Range(0.2f, 1.0f));
                break;
            case 1:
                go->AddComponent<BoxCollider2D>()->SetSize(
                    {Random::Range(0.2f, 2.0f), Random::Range(0.2f, 2.0f)});
                break;
            case 2:
                go->AddComponent<CapsuleCollider2D>()->SetSize(
                    {Random::Range(0.3f, 1.0f), Random::Range(1.0f, 2.5f)});
                break;
            default:
                go->AddComponent<PolygonCollider2D>()->SetPoints(
                    {{-1, -1}, {1, -1}, {1, 1}, {0.5f, 1}, {0.5f, -0.5f}, {-1, -0.5f}});
        }
    }
    ParticleSystem* ps = Gun();
    ps->main.maxParticles = 5000;
    ps->collision.lifetimeLoss = 1;  // still bullets are not faster than any kill speed
    const float radius = 0.1f;
    std::vector<Vector2> still;
    for (int i = 0; i < 3000; ++i) {
        const Vector2 p{Random::Range(-12.0f, 12.0f), Random::Range(-12.0f, 12.0f)};
        still.push_back(p);
        EmitParams shot = Shot({p.x, p.y, 0}, {0, 0, 0});
        shot.startSize = 2 * radius;
        ps->Emit(shot, 1);
    }
    // A few fast bullets far away widen the grid's reach, as a busy frame does.
    for (int i = 0; i < 50; ++i) {
        EmitParams shot = Shot({100, static_cast<float>(i), 0}, {120, 0, 0});
        shot.startSize = 2 * radius;
        ps->Emit(shot, 1);
    }

    std::vector<Shape2D> shapes;
    for (Collider2D* c : Physics2D::AllColliders()) c->GetWorldShapes(shapes);
    int expected = 0;
    for (const Vector2 p : still) {
        for (const Shape2D& s : shapes) {
            Vector2 closest, normal;
            if (s.Distance(p, closest, normal) <= radius) {
                ++expected;
                break;
            }
        }
    }
    ASSERT_GT(expected, 100);
    ASSERT_LT(expected, 2900);
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(3050 - ps->particleCount(), expected);
    EXPECT_EQ(ps->GetSafeCollisionEventSize(), expected);

    // Moving bullets, judged against a look at many points along each move: the same bullets are
    // stopped, but for a rare one that only grazes a corner between two of the grid's samples.
    ps->Clear();
    std::vector<std::pair<Vector2, Vector2>> moves;
    const float dt = static_cast<float>(kFrame);
    for (int i = 0; i < 3000; ++i) {
        const Vector2 p{Random::Range(-12.0f, 12.0f), Random::Range(-12.0f, 12.0f)};
        const float a = Random::Range(0.0f, 6.2831f);
        const Vector2 v{std::cos(a) * 30, std::sin(a) * 30};
        moves.push_back({p, p + v * dt});
        EmitParams shot = Shot({p.x, p.y, 0}, {v.x, v.y, 0});
        shot.startSize = 2 * radius;
        ps->Emit(shot, 1);
    }
    int touched = 0;
    for (const auto& [from, to] : moves) {
        bool hit = false;
        for (const Shape2D& s : shapes) {
            Vector2 lo, hi;
            s.Bounds(lo, hi);
            if (std::max(from.x, to.x) + radius < lo.x || std::min(from.x, to.x) - radius > hi.x ||
                std::max(from.y, to.y) + radius < lo.y || std::min(from.y, to.y) - radius > hi.y) {
                continue;
            }
            for (int k = 0; k <= 200 && !hit; ++k) {
                Vector2 closest, normal;
                hit =
                    s.Distance(from + (to - from) * (static_cast<float>(k) / 200), closest, normal) <= radius;
            }
            if (hit) break;
        }
        touched += hit;
    }
    Runtime::RunFrames(1, kFrame);
    const int stopped = 3000 - ps->particleCount();
    EXPECT_LE(stopped, touched);
    EXPECT_GE(stopped, touched - touched / 200) << "more than half a percent missed";
}

}  // namespace
