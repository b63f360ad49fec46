/*
 * Checks how a RotationManager turns an object through one editor per axis, and how the rotators
 * built on it behave. Each frame the manager hands an editor the current angle, stores the answer
 * and applies it to the transform; the tests compare both the stored angle and the resulting
 * rotation. Fixed editors isolate the manager, while BasicRotator and MoverSpinner are run through
 * whole frames with a scripted mover. The view held by the PlayerManager chooses facing angles,
 * step order and roll axis, so tests set it before they create the object.
 */
#include "corvane/rotation/BasicRotator.h"
#include "corvane/rotation/ConstantRotation.h"
#include "corvane/rotation/MoverSpinner.h"
#include "corvane/rotation/RotationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/movement/Mover.h"
// Mover.h only forward-declares the body type its handle needs when a mover is copied.
#include <engine/physics/Rigidbody2D.h>
#include "corvane/movement/PlayerMover.h"
#include "ship/PlayerManager.h"

using namespace Corvane;
using engine::GameObject;
using engine::Quaternion;
using engine::Runtime;
using engine::Vector2;
using engine::Vector3;

namespace {

// With 64 frames to the second, a speed of 64 degrees per second turns exactly one degree per
// frame.
constexpr double kFrame = 1.0 / 64.0;  // exact in binary, so angle steps add up exactly

// An editor that always answers the same angle.
class FixedAngle : public RotationEditor {
public:
    explicit FixedAngle(float a) : angle(a) {}
    // The current angle is ignored, so repeated frames give the same result and nothing
    // accumulates.
    float EditRotation(float) override { return angle; }
    float angle;
};

// An editor that is also a component may be subscribed by raw pointer, and the engine can destroy
// it while it is subscribed.
class FixedAngleComponent : public engine::Component, public RotationEditor {
public:
    float angle = 0.0f;
    float EditRotation(float) override { return angle; }
};

class ScriptedMover : public Mover {
public:
    Vector2 direction;
    Vector2 GetMoveDirection() override { return direction; }
};

void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    // Comparing the angle between two rotations avoids false failures, because different Euler
    // angles can describe the same rotation.
    EXPECT_LT(Quaternion::Angle(actual, expected), 0.05f)
        << actual.eulerAngles().ToString() << " vs " << expected.eulerAngles().ToString();
}

class RotationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The runtime is reset before and after each test so that objects and the view do not
        // carry over.
        Runtime::Reset();
        players = GameObject::Create("Players")->AddComponent<PlayerManager>();
    }
    void TearDown() override { Runtime::Reset(); }

    PlayerManager* players = nullptr;
};

TEST_F(RotationTest, ZEditorTurnsArtworkFromItsFacingAngle) {
    GameObject* go = GameObject::Create("Ship");
    go->transform().SetEulerAngles({0, 0, 10});
    auto* manager = go->AddComponent<RotationManager>();
    // The facing angle is the zero point for z. The editor's 135 minus 270 gives a turn of -135,
    // added to the artwork's own 10 degrees.
    manager->SetFacingAngle(270.0f);
    // Subscribe returns true when nothing was subscribed, so false is the success case here.
    EXPECT_FALSE(manager->Subscribe(std::make_shared<FixedAngle>(135.0f), RotationAxis::Z));
    EXPECT_EQ(manager->RotationOnZ(), 270.0f);  // a z editor starts from the facing angle
    // Several frames show that the turn is measured from the start rotation and not added again
    // each frame.
    Runtime::RunFrames(3, kFrame);
    EXPECT_EQ(manager->RotationOnZ(), 135.0f);
    ExpectSameRotation(go->transform().rotation(), Quaternion::Euler(0, 0, 10 - 135));
}

TEST_F(RotationTest, SubscribeReportsWhenNothingWasSubscribed) {
    auto* manager = GameObject::Create("Ship")->AddComponent<RotationManager>();
    // An empty shared pointer, a null raw pointer and an axis outside the enum are all refused
    // through the return value.
    EXPECT_TRUE(manager->Subscribe(std::shared_ptr<RotationEditor>{}, RotationAxis::X));
    EXPECT_TRUE(manager->Subscribe(static_cast<RotationEditor*>(nullptr), RotationAxis::Y));
    EXPECT_TRUE(manager->Subscribe(std::make_shared<FixedAngle>(1.0f), static_cast<RotationAxis>(7)));
    {
        engine::ScopedLogCapture capture(true);
        // This editor is neither shared nor a component, so the manager refuses the raw pointer
        // and logs an error.
        FixedAngle plain(5.0f);
        EXPECT_TRUE(manager->Subscribe(&plain, RotationAxis::Z));
        EXPECT_TRUE(capture.Contains(engine::LogType::Error, "shared"));
    }
    Runtime::RunFrames(2, kFrame);
    // An angle still at 0 proves that the refused editor, which would answer 5, was not kept.
    EXPECT_EQ(manager->RotationOnZ(), 0.0f);
}

TEST_F(RotationTest, NewSubscriptionReplacesTheAxisEditor) {
    auto* manager = GameObject::Create("Ship")->AddComponent<RotationManager>();
    manager->Subscribe(std::make_shared<FixedAngle>(40.0f), RotationAxis::Z);
    manager->Subscribe(std::make_shared<FixedAngle>(70.0f), RotationAxis::Z);
    Runtime::RunFrames(1, kFrame);
    // A result of 70 and not 110 shows that the second editor replaces the first instead of adding
    // to it.
    EXPECT_EQ(manager->RotationOnZ(), 70.0f);
}

TEST_F(RotationTest, DestroyedEditorComponentStopsCounting) {
    GameObject* go = GameObject::Create("Ship");
    auto* manager = go->AddComponent<RotationManager>();
    auto* editor = go->AddComponent<FixedAngleComponent>();
    editor->angle = 30.0f;
    manager->Subscribe(editor, RotationAxis::Z);
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(manager->RotationOnZ(), 30.0f);
    engine::Destroy(editor);
    // The editor is removed at the end of the first frame, so the second is the first to run
    // without it.
    Runtime::RunFrames(2, kFrame);
    // The manager still reports the last angle, although it no longer applies it.
    EXPECT_EQ(manager->RotationOnZ(), 30.0f);
    // Back at the start rotation: the z turn is no longer applied.
    ExpectSameRotation(go->transform().rotation(), Quaternion::identity);
}

TEST_F(RotationTest, RollStepsFollowTheViewOrder) {
    struct Case {
        LevelView view;
        Quaternion expected;
    };
    // Two quarter turns about different axes give different results when swapped, so a wrong order
    // cannot pass unnoticed.
    const Quaternion rx = Quaternion::AngleAxis(90, Vector3::right);
    const Quaternion ry = Quaternion::AngleAxis(90, Vector3::up);
    // Each step turns about a world axis, so the later step multiplies from the left.
    const Case cases[] = {{LevelView::Vertical, ry * rx}, {LevelView::Horizontal, rx * ry}};
    for (const Case& c : cases) {
        // The vertical view turns about x and then y; the horizontal view turns about y and then
        // x.
        players->View = c.view;
        GameObject* go = GameObject::Create("Spinner");
        auto* manager = go->AddComponent<RotationManager>();
        manager->Subscribe(std::make_shared<FixedAngle>(90.0f), RotationAxis::X);
        manager->Subscribe(std::make_shared<FixedAngle>(90.0f), RotationAxis::Y);
        Runtime::RunFrames(1, kFrame);
        ExpectSameRotation(go->transform().rotation(), c.expected);
    }
}

TEST_F(RotationTest, FacingAnglesByView) {
    struct Case {
        LevelView view;
        float enemy;
        float player;
    };
    // The two facings are half a turn apart in each view: 270 and 90, then 180 and 0.
    const Case cases[] = {{LevelView::Vertical, 270, 90}, {LevelView::Horizontal, 180, 0}};
    for (const Case& c : cases) {
        players->View = c.view;
        auto* manager = GameObject::Create("Ship")->AddComponent<RotationManager>();
        manager->SetFaceAngleToEnemy();
        EXPECT_EQ(manager->FacingAngle(), c.enemy);
        manager->SetFaceAngleToPlayer();
        EXPECT_EQ(manager->FacingAngle(), c.player);
    }
    auto* manager = GameObject::Create("Ship")->AddComponent<RotationManager>();
    // None must leave the angle as it was, so a value that no direction would give is set first.
    manager->SetFacingAngle(33);
    manager->SetFacingDirection(FourWayDirection::None);
    EXPECT_EQ(manager->FacingAngle(), 33);
    manager->SetFacingDirection(FourWayDirection::Left);
    EXPECT_EQ(manager->FacingAngle(), 180);
}

TEST_F(RotationTest, ConstantRotationAddsSpeedTimesFrameTime) {
    // A frame has to run first so that the frame time is 1/64 of a second; 32 degrees per second
    // then adds 0.5.
    Runtime::RunFrames(1, kFrame);
    ConstantRotation spin(32.0f);
    EXPECT_FLOAT_EQ(spin.EditRotation(10.0f), 10.5f);
}

TEST_F(RotationTest, BasicRotatorTurnsAQuarterPerSecondAndStopsWhenSpeedIsZero) {
    GameObject* go = GameObject::Create("Asteroid");
    auto* rotator = go->AddComponent<BasicRotator>();
    rotator->SpeedOnZ = 90.0f;
    Runtime::RunFrames(64, kFrame);
    auto* manager = go->GetComponent<RotationManager>();
    ASSERT_NE(manager, nullptr);  // added by the rotator
    // One frame turns about 1.41 degrees, so the tolerance allows the rotator to start one frame
    // late.
    EXPECT_NEAR(manager->RotationOnZ(), 90.0f, 1.5f);
    EXPECT_NEAR(go->transform().eulerAngles().z, manager->RotationOnZ(), 0.05f);
    rotator->SpeedOnZ = 0.0f;
    // The sample is taken one frame after the speed changes, so a last step in that frame does not
    // count as movement.
    Runtime::RunFrames(1, kFrame);
    const float stopped = manager->RotationOnZ();
    Runtime::RunFrames(20, kFrame);
    EXPECT_EQ(manager->RotationOnZ(), stopped);
}

TEST_F(RotationTest, RandomStartAnglesAreWholeDegreesThatTheManagerKeeps) {
    // Drawing once from the seed and then seeding again predicts the angle the rotator will draw.
    // This holds only while the z angle is the first draw after seeding.
    engine::Random::InitState(1234);
    const int expected = engine::Random::Range(0, 360);
    engine::Random::InitState(1234);
    GameObject* go = GameObject::Create("Debris");
    auto* rotator = go->AddComponent<BasicRotator>();
    rotator->HasRandomZStartRotation = true;
    // Five frames show that the manager keeps the start angle instead of returning the object to
    // zero.
    Runtime::RunFrames(5, kFrame);
    EXPECT_NEAR(go->transform().eulerAngles().z, static_cast<float>(expected), 0.05f);
}

TEST_F(RotationTest, StopRotationLevelsTheObjectWhileTheRotatorIsDisabled) {
    GameObject* go = GameObject::Create("Preview");
    go->transform().SetEulerAngles({0, 0, 45});
    auto* rotator = go->AddComponent<BasicRotator>();
    rotator->SpeedOnY = 100.0f;
    Runtime::RunFrames(4, kFrame);
    rotator->StopRotation();
    rotator->SetEnabled(false);
    auto* manager = go->GetComponent<RotationManager>();
    // The angle is read after the stop and the disabling, so the test checks that ten more frames
    // leave it there.
    const float y = manager->RotationOnY();
    Runtime::RunFrames(10, kFrame);
    EXPECT_EQ(manager->RotationOnY(), y);
}

class MoverSpinnerTest : public RotationTest {
protected:
    MoverSpinner* MakeSpinner(SpinMode mode, float speed, float limit, Vector2 direction) {
        GameObject* go = GameObject::Create("Spinner");
        // The mover is added before the spinner and is moving, so the spinner finds a direction to
        // work from. The member refers to the mover of the latest call only.
        mover = go->AddComponent<ScriptedMover>();
        mover->direction = direction;
        mover->SetSpeed(1.0f);
        auto* spinner = go->AddComponent<MoverSpinner>();
        spinner->Mode = mode;
        spinner->SpinSpeed = speed;
        spinner->LimitAngle = limit;
        return spinner;
    }
    float RollAngle(const MoverSpinner* spinner) const {
        const auto* manager = spinner->GetComponent<RotationManager>();
        // The roll axis follows the direction of flight: y in the vertical view and x in the
        // horizontal one.
        return players->View == LevelView::Vertical ? manager->RotationOnY() : manager->RotationOnX();
    }
    ScriptedMover* mover = nullptr;
};

TEST_F(MoverSpinnerTest, LoopRocksBetweenTheLimits) {
    MoverSpinner* spinner = MakeSpinner(SpinMode::Loop, 64.0f, 30.0f, {0, -1});
    float highest = 0.0f;
    float lowest = 0.0f;
    Runtime::RunFrames(1, kFrame);
    // At one degree per frame the limit of 30 is reached in about 30 frames, so 32 include the
    // peak.
    for (int frame = 0; frame < 32; ++frame) {
        Runtime::RunFrames(1, kFrame);
        highest = std::max(highest, RollAngle(spinner));
    }
    EXPECT_NEAR(highest, 30.0f, 1.01f);  // half a second to the limit
    // Reversing at the limit flips the sign of the SpinSpeed field itself, so its authored sign is
    // not kept.
    EXPECT_LT(spinner->SpinSpeed, 0.0f);
    // The swing from 30 to -30 takes about 60 frames, so 128 frames reach the lower limit and come
    // back.
    for (int frame = 0; frame < 128; ++frame) {
        Runtime::RunFrames(1, kFrame);
        lowest = std::min(lowest, RollAngle(spinner));
        highest = std::max(highest, RollAngle(spinner));
    }
    EXPECT_NEAR(lowest, -30.0f, 1.01f);
    EXPECT_LT(highest, 31.01f);
}

TEST_F(MoverSpinnerTest, NormalSpinsUpToTheLimitAndStops) {
    MoverSpinner* spinner = MakeSpinner(SpinMode::Normal, 64.0f, 10.0f, {0, -1});
    // The limit of 10 is reached after about ten frames, and the rest show that the spinner stays
    // there.
    Runtime::RunFrames(40, kFrame);
    EXPECT_NEAR(RollAngle(spinner), 10.0f, 1e-4f);
    // In this mode a limit of 0 means no limit, so one second turns the object past 60 degrees.
    MoverSpinner* endless = MakeSpinner(SpinMode::Normal, 64.0f, 0.0f, {0, -1});
    Runtime::RunFrames(64, kFrame);
    EXPECT_GT(RollAngle(endless), 60.0f);
}

TEST_F(MoverSpinnerTest, BankHoldsAtTheLimitAndLevelsOut) {
    for (LevelView view : {LevelView::Vertical, LevelView::Horizontal}) {
        players->View = view;
        // Right in the vertical view, up in the horizontal one: both bank towards the negative side.
        const Vector2 sideways = view == LevelView::Vertical ? Vector2{1, 0} : Vector2{0, 1};
        MoverSpinner* spinner = MakeSpinner(SpinMode::Bank, 64.0f, 20.0f, sideways);
        Runtime::RunFrames(40, kFrame);
        // The comparison is exact because banking stops on the limit itself and does not overshoot
        // it.
        EXPECT_EQ(RollAngle(spinner), -20.0f);
        Runtime::RunFrames(10, kFrame);
        EXPECT_EQ(RollAngle(spinner), -20.0f);
        // Without a sideways direction the bank runs back at the same speed, about 20 frames to
        // level.
        mover->direction = {0, 0};
        Runtime::RunFrames(40, kFrame);
        EXPECT_LE(std::abs(RollAngle(spinner)), 0.1f);
        // The spinner is removed before the view changes, so it does not keep running under the
        // next view.
        engine::Destroy(spinner->gameObject());
        Runtime::RunFrames(1, kFrame);
    }
}

TEST_F(MoverSpinnerTest, BankWithoutALimitStaysLevel) {
    // A limit of 0 leaves Bank no room to tilt, unlike Normal, where it removes the limit.
    MoverSpinner* spinner = MakeSpinner(SpinMode::Bank, 64.0f, 0.0f, {1, 0});
    Runtime::RunFrames(20, kFrame);
    EXPECT_EQ(RollAngle(spinner), 0.0f);
}

TEST_F(MoverSpinnerTest, PlayerMoverFacesUpOthersFaceDown) {
    GameObject* ship = GameObject::Create("Player");
    ship->AddComponent<PlayerMover>();
    ship->AddComponent<MoverSpinner>();
    MoverSpinner* enemy = MakeSpinner(SpinMode::Normal, 0.0f, 0.0f, {0, 0});
    Runtime::RunFrames(1, kFrame);
    // The mover's type decides the facing: 90 for a PlayerMover and 270 for another mover, the
    // vertical view's angles.
    EXPECT_EQ(ship->GetComponent<RotationManager>()->FacingAngle(), 90.0f);
    EXPECT_EQ(enemy->GetComponent<RotationManager>()->FacingAngle(), 270.0f);
}

}  // namespace
