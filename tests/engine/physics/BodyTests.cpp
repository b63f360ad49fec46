/*
 * Steps 2D rigid bodies through runtime frames and checks how forces, velocity, spin and
 * transforms affect each other. The link runs both ways: a step writes the body's motion to the
 * transform, and a transform moved by the game moves the body. Step advances exactly one fixed
 * step, so tests can predict results to a single step; longer runs use RunFrames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <engine/core/Log.h>

#include "engine/physics/PhysicsTestSupport.h"

using namespace engine;

namespace {

class BodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // Without gravity a body moves only by what the test gives it. Tests that need a pull set
        // their own.
        Physics2D::SetGravity({0, 0});
    }
    // One frame of exactly one fixed step.
    static void Step() { Runtime::Frame(Time::fixedDeltaTime()); }
};

TEST_F(BodyTest, ImpulsesChangeVelocityByImpulseOverMass) {
    auto* go = GameObject::Create("mine");
    go->AddComponent<CircleCollider2D>();
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetMass(2);
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    // An impulse acts at once, before any step: 4 / 2 = 2.
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
    rb->AddTorque(0, ForceMode2D::Impulse);
    Step();
    EXPECT_NEAR(go->transform().position().x, 2.0f * Time::fixedDeltaTime(), 1e-4f);
}

TEST_F(BodyTest, ContinuousForceActsOverTheStep) {
    auto* go = GameObject::Create("mine");
    go->AddComponent<CircleCollider2D>();
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetMass(1);
    // Without a mode the force is continuous, so the velocity changes only when the step runs, by
    // force / mass * step time.
    rb->AddForce({10, 0});
    Step();
    EXPECT_NEAR(rb->velocity().x, 10.0f * Time::fixedDeltaTime(), 1e-4f);
    Step();  // forces do not carry over to the next step
    EXPECT_NEAR(rb->velocity().x, 10.0f * Time::fixedDeltaTime(), 1e-4f);
}

TEST_F(BodyTest, GravityScaleZeroFloatsAndSpinWritesTheRotationBack) {
    // Gravity is switched on so that a scale of zero has something to cancel. Angular drag is
    // cleared as well, since it would slow the spin and leave the turn short of 90 degrees.
    Physics2D::SetGravity({0, -10});
    auto* go = GameObject::Create("chain mine");
    go->AddComponent<CircleCollider2D>();
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity(90);
    EXPECT_NEAR(rb->angularVelocity(), 90.0f, 1e-3f);
    for (int i = 0; i < 50; ++i) Step();  // one second
    EXPECT_NEAR(go->transform().position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(go->transform().eulerAngles().z, 90.0f, 0.5f);
}

TEST_F(BodyTest, MovingTheTransformTeleportsTheBody) {
    auto* go = GameObject::Create("ship");
    go->AddComponent<CircleCollider2D>();
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetVelocity({1, 0});
    go->transform().SetPosition({10, 5, 3});
    Step();
    // The step first takes over the new place and then moves on from it, so the velocity survives
    // the teleport and adds one step of travel.
    EXPECT_NEAR(rb->position().x, 10.0f + Time::fixedDeltaTime(), 1e-4f);
    EXPECT_NEAR(go->transform().position().y, 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(go->transform().position().z, 3.0f);  // depth is the game's, not the physics'
}

TEST_F(BodyTest, SettingsMadeBeforeTheBodyExistsAreKept) {
    auto* go = GameObject::Create("ship");
    // While the object is inactive the component has to hold the type and velocity itself, and
    // hand them over on activation. The velocity is read back before any step.
    go->SetActive(false);
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetVelocity({3, 0});
    go->SetActive(true);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-5f);
    Step();
    EXPECT_NEAR(go->transform().position().x, 3.0f * Time::fixedDeltaTime(), 1e-4f);
    // A static body cannot move, so the switch must also clear the velocity.
    rb->SetBodyType(RigidbodyType2D::Static);
    EXPECT_FLOAT_EQ(rb->velocity().x, 0);
}

TEST_F(BodyTest, FiveHundredBodiesReplayExactly) {
    // A seeded pile stepped twice must end bit for bit the same: any change in step order shows.
    auto run = [] {
        Runtime::Reset();
        Physics2D::SetGravity({0, -10});
        physics_test::MakeBox("floor", {0, -1}, {60, 1});
        std::vector<GameObject*> bodies;
        for (int i = 0; i < 500; ++i) {
            auto* go = GameObject::Create("b");
            go->transform().SetPosition(
                {static_cast<float>(i % 25) * 1.1f - 13, static_cast<float>(i / 25) * 1.1f, 0});
            // Circles 0.9 across on a 1.1 grid start apart, so every contact in the pile comes
            // from the simulation.
            go->AddComponent<CircleCollider2D>()->SetRadius(0.45f);
            go->AddComponent<Rigidbody2D>();
            bodies.push_back(go);
        }
        Runtime::RunFrames(60);
        double sum = 0;
        // The weight on x keeps equal and opposite shifts in x and y from cancelling out in the
        // sum.
        for (auto* go : bodies) sum += go->transform().position().x * 3.0 + go->transform().position().y;
        return sum;
    };
    const double first = run();
    EXPECT_EQ(first, run());
}

}  // namespace

namespace {

TEST_F(BodyTest, NonFiniteInputIsRefusedWithOneMessageAndTheWorldGoesOn) {
    // The capture has to exist before the bad values are set, or their messages would be missed.
    engine::ScopedLogCapture log(true);
    auto* bad = GameObject::Create("lost ship");
    bad->AddComponent<CircleCollider2D>();
    auto* rb = bad->AddComponent<Rigidbody2D>();
    rb->SetVelocity({std::nanf(""), 0});
    rb->AddForce({std::numeric_limits<float>::infinity(), 0});
    bad->transform().SetPosition({std::nanf(""), 0, 0});
    auto* ball = GameObject::Create("ball");
    ball->transform().SetPosition({-3, 0, 0});
    ball->AddComponent<CircleCollider2D>();
    auto* ballBody = ball->AddComponent<Rigidbody2D>();
    // From -3 at speed 5 the ball reaches the wall within 0.6 s of the one-second run. Its contact
    // shows that the bad body did not stall the others.
    ballBody->SetVelocity({5, 0});
    physics_test::MakeBox("wall", {0, 0});
    auto* rec = ball->AddComponent<physics_test::ContactRecorder>();
    Runtime::RunFrames(60);
    EXPECT_EQ(rec->collisionEnter, 1);
    EXPECT_TRUE(std::isfinite(rb->position().x));
    EXPECT_TRUE(log.Contains(LogType::Error, "velocity is not finite"));
    EXPECT_TRUE(log.Contains(LogType::Error, "force is not finite"));
    EXPECT_TRUE(log.Contains(LogType::Error, "'lost ship' is at a non-finite position"));
    // The position stays NaN in the transform for all 60 frames, so a report made at each step
    // would be counted many times here.
    int placeErrors = 0;
    for (const auto& e : log.Entries())
        placeErrors += e.message.find("non-finite position") != std::string::npos;
    EXPECT_EQ(placeErrors, 1) << "one message, not one a step";
}

}  // namespace
