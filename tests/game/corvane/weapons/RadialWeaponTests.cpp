// Particle guns: the radial volley and the road of an enemy bullet to a shield before its agent. Kept
// apart from the tests that need the enemy's class, whose curve type the particle headers clash with.
#include "corvane/weapons/RadialWeapon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Layers.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/particles/ParticleSystemRenderer.h>
#include <engine/physics/Collider2D.h>
#include <engine/render/Material.h>

#include "corvane/agents/Agent.h"
#include "corvane/weapons/PlayerPathWeapon.h"
#include "ship/ShieldController.h"

using namespace Corvane;

namespace {

// Filled by the listener functions below and emptied in SetUp. Landed objects are kept as bare
// pointers, which are only compared with the objects of the running test.
std::vector<float> g_fireAngles;
std::vector<engine::GameObject*> g_landed;

void RecordFire(const GameEventArgs* args) {
    if (const auto* fire = dynamic_cast<const ShotFireArgs*>(args)) g_fireAngles.push_back(fire->angle);
}
// Other kinds of events and null fail the cast and are left out, so the size of the list is the
// number of landings.
void RecordLand(const GameEventArgs* args) {
    if (const auto* land = dynamic_cast<const ShotLandArgs*>(args)) g_landed.push_back(land->hitObject.get());
}

class ParticleGunTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // The names are given after the reset, and the tests then use the bare numbers: 8 for the
        // player's layer, 9 for the enemy's.
        engine::LayerMask::SetLayerName(8, "Player");
        engine::LayerMask::SetLayerName(9, "Enemy");
        g_fireAngles.clear();
        g_landed.clear();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // The particle system goes onto the object before the gun, so that it is there when the gun is
    // created. The object is active from the start, so stage values set later must be applied with
    // SetToStage.
    template <class W>
    static W* MakeGun(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::ParticleSystem>();
        return go->AddComponent<W>();
    }
};

struct VolleyCase {
    int bulletNum;
    float arcLength;
    // Angles are listed in firing order and are not wrapped, so a full turn is written as 360 and
    // not as 0.
    std::vector<float> angles;  // degrees from +x of each bullet, base 90
};

// An open arc is divided by the gaps between the bullets: 90 / (3 - 1) = 45. A full circle is
// divided by the number of bullets, 360 / 4 = 90, because its end falls on its start. A single
// bullet has no gap to divide by and leaves at the base angle.
TEST_F(ParticleGunTest, RadialVolleySpacesItsBulletsByTheArc) {
    const std::vector<VolleyCase> cases = {
        {3, 90.0f, {90.0f, 135.0f, 180.0f}},           // both ends of the arc covered
        {4, 360.0f, {90.0f, 180.0f, 270.0f, 360.0f}},  // a ring without a doubled bullet
        {1, 90.0f, {90.0f}},                           // one bullet at the base angle
        {3, 0.0f, {90.0f, 90.0f, 90.0f}},              // step 0: all in one direction
    };
    for (const VolleyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bulletNum << " bullets over " << c.arcLength);
        g_fireAngles.clear();
        auto* gun = MakeGun<PlayerRadialWeapon>("Radial");
        RadialWeaponStageData stage;
        stage.BulletNum = c.bulletNum;
        stage.ArcLength = c.arcLength;
        stage.Speed = 4.0f;
        stage.ArcRadius = 0.5f;
        gun->Stages = {stage};
        // The gun was created before it had these stages, so the stage is applied by hand before
        // the first shot.
        gun->SetToStage(gun->CurrentStage());
        gun->SubscribeOnShotFire(AgentEventListener(&RecordFire));
        gun->Fire();

        ASSERT_EQ(g_fireAngles.size(), c.angles.size());
        for (size_t i = 0; i < c.angles.size(); ++i) EXPECT_NEAR(g_fireAngles[i], c.angles[i], 0.01f);
        std::vector<engine::Particle> particles;
        ASSERT_EQ(gun->MyPS->GetParticles(particles), c.bulletNum);
        // Particles are expected in the same order as the angles, so one index serves both lists.
        for (size_t i = 0; i < particles.size(); ++i) {
            // Turns degrees into radians. At 90 degrees the velocity is (0, 4), and the bullet
            // starts 0.5 above the gun, with x at 0.
            const float a = c.angles[i] * 0.017453292f;
            EXPECT_NEAR(particles[i].velocity.x, std::cos(a) * 4.0f, 1e-3f);
            EXPECT_NEAR(particles[i].velocity.y, std::sin(a) * 4.0f, 1e-3f);
            EXPECT_NEAR(particles[i].position.x, std::cos(a) * 0.5f, 1e-3f);
        }
        engine::Runtime::Reset();
    }
}

TEST_F(ParticleGunTest, RadialPatternTurnsWithItsRotationSpeedAndStagesStayInRange) {
    auto* gun = MakeGun<PlayerRadialWeapon>("Radial");
    RadialWeaponStageData stage;
    stage.BulletNum = 1;
    stage.ArcRotationSpeed = 30.0f;
    gun->Stages = {stage, stage, stage};
    gun->SubscribeOnShotFire(AgentEventListener(&RecordFire));
    // 30 degrees a second for two seconds turn the pattern by 60, so the bullet leaves at 90 + 60
    // = 150. The tolerance of 0.5 is the turn of one frame. Firing was not switched on, so these
    // frames add no shots of their own.
    engine::Runtime::RunFrames(120, 1.0 / 60.0);  // two seconds
    EXPECT_NEAR(gun->arcRotation, 60.0f, 0.5f);
    gun->Fire();
    ASSERT_EQ(g_fireAngles.size(), 1u);
    EXPECT_NEAR(g_fireAngles[0], 150.0f, 0.5f);

    // Three stages have the indexes 0 to 2. Index 3 is refused without changing the current one,
    // and 2 is the highest accepted.
    gun->SetStageIndex(3);
    EXPECT_EQ(gun->StageIndex(), 0);
    gun->SetStageIndex(2);
    EXPECT_EQ(gun->StageIndex(), 2);
}

TEST_F(ParticleGunTest, PathGunOnThePlayerSideCentresItsArcAndRepeatsEveryShot) {
    auto* gun = MakeGun<PlayerPathWeapon>("Path");
    gun->SetFiringSide(ShieldOwnerType::Player);
    // The arc of 20 degrees is laid evenly around straight up, 90, so it has to begin at 90 - 10 =
    // 80.
    gun->Stages.bulletSpread = 20.0f;
    gun->Stages.Speed = 3.0f;
    gun->Stages.Lifetime = 2.0f;
    gun->SetToStage(gun->CurrentStage());
    EXPECT_FLOAT_EQ(gun->MyPS->shape.arc, 20.0f);
    EXPECT_FLOAT_EQ(gun->MyPS->shape.rotation.z, 80.0f);
    EXPECT_TRUE(gun->MyPS->collision.collidesWith.Contains(9));
    EXPECT_FALSE(gun->MyPS->collision.collidesWith.Contains(8));
    // The system emits nothing by itself, so the two particles counted below come from the two
    // calls of Fire.
    EXPECT_FALSE(gun->MyPS->emission.enabled);

    EXPECT_FALSE(gun->MyPS->trails.enabled);  // no trail look in the stage

    gun->Fire();
    gun->Fire();
    std::vector<engine::Particle> particles;
    ASSERT_EQ(gun->MyPS->GetParticles(particles), 2);
    // The fixed seed: the second bullet leaves exactly like the first.
    EXPECT_FLOAT_EQ(particles[0].velocity.x, particles[1].velocity.x);
    EXPECT_FLOAT_EQ(particles[0].velocity.y, particles[1].velocity.y);
}

TEST_F(ParticleGunTest, PathStageWithATrailLookSwitchesTrailsOnAndDressesTheRenderer) {
    engine::GameObject* go = engine::GameObject::Create("Path");
    go->AddComponent<engine::ParticleSystem>();
    auto* renderer = go->AddComponent<engine::ParticleSystemRenderer>();
    auto* gun = go->AddComponent<EnemyPathWeapon>();
    // The gun picks up the renderer when it is created, which is why the renderer was added first.
    ASSERT_EQ(gun->MyPSR.get(), renderer);
    gun->Settings.TrailMaterial = std::make_shared<engine::Material>();
    gun->Settings.TrailTime = 0.3f;
    gun->Settings.BulletMaterial = std::make_shared<engine::Material>();
    // The stage counts in degrees and the particle system in radians, so 180 arrives there as pi.
    gun->Settings.BulletRotationSpeed = 180.0f;
    gun->SetToStage(gun->CurrentStage());
    EXPECT_TRUE(gun->MyPS->trails.enabled);
    EXPECT_FLOAT_EQ(gun->MyPS->trails.lifetime.constant(), 0.3f);
    EXPECT_EQ(renderer->trailMaterial(), gun->Settings.TrailMaterial);
    EXPECT_TRUE(gun->MyPS->rotationBySpeed.enabled);
    EXPECT_NEAR(gun->MyPS->rotationBySpeed.z.constant(), 3.14159f, 1e-4f);
    // Enemy guns keep the collision layers of their template's set-up: the player's.
    EXPECT_TRUE(gun->MyPS->collision.collidesWith.Contains(8));
    EXPECT_FALSE(gun->MyPS->collision.collidesWith.Contains(9));
}

TEST_F(ParticleGunTest, StagesBringTheirCurveAndLookToTheirGun) {
    // The path stage's curve, scaled by its range, drives the sideways velocity.
    auto* path = MakeGun<EnemyPathWeapon>("Path");
    // The line rises from 0 to 1 over the lifetime. Halfway it is 0.5, and the range of 3 makes
    // that 1.5.
    path->Settings.Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    path->Settings.CurveRange = 3.0f;
    path->SetToStage(path->CurrentStage());
    EXPECT_FLOAT_EQ(path->MyPS->velocityOverLifetime.x.Evaluate(0.5f), 1.5f);

    // A radial stage with a trail material dresses its gun like a path stage does.
    engine::GameObject* go = engine::GameObject::Create("Radial");
    go->AddComponent<engine::ParticleSystem>();
    auto* renderer = go->AddComponent<engine::ParticleSystemRenderer>();
    auto* radial = go->AddComponent<PlayerRadialWeapon>();
    RadialWeaponStageData stage;
    stage.BulletNum = 3;
    stage.Speed = 4.0f;
    stage.TrailMaterial = std::make_shared<engine::Material>();
    stage.BulletMaterial = std::make_shared<engine::Material>();
    stage.TrailTime = 0.2f;
    radial->Stages = {stage};
    // Applied by hand because the stage was given after the gun was created. The trail material in
    // the stage is what makes it switch the trails on.
    radial->SetToStage(radial->CurrentStage());
    EXPECT_TRUE(radial->MyPS->trails.enabled);
    EXPECT_EQ(renderer->trailMaterial(), stage.TrailMaterial);
}

// A ship on the player's layer with a shield child in front of it; an enemy gun below fires up at it.
TEST_F(ParticleGunTest, EnemyBulletHitsTheShieldBeforeItsAgent) {
    engine::GameObject* ship = engine::GameObject::Create("Ship");
    ship->SetLayer(8);
    // The gun stands at the origin and its single bullet flies straight up, meeting the shield at
    // height 4 before the ship at height 6.
    ship->transform().SetPosition({0.0f, 6.0f, 0.0f});
    ship->AddComponent<engine::CircleCollider2D>();
    auto* agent = ship->AddComponent<Agent>();
    agent->SetSide(ShieldOwnerType::Player);
    agent->SetCurrentHealth(50.0f);

    // An extra object sits between ship and shield, so the shield is two levels below the agent it
    // protects.
    engine::GameObject* shieldParent = engine::GameObject::Create("ShieldParent", &ship->transform());
    engine::GameObject* shieldObject = engine::GameObject::Create("Shield", &shieldParent->transform());
    shieldObject->SetLayer(8);
    shieldObject->transform().SetPosition({0.0f, 4.0f, 0.0f});
    shieldObject->AddComponent<engine::CircleCollider2D>();
    auto* shield = shieldObject->AddComponent<ShieldController>();
    shield->side = ShieldOwnerType::Player;
    shield->currentHP = 100.0f;
    // Links the shield to the agent behind it. Both are on the player's side, so an enemy bullet
    // may hurt either one, and the order of contact decides.
    shield->owner = agent;

    auto* gun = MakeGun<EnemyRadialWeapon>("EnemyGun");
    gun->Settings.BulletNum = 1;
    gun->Settings.Damage = 7.0f;
    gun->Settings.Speed = 10.0f;
    gun->Settings.Distance = 20.0f;
    gun->SetToStage(gun->CurrentStage());
    gun->SubscribeOnShotLand(AgentEventListener(&RecordLand));
    gun->Fire();
    // In one second the bullet could travel 10 units, past both colliders and still within its
    // distance of 20. An unchanged agent therefore means that the shield stopped it, not that it
    // was still on its way.
    engine::Runtime::RunFrames(60, 1.0 / 60.0);

    // The shield alone pays for the hit: 100 - 7 = 93.
    EXPECT_FLOAT_EQ(shield->currentHP, 93.0f);
    EXPECT_FLOAT_EQ(agent->CurrentHealth(), 50.0f);
    ASSERT_EQ(g_landed.size(), 1u);
    EXPECT_EQ(g_landed[0], shieldObject);
    // The bullet is used up by the shield, so it cannot go on to the ship or land a second time.
    EXPECT_EQ(gun->MyPS->particleCount(), 0);
}

TEST_F(ParticleGunTest, PlayerRadialBulletOnTheWingmanLandsWithoutDamage) {
    engine::GameObject* wingman = engine::GameObject::Create("Wingman");
    // The wingman is on the enemy's layer, so the player's bullets do collide with it. Only the
    // side of its agent keeps the damage away.
    wingman->SetLayer(9);
    wingman->transform().SetPosition({0.0f, 3.0f, 0.0f});
    wingman->AddComponent<engine::CircleCollider2D>();
    auto* agent = wingman->AddComponent<Agent>();
    agent->SetSide(ShieldOwnerType::Player);  // the wingman's agent answers the player's side
    agent->SetCurrentHealth(20.0f);

    auto* gun = MakeGun<PlayerRadialWeapon>("Radial");
    RadialWeaponStageData stage;
    stage.Damage = 5.0f;
    stage.Speed = 10.0f;
    gun->Stages = {stage};
    gun->SetToStage(gun->CurrentStage());
    gun->SubscribeOnShotLand(AgentEventListener(&RecordLand));
    gun->Fire();
    // Half a second at 10 units a second covers 5 units, enough to reach the wingman at height 3.
    engine::Runtime::RunFrames(30, 1.0 / 60.0);

    EXPECT_FLOAT_EQ(agent->CurrentHealth(), 20.0f);
    // A friendly contact still counts as a landing and is reported once, with the wingman as the
    // object hit.
    ASSERT_EQ(g_landed.size(), 1u);
    EXPECT_EQ(g_landed[0], wingman);
}

}  // namespace
