/*
 * Runs particle systems through runtime frames of 1/60 s and compares the particles with values
 * worked out by hand. A test sets up an emitter, emits from script or lets the system emit by
 * itself, runs some frames, then copies the particles out with GetParticles and checks the copies.
 * Emitters from MakeGun simulate in world space with emission and shape off, so they hold only
 * what the test puts in. The runtime is reset before each test, so no emitter carries over.
 */
#include <gtest/gtest.h>

#include <engine/core/Random.h>

#include "engine/particles/ParticleTestSupport.h"

using namespace engine;
using namespace particle_test;

namespace {

class ParticleMotionTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }

    // The size check is an EXPECT, which records a failure but does not return, so an empty system
    // must still yield something: a default Particle instead of a read past the end.
    static Particle Only(const ParticleSystem& ps) {
        std::vector<Particle> all;
        ps.GetParticles(all);
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? Particle{} : all[0];
    }
};

TEST_F(ParticleMotionTest, AParticleFliesInAStraightLineAndAgesWithTheFrames) {
    ParticleSystem* ps = MakeGun("gun");
    ps->Emit(Shot({1, 2, 0}, {3, -4, 0}), 1);
    // 30 frames make 0.5 s, so the particle ends at (2.5, 0) with 9.5 s of its 10 s left.
    Runtime::RunFrames(30, kFrame);
    const Particle p = Only(*ps);
    const float t = static_cast<float>(30 * kFrame);
    EXPECT_NEAR(p.position.x, 1 + 3 * t, 1e-4f);
    EXPECT_NEAR(p.position.y, 2 - 4 * t, 1e-4f);
    EXPECT_NEAR(p.remainingLifetime, 10 - t, 1e-4f);
}

TEST_F(ParticleMotionTest, AParticleDiesWhenItsLifetimeRunsOut) {
    ParticleSystem* ps = MakeGun("gun");
    EmitParams shot = Shot({}, {1, 0, 0});
    shot.startLifetime = 0.5f;
    ps->Emit(shot, 1);
    // The 0.5 s life equals 30 frames. Rounding in the summed frame times could move the death by
    // a frame, so the checks sit on either side, at frames 29 and 31.
    Runtime::RunFrames(29, kFrame);
    EXPECT_EQ(ps->particleCount(), 1);
    Runtime::RunFrames(2, kFrame);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleMotionTest, LocalVelocityOverLifetimeTurnsWithTheEmitter) {
    // A constant sideways push of 2 along the gun's local x; the gun is turned 90 degrees, so the
    // push points along world y.
    ParticleSystem* ps = MakeGun("gun");
    // Only the module's push turns with the gun. The shot's own velocity is given in world space
    // and still points along x, so one second gives 1 on x and 2 on y. The module's space is left
    // at its default, which has to be local here.
    ps->transform().SetEulerAngles({0, 0, 90});
    ps->velocityOverLifetime.enabled = true;
    ps->velocityOverLifetime.x = 2;
    ps->Emit(Shot({0, 0, 0}, {1, 0, 0}), 1);
    Runtime::RunFrames(60, kFrame);
    const Particle p = Only(*ps);
    EXPECT_NEAR(p.position.x, 1.0f, 1e-3f);
    EXPECT_NEAR(p.position.y, 2.0f, 1e-3f);
    EXPECT_NEAR(p.velocity.y, 0.0f, 1e-6f) << "the module adds to the motion, not to the stored velocity";
}

TEST_F(ParticleMotionTest, VelocityCurveOverLifetimeIntegratesToItsArea) {
    // x(life) = k * life over a 2 s life: after 1 s the sideways offset is k * t^2 / (2 L).
    ParticleSystem* ps = MakeGun("gun");
    ps->velocityOverLifetime.enabled = true;
    ps->velocityOverLifetime.space = ParticleSystemSimulationSpace::World;
    const float k = 3;
    // The first argument scales the curve, whose time runs from 0 to 1 over the particle's life.
    // After 1 s of 2 s the push is 3 * 0.5 = 1.5, and the area under the ramp so far is 0.75.
    ps->velocityOverLifetime.x = MinMaxCurve(k, AnimationCurve::Linear(0, 0, 1, 1));
    EmitParams shot = Shot({}, {0, 0, 0});
    shot.startLifetime = 2;
    ps->Emit(shot, 1);
    Runtime::RunFrames(60, kFrame);
    const float t = 1;
    // Summing 60 steps instead of integrating is off by about 0.0125, so the tolerance of 0.05
    // accepts sampling at either the start or the end of a step.
    EXPECT_NEAR(Only(*ps).position.x, k * t * t / (2 * 2), k * t * static_cast<float>(kFrame));
}

TEST_F(ParticleMotionTest, GravityModifierPullsDown) {
    ParticleSystem* ps = MakeGun("gun");
    ps->main.gravityModifier = 1;
    ps->Emit(Shot({}, {0, 0, 0}), 1);
    Runtime::RunFrames(60, kFrame);
    // Semi-implicit steps: v grows first, so y = -g dt^2 n (n + 1) / 2.
    const double dt = kFrame;
    // This gives about -4.987, while the continuous formula gives -4.905. The tolerance is far
    // smaller than that gap, so changing the order of the velocity and position updates fails
    // here.
    EXPECT_NEAR(Only(*ps).position.y, -9.81 * dt * dt * 60 * 61 / 2, 1e-3);
}

TEST_F(ParticleMotionTest, LifetimeCurvesScaleSizeColourAndSpin) {
    ParticleSystem* ps = MakeGun("gun");
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = MinMaxCurve(1, AnimationCurve::Linear(0, 1, 1, 0));
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color =
        MinMaxGradient(Gradient({{Color::white, 0}, {Color::white, 1}}, {{1, 0}, {0, 1}}));
    // The module's rate is in radians a second but a particle's rotation is in degrees: pi for one
    // second adds 180 to the starting 10.
    ps->rotationBySpeed.enabled = true;
    ps->rotationBySpeed.z = Mathf::PI;  // radians a second
    EmitParams shot = Shot({}, {1, 0, 0});
    shot.startLifetime = 2;
    shot.startSize = 0.8f;
    shot.rotation = 10;
    ps->Emit(shot, 1);
    Runtime::RunFrames(60, kFrame);
    const Particle p = Only(*ps);
    // Half the life is over, so the size is 0.8 * 0.5 = 0.4 and the alpha is 127.5, which may
    // round either way. Both getters need the system because the curves belong to it, not to the
    // particle.
    EXPECT_NEAR(p.GetCurrentSize(*ps), 0.4f, 1e-3f);
    EXPECT_NEAR(p.GetCurrentColor(*ps).a, 128, 1);
    EXPECT_NEAR(p.rotation, 190.0f, 0.01f);
}

TEST_F(ParticleMotionTest, ACircleArcEmitsWithinTheArcAroundTheShapesRotation) {
    ParticleSystem* ps = MakeGun("gun");
    ps->shape.enabled = true;
    // With no radius the particles share one starting point, and only their directions vary.
    ps->shape.radius = 0;
    ps->shape.arc = 20;
    ps->shape.rotation = {0, 0, 80};  // centred on up
    ps->main.startSpeed = 10;
    // No frame runs before the particles are read, so these are the velocities as emitted.
    ps->Emit(200);
    std::vector<Particle> all;
    ps->GetParticles(all);
    ASSERT_EQ(all.size(), 200u);
    float lo = 360, hi = 0;
    for (const Particle& p : all) {
        const float angle = std::atan2(p.velocity.y, p.velocity.x) * Mathf::Rad2Deg;
        lo = std::min(lo, angle);
        hi = std::max(hi, angle);
        EXPECT_NEAR(p.velocity.magnitude(), 10.0f, 1e-4f);
    }
    EXPECT_GE(lo, 80.0f - 1e-3f);
    EXPECT_LE(hi, 100.0f + 1e-3f);
    // The arc must be filled, not just respected. With 200 even draws over 20 degrees, the chance
    // that none lands in the first 2 degrees is 0.9^200, below one in a billion.
    EXPECT_LT(lo, 82.0f);
    EXPECT_GT(hi, 98.0f);
}

TEST_F(ParticleMotionTest, AFixedSeedGivesTheSameParticleEveryShot) {
    ParticleSystem* ps = MakeGun("gun");
    ps->shape.enabled = true;
    ps->shape.arc = 90;
    ps->main.startSpeed = MinMaxCurve(5, 15);
    ps->main.startSize = MinMaxCurve(0.1f, 0.5f);
    // Only the seed is set, which leaves position, velocity and size to the shape and the start
    // curves. Equal seeds must then give bit-equal results, hence the exact comparisons.
    EmitParams seeded;
    seeded.randomSeed = 9999;
    ps->Emit(seeded, 1);
    ps->Emit(seeded, 1);
    ps->Emit(1);  // an unseeded shot differs
    std::vector<Particle> all;
    ps->GetParticles(all);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].velocity.x, all[1].velocity.x);
    EXPECT_EQ(all[0].velocity.y, all[1].velocity.y);
    EXPECT_EQ(all[0].position.x, all[1].position.x);
    EXPECT_EQ(all[0].startSize, all[1].startSize);
    EXPECT_NE(all[0].velocity.x, all[2].velocity.x);
}

TEST_F(ParticleMotionTest, ASeededSystemReplaysItsEmissionExactly) {
    auto run = [](uint32_t seed) {
        Runtime::Reset();
        // Every run starts the global generator from the same state, so seeds 42 and 43 can differ
        // only through the system's own seed.
        Random::InitState(1);
        auto* go = GameObject::Create("stars");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->useAutoRandomSeed = false;
        ps->randomSeed = seed;
        ps->emission.rateOverTime = 50;
        ps->main.startSpeed = MinMaxCurve(1, 4);
        Runtime::RunFrames(30, kFrame);
        std::vector<Particle> all;
        ps->GetParticles(all);
        // Restarting from the beginning replays the same particles too.
        ps->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->Play();
        Runtime::RunFrames(30, kFrame);
        std::vector<Particle> again;
        ps->GetParticles(again);
        // An ASSERT cannot be used in a lambda that returns a value, so the loop below limits
        // itself to the shorter list.
        EXPECT_EQ(all.size(), again.size());
        for (size_t i = 0; i < std::min(all.size(), again.size()); ++i) {
            EXPECT_EQ(all[i].position.x, again[i].position.x);
            EXPECT_EQ(all[i].velocity.y, again[i].velocity.y);
        }
        return all;
    };
    const auto a = run(42);
    const auto b = run(42);
    const auto c = run(43);
    // At 50 a second, half a second emits about 25 particles. The check keeps the comparisons
    // below from passing on empty lists.
    ASSERT_GT(a.size(), 10u);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position.x, b[i].position.x);
        EXPECT_EQ(a[i].position.y, b[i].position.y);
    }
    EXPECT_NE(a[0].velocity.x, c[0].velocity.x);
}

TEST_F(ParticleMotionTest, BurstsAndANonLoopingDurationEndThePlay) {
    auto* go = GameObject::Create("explosion");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 1;
    ps->main.startLifetime = 0.5f;
    ps->emission.rateOverTime = 0;
    // Five particles come at 0.5 s and five more 0.25 s later. Each lives 0.5 s, so both groups
    // are alive at frame 47 (0.78 s) and the last one dies at about 1.25 s.
    ps->emission.bursts = {{0.5f, 5, 2, 0.25f, 1}};
    Runtime::RunFrames(1, kFrame);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    Runtime::RunFrames(31, kFrame);  // past 0.5 s
    EXPECT_EQ(ps->particleCount(), 5);
    Runtime::RunFrames(15, kFrame);  // past 0.75 s
    EXPECT_EQ(ps->particleCount(), 10);
    Runtime::RunFrames(30, kFrame);  // past the duration: no more emission
    EXPECT_FALSE(ps->isEmitting());
    Runtime::RunFrames(40, kFrame);  // and the last particles are gone
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleMotionTest, PlayOnAwakeHonoursSettingsMadeAfterAddComponent) {
    auto* go = GameObject::Create("gun");
    auto* quiet = go->AddComponent<ParticleSystem>();
    // This comes after AddComponent, so playing must not begin inside that call. The second system
    // keeps the default and shows that playing does start by itself.
    quiet->main.playOnAwake = false;
    auto* other = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    Runtime::RunFrames(10, kFrame);
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_EQ(quiet->particleCount(), 0);
    EXPECT_TRUE(other->isPlaying());
    EXPECT_GT(other->particleCount(), 0);
}

TEST_F(ParticleMotionTest, SetParticlesReplacesTheLiveOnesWithinTheLimit) {
    ParticleSystem* ps = MakeGun("stars");
    ps->main.maxParticles = 3;
    std::vector<Particle> stars(5);
    for (size_t i = 0; i < stars.size(); ++i) {
        stars[i].position = {static_cast<float>(i), 0, 0};
        stars[i].remainingLifetime = 5;
    }
    stars[1].remainingLifetime = 0;  // dead: dropped
    // The dead star is dropped before the limit counts: 0, 2, 3 and 4 are alive, the first three
    // are kept in order, and star 4 is cut.
    ps->SetParticles(stars);
    std::vector<Particle> out;
    ASSERT_EQ(ps->GetParticles(out), 3);
    EXPECT_EQ(out[0].position.x, 0);
    EXPECT_EQ(out[1].position.x, 2);
    EXPECT_EQ(out[2].position.x, 3);
    // A vector that already has elements caps the copy at its size, whereas the empty one above
    // was grown to fit.
    std::vector<Particle> two(2);
    EXPECT_EQ(ps->GetParticles(two), 2);  // never more than the buffer holds
}

TEST_F(ParticleMotionTest, LocalSimulationMovesWithTheEmitter) {
    auto* go = GameObject::Create("stars");
    // Built without MakeGun, which would switch the system to world space; this test needs the
    // default local space.
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->emission.enabled = false;
    ps->Emit(Shot({1, 0, 0}, {0, 0, 0}), 1);
    go->transform().SetPosition({10, 0, 0});
    Runtime::RunFrames(2, kFrame);
    EXPECT_EQ(Only(*ps).position.x, 1) << "local positions do not change when the emitter moves";
}

TEST_F(ParticleMotionTest, TrailsKeepSpacedPointsForAFractionOfTheLife) {
    ParticleSystem* ps = MakeGun("gun");
    ps->trails.enabled = true;
    ps->trails.lifetime = 0.1f;  // of a 10 s life: 1 s
    ps->trails.minVertexDistance = 0.5f;
    ps->Emit(Shot({}, {6, 0, 0}), 1);  // 0.1 a frame
    Runtime::RunFrames(60, kFrame);
    Vector3 points[ParticleTrailModule::kMaxPoints];
    const int n = ps->GetTrail(0, points, ParticleTrailModule::kMaxPoints);
    // In 60 frames the bullet covers 6 units, room for about 12 points spaced 0.5 apart; 9 leaves
    // some slack.
    ASSERT_GE(n, 9);
    for (int i = 1; i < n; ++i) {
        EXPECT_LT(points[i].x, points[i - 1].x) << "newest first";
        EXPECT_GE(points[i - 1].x - points[i].x, 0.5f - 1e-4f);
    }
    Runtime::RunFrames(60, kFrame);
    const int later = ps->GetTrail(0, points, ParticleTrailModule::kMaxPoints);
    // The bullet is now at 12 and covers 6 units in the trail's 1 s, so the oldest point lies near
    // 6. The extra 0.6 allows for one point spacing plus one frame of travel.
    EXPECT_GE(points[later - 1].x, 12.0f - 6.0f - 0.6f) << "points older than 1 s are gone";
}

}  // namespace
