/*
 * Checks the direction WingmanMover chooses for a given state and position, and where it puts the
 * ship at the start. The state lives in the WingmanAgent and the mover reads it from there, so
 * DirectionAt sets the agent, places the ship and then asks for the direction. No frames are run;
 * a patrol moves on from one GetMoveDirection call to the next, which makes the order of the calls
 * matter in its test.
 */
#include "ship/WingmanMover.h"

#include <gtest/gtest.h>

#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>

#include "ship/WingmanAgent.h"

namespace {

// A wingman without managers: the agent only tells the mover its state.
class WingmanMoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::GameObject* ship = engine::GameObject::Create("Wingman");
        agent = ship->AddComponent<WingmanAgent>();
        mover = ship->AddComponent<WingmanMover>();
        mover->WingmanAgent = agent;
        mover->SpawnPosition = {0.0f, -2.0f};
        mover->FlyInSpot = {0.0f, 2.0f};
        mover->PatrolSpotLeft = {-2.0f, 2.0f};
        mover->PatrolSpotRight = {2.0f, 2.0f};
        mover->FlyAwaySpot = {0.0f, 8.0f};
        mover->DespawnPosition = {0.0f, 20.0f};
    }
    void TearDown() override { engine::Runtime::Reset(); }

    engine::Vector2 DirectionAt(WingmanState state, engine::Vector2 at) {
        agent->SetWingmanState(state);
        mover->transform().SetPosition({at.x, at.y, 0.0f});
        return mover->GetMoveDirection();
    }

    WingmanAgent* agent = nullptr;
    WingmanMover* mover = nullptr;
};

TEST_F(WingmanMoverTest, EachStateFliesStraightToItsSpotAndHoldsWithinItsReach) {
    struct Case {
        WingmanState state;
        engine::Vector2 at;
        engine::Vector2 direction;
    };
    // The expected directions are unit vectors. From (3, 6) to the spot at (0, 2) the offset is
    // (-3, -4) with length 5, which gives (-0.6, -0.8).
    const Case cases[] = {
        {WingmanState::FlyIn, {0.0f, -2.0f}, {0.0f, 1.0f}},
        {WingmanState::FlyIn, {3.0f, 6.0f}, {-0.6f, -0.8f}},
        {WingmanState::FlyIn, {0.0f, 2.49f}, {0.0f, 0.0f}},  // within 0.5 of the spot
        {WingmanState::FlyIn, {0.0f, 2.6f}, {0.0f, -1.0f}},
        {WingmanState::FlyAway, {0.0f, 7.8f}, {0.0f, 1.0f}},  // the exits are tight: 0.1
        {WingmanState::FlyAway, {0.0f, 7.95f}, {0.0f, 0.0f}},
        {WingmanState::Despawn, {0.0f, 8.0f}, {0.0f, 1.0f}},
        {WingmanState::Despawn, {0.05f, 20.0f}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(static_cast<int>(c.state)) + " at " + std::to_string(c.at.x) +
                     ", " + std::to_string(c.at.y));
        const engine::Vector2 d = DirectionAt(c.state, c.at);
        EXPECT_NEAR(d.x, c.direction.x, 1e-5f);
        EXPECT_NEAR(d.y, c.direction.y, 1e-5f);
    }
}

TEST_F(WingmanMoverTest, APatrolHoldsOneFrameThenGoesRightFirstAndTurnsAtEachSpot) {
    // The first call in a patrol returns zero; the same position gives a direction on the second
    // call.
    EXPECT_EQ(DirectionAt(WingmanState::Patrol, {0.0f, 2.0f}), engine::Vector2::zero);
    EXPECT_EQ(DirectionAt(WingmanState::Patrol, {0.0f, 2.0f}), engine::Vector2(1.0f, 0.0f));
    // The right spot at x 2 is 0.4 away, within the reach of 0.5, so the patrol turns round in
    // this same call.
    EXPECT_EQ(DirectionAt(WingmanState::Patrol, {1.6f, 2.0f}), engine::Vector2(-1.0f, 0.0f));
    // The position is the one that led right before, so the answer comes from the remembered
    // target.
    EXPECT_EQ(DirectionAt(WingmanState::Patrol, {0.0f, 2.0f}), engine::Vector2(-1.0f, 0.0f)) << "keeps going";
    EXPECT_EQ(DirectionAt(WingmanState::Patrol, {-1.6f, 2.0f}), engine::Vector2(1.0f, 0.0f));
}

TEST_F(WingmanMoverTest, AStateItDoesNotFlyKeepsItStillAndIsLogged) {
    engine::ScopedLogCapture log(true);
    EXPECT_EQ(DirectionAt(WingmanState::None, {5.0f, 5.0f}), engine::Vector2::zero);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Wingman state not handled");
}

TEST_F(WingmanMoverTest, TheStartPositionIsTheSpawnPositionOnTheShipsPlane) {
    // Starts off the plane at z 3, because SpawnPosition holds just x and y and the reset has to
    // bring z to 0 itself.
    mover->transform().SetPosition({4.0f, 4.0f, 3.0f});
    mover->SetToStartPosition();
    const engine::Vector3 p = mover->transform().position();
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, -2.0f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
}

}  // namespace
