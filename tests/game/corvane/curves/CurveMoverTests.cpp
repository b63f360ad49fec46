/*
 * Flies objects along sampled curves and turns turrets towards a target, stepping the runtime by a
 * fixed frame so that distances and angles can be worked out by hand. A path is sampled once,
 * wrapped in a CurveWalker and handed to a CurveMover, which advances it each frame. The rotator
 * tests run a few frames first, so that tracking reaches the state they need, and then call
 * EditRotation directly to look at a single step.
 */
#include "corvane/curves/CurveMover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>

#include "corvane/agents/Enemy.h"
// Enemy.h only forward-declares the icon type its handle needs when an enemy is added.
#include "corvane/curves/Curve2D.h"
#include "corvane/curves/Curve2DSampler.h"
#include "corvane/rotation/FocusRotator.h"
#include "corvane/rotation/RotationManager.h"
#include "corvane/tracking/Tracker.h"
#include "ship/PlayerManager.h"
#include "ship/TargetIconControl.h"

using namespace Corvane;
using engine::GameObject;
using engine::Ref;
using engine::Runtime;
using engine::Vector2;
using engine::Vector3;

namespace {

// A power of two, so it has an exact binary value and 64 frames add up to exactly one second. A
// speed of 64 times n covers n units or degrees per frame.
constexpr double kFrame = 1.0 / 64.0;

// The default 11 samples make 10 segments, numbered 0 to 9; the loop test relies on 9 being the
// last.
std::shared_ptr<const Curve2DSampler> StraightPath(Vector2 from, Vector2 to, int samples = 11) {
    const Curve2D curve(std::vector<Vector2>{from, to});
    return std::make_shared<Curve2DSampler>(curve, samples);
}

class CurveMoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        auto* players = GameObject::Create("Players")->AddComponent<PlayerManager>();
        // Enemies outside the destroy region remove themselves.
        players->DestroyRegionRect = engine::Rect(-100, -100, 200, 200);
    }
    void TearDown() override { Runtime::Reset(); }

    CurveMover* MakeMover(std::shared_ptr<const Curve2DSampler> sampler, float speed, bool loop) {
        GameObject* go = GameObject::Create("Flyer");
        // Read before the sampler is moved into the walker below, which leaves this pointer empty.
        // The path must have at least one sample.
        const Vector2 start = sampler->Samples.front().Point;
        // The z of 4 is not part of the path; tests compare it to show that flying changes x and y
        // only.
        go->transform().SetPosition({start.x, start.y, 4});
        auto* mover = go->AddComponent<CurveMover>();
        mover->SetSamplerManger(CurveWalker(std::move(sampler)));
        mover->Speed = speed;
        mover->Loop = loop;
        return mover;
    }
};

TEST_F(CurveMoverTest, FliesAlongThePathByItsSpeed) {
    CurveMover* mover = MakeMover(StraightPath({0, 0}, {10, 0}), 5.0f, false);
    Runtime::RunFrames(64, kFrame);
    const Vector3 p = mover->transform().position();
    EXPECT_NEAR(p.x, 5.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_EQ(p.z, 4.0f);
    EXPECT_NEAR(mover->SamplerManger()->distance(), 5.0f, 1e-3f);
}

TEST_F(CurveMoverTest, PastTheEndWithoutLoopTheObjectLeaves) {
    // 12 units in one frame on a 10-unit path.
    CurveMover* mover = MakeMover(StraightPath({0, 0}, {10, 0}), 12.0f * 64.0f, false);
    // The mover goes away together with its object, so the handle is taken before the frame runs.
    Ref<GameObject> flyer = &mover->gameObject();
    Runtime::RunFrames(1, kFrame);
    EXPECT_FALSE(flyer);
}

TEST_F(CurveMoverTest, WithLoopItFliesBackAndForth) {
    CurveMover* mover = MakeMover(StraightPath({0, 0}, {10, 0}), 12.0f * 64.0f, true);
    Runtime::RunFrames(1, kFrame);
    EXPECT_FALSE(mover->Forward());
    EXPECT_EQ(mover->SamplerManger()->index(), 9);
    // A fraction above 1 on the last segment shows that the overshoot is kept, not clamped to the
    // path's end, even though the direction has already turned round.
    EXPECT_GT(mover->SamplerManger()->fraction(), 1.0f);
    Runtime::RunFrames(1, kFrame);  // back by 12: before the start
    EXPECT_TRUE(mover->Forward());
    EXPECT_LE(mover->SamplerManger()->distance(), 0.0f);
}

TEST_F(CurveMoverTest, ACoincidentPathNeverMovesTheObjectToNaN) {
    // Both ends coincide, so the path has length zero, and dividing by that length to get a
    // fraction or direction would give NaN. The exact comparison below also rules out drift.
    CurveMover* mover = MakeMover(StraightPath({3, 3}, {3, 3}), 5.0f, true);
    Runtime::RunFrames(10, kFrame);
    const Vector3 p = mover->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_EQ(p, (Vector3{3, 3, 4}));
}

TEST_F(CurveMoverTest, FollowPathTurnsTheArtworkAndTheEnemysAim) {
    CurveMover* mover = MakeMover(StraightPath({0, 0}, {0, 10}), 2.0f, false);
    mover->FollowPath = true;
    auto* enemy = mover->gameObject().AddComponent<Enemy>();
    Runtime::RunFrames(3, kFrame);
    // Flying up: 90 degrees, aim 180.
    EXPECT_NEAR(enemy->aimDirectionAngle, 180.0f, 1e-3f);
    // The test adds no RotationManager itself; it has to arrive with the components that were
    // added.
    auto* manager = mover->GetComponent<RotationManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->FacingAngle(), 270.0f);
    EXPECT_NEAR(manager->RotationOnZ(), 90.0f, 1e-3f);
    mover->FollowPath = false;
    // With FollowPath off the mover hands the incoming angle back unchanged.
    EXPECT_EQ(mover->EditRotation(42.0f), 42.0f);
}

TEST_F(CurveMoverTest, WithoutAWalkerItStands) {
    GameObject* go = GameObject::Create("Flyer");
    go->transform().SetPosition({1, 2, 0});
    go->AddComponent<CurveMover>()->Speed = 5.0f;
    Runtime::RunFrames(10, kFrame);
    EXPECT_EQ(go->transform().position(), (Vector3{1, 2, 0}));
}

// Derives from the mover fixture for its reset and PlayerManager; GoogleTest does not run the base
// fixture's tests again for it.
class FocusRotatorTest : public CurveMoverTest {
protected:
    FocusRotator* MakeRotator(Vector3 targetPosition) {
        GameObject* target = GameObject::Create("Target");
        target->transform().SetPosition(targetPosition);
        GameObject* turret = GameObject::Create("Turret");
        auto* rotator = turret->AddComponent<FocusRotator>();
        rotator->targetOption = TargetOption::InputTarget;
        rotator->Target = target->AddComponent<Agent>();
        rotator->RotationSpeed = 64.0f;  // one degree a frame
        return rotator;
    }
};

TEST_F(FocusRotatorTest, TurnsTheShortWayRoundThroughZero) {
    const float a = 10.0f * 0.017453292f;
    // Five units away at 10 degrees, converted to radians above, as seen from the turret at the
    // origin.
    FocusRotator* rotator = MakeRotator({5 * std::cos(a), 5 * std::sin(a), 0});
    Runtime::RunFrames(2, kFrame);
    ASSERT_EQ(rotator->tracker()->GetTrackingState(), TrackingState::Tracking);
    // From 350 the goal at 10 is 20 degrees ahead, not 340 behind.
    EXPECT_NEAR(rotator->EditRotation(350.0f), 351.0f, 1e-3f);
    EXPECT_NEAR(rotator->EditRotation(30.0f), 29.0f, 1e-3f);
    // Within a degree it holds.
    EXPECT_EQ(rotator->EditRotation(10.5f), 10.5f);
}

TEST_F(FocusRotatorTest, WaitsForItsActivationDelayAndWritesTheEnemysAim) {
    FocusRotator* rotator = MakeRotator({5, 0, 0});
    auto* enemy = rotator->gameObject().AddComponent<Enemy>();
    // Half a second is 32 frames: the first 2 fall inside the delay, and the 40 after them take
    // the total to 42, past it.
    rotator->activiationDelay = 0.5f;
    Runtime::RunFrames(2, kFrame);
    EXPECT_EQ(rotator->EditRotation(90.0f), 90.0f);
    // The aim is written even while the rotation waits. It equals the returned 90 plus 90, the
    // same relation as in the FollowPath test.
    EXPECT_EQ(enemy->aimDirectionAngle, 180.0f);
    Runtime::RunFrames(40, kFrame);  // the delay has run out
    EXPECT_NEAR(rotator->EditRotation(90.0f), 89.0f, 1e-3f);
}

TEST_F(FocusRotatorTest, SearchingReturnsToTheRestAngle) {
    GameObject* turret = GameObject::Create("Turret");
    // Set before the rotator is added and its first frame runs, so that it counts as the authored
    // rotation.
    turret->transform().SetEulerAngles({0, 0, 20});
    auto* rotator = turret->AddComponent<FocusRotator>();
    rotator->RotationSpeed = 64.0f;
    Runtime::RunFrames(2, kFrame);
    ASSERT_EQ(rotator->tracker()->GetTrackingState(), TrackingState::Searching);
    // Enemy-side artwork faces 270; with the authored 20 degrees it rests at 290.
    EXPECT_NEAR(rotator->RestAngle(), 290.0f, 1e-3f);
    // With no target to turn to, the goal is the rest angle of 270 + 20 = 290, and the turret
    // takes one degree towards it.
    EXPECT_NEAR(rotator->EditRotation(280.0f), 281.0f, 1e-3f);
}

}  // namespace
