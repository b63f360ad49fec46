/*
 * Flies the scripted movers frame by frame and checks where they end up, which way they head and
 * which state they report. Tests create a mover, set its public fields and then run frames of 1/64
 * s, so the settings are in place before the first frame. Tests that depend on a random choice
 * seed the generator first. The dodging AI tests also need a player registered with the
 * PlayerManager from SetUp, whose field and view shape several results, while the tracking tests
 * supply their own target.
 */
#include "corvane/movement/AIMover.h"
#include "corvane/movement/DirectionalMover.h"
#include "corvane/movement/PatrolMover.h"
#include "corvane/movement/RepeaterMover.h"
#include "corvane/movement/TiltMover.h"
#include "corvane/movement/TrackMover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>

#include "corvane/agents/Agent.h"
#include "corvane/agents/Player.h"
#include "corvane/helpers/Math2D.h"
#include "corvane/movement/PlayerMover.h"
#include "corvane/rotation/RotationManager.h"
#include "corvane/tracking/TrackerDetector.h"
#include "ship/PlayerManager.h"

using namespace Corvane;
using engine::GameObject;
using engine::Runtime;
using engine::Vector2;
using engine::Vector3;

namespace {

// 64 of these frames make 1 s, so a run of 64 with a unit direction covers a distance equal to the
// speed.
constexpr double kFrame = 1.0 / 64.0;  // exact in binary: positions add up without drift

Vector2 XY(const GameObject& go) {
    const Vector3 p = go.transform().position();
    return {p.x, p.y};
}

void ExpectNear(Vector2 actual, Vector2 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << actual.ToString();
    EXPECT_NEAR(actual.y, expected.y, tol) << actual.ToString();
}

// A player's mover that flies a fixed direction instead of following input.
class ScriptedPlayerMover : public PlayerMover {
public:
    Vector2 direction;
    Vector2 GetMoveDirection() override { return direction; }
};

class ScriptedMoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        players = GameObject::Create("Players")->AddComponent<PlayerManager>();
        // The field spans x 0 to 10 and y 0 to 20; the snap and dodge tests work out their numbers
        // from these edges.
        players->GameField = engine::Rect(0, 0, 10, 20);
    }
    void TearDown() override { Runtime::Reset(); }

    template <class M>
    M* Make(Vector3 position = {0, 0, 0}) {
        GameObject* go = GameObject::Create("Mover");
        go->transform().SetPosition(position);
        return go->AddComponent<M>();
    }

    ScriptedPlayerMover* MakePlayer(Vector3 position, Vector2 direction) {
        GameObject* ship = GameObject::Create("Player");
        ship->transform().SetPosition(position);
        auto* mover = ship->AddComponent<ScriptedPlayerMover>();
        mover->direction = direction;
        // Slow enough to stay lined up while the enemy gets ready.
        mover->Speed = 0.001f;
        mover->DisableBoundry = true;
        auto* player = ship->AddComponent<Player>();
        player->SetMover(mover);
        players->PlayerComponent = player;
        players->PlayerObject = ship;
        return mover;
    }

    PlayerManager* players = nullptr;
};

TEST_F(ScriptedMoverTest, DiagonalPresetIsSlowerThanItsSpeed) {
    auto* mover = Make<DirectionalMover>();
    mover->MoverDirection = EightWayDirection::UpLeft;
    mover->Speed = 4.0f;
    Runtime::RunFrames(64, kFrame);
    // The preset is (-0.5, 0.5) and not a unit vector: at speed 4 it covers 2 on each axis in 1 s,
    // about 2.83 along the path.
    ExpectNear(XY(mover->gameObject()), {-2, 2});
}

TEST_F(ScriptedMoverTest, AuthoredDirectionIsNormalised) {
    auto* mover = Make<DirectionalMover>();
    // (3, 4) has length 5 and becomes (0.6, 0.8), which at speed 5 gives (3, 4) after 1 s;
    // unnormalised it would reach (15, 20).
    mover->direction = {3, 4, 0};
    mover->Speed = 5.0f;
    Runtime::RunFrames(64, kFrame);
    ExpectNear(XY(mover->gameObject()), {3, 4});
    auto* still = Make<DirectionalMover>({1, 1, 0});
    // Too short to normalise, so it counts as no direction. Scaled up to length 1 it would have
    // moved the mover by 5 x 8 / 64 = 0.625.
    still->direction = {1e-6f, 0, 0};
    still->Speed = 5.0f;
    Runtime::RunFrames(8, kFrame);
    ExpectNear(XY(still->gameObject()), {1, 1});
}

TEST_F(ScriptedMoverTest, OverrideFlagDecidesWhetherAHandedDirectionSurvivesStart) {
    auto* kept = Make<DirectionalMover>();
    kept->MoverDirection = EightWayDirection::Down;
    kept->Speed = 1.0f;
    // Start replaces the direction by the Down preset unless the override flag is set. Both movers
    // get (1, 0, 0) before it runs, so kept goes right and replaced goes down.
    kept->ChangeDirection({1, 0, 0}, true);
    auto* replaced = Make<DirectionalMover>();
    replaced->MoverDirection = EightWayDirection::Down;
    replaced->Speed = 1.0f;
    replaced->ChangeDirection({1, 0, 0}, false);
    Runtime::RunFrames(64, kFrame);
    EXPECT_TRUE(kept->IsAngleOverride);
    ExpectNear(XY(kept->gameObject()), {1, 0});
    ExpectNear(XY(replaced->gameObject()), {0, -1});
    // After the start a plain change takes effect and the flag stays set.
    kept->ChangeDirection({0, 1, 0}, false);
    Runtime::RunFrames(64, kFrame);
    EXPECT_TRUE(kept->IsAngleOverride);
    ExpectNear(XY(kept->gameObject()), {1, 1});
}

struct RepeatCount {
    int count = 0;
    void Repeated(const GameEventArgs*) { ++count; }
};

TEST_F(ScriptedMoverTest, RepeaterJumpsBackInTheFrameItsDistanceReachesTheLimit) {
    auto* mover = Make<RepeaterMover>({1, 5, 2});
    mover->MoverDirection = EightWayDirection::Right;
    mover->Speed = 4.0f;
    mover->RepeatDistance = 10.0f;
    RepeatCount repeats;
    mover->SubscribeOnRepeat({&repeats, &RepeatCount::Repeated});
    // 4 / 64 per frame: 160 frames make 10.
    Runtime::RunFrames(159, kFrame);
    EXPECT_EQ(repeats.count, 0);
    EXPECT_NEAR(mover->Distance(), 9.9375f, 1e-4f);
    EXPECT_NEAR(mover->transform().position().x, 1.0f + 9.9375f, 1e-4f);
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(repeats.count, 1);
    // The position is put back exactly, z included, and the distance starts again at 0, so the
    // next frame does not raise a second event.
    EXPECT_EQ(mover->Distance(), 0.0f);
    EXPECT_EQ(mover->transform().position(), (Vector3{1, 5, 2}));
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(repeats.count, 1);
}

TEST_F(ScriptedMoverTest, RepeaterWithRotationTurnsANoseUpSpriteOntoItsFlight) {
    auto* mover = Make<RepeaterMover>();
    mover->MoverDirection = EightWayDirection::Right;
    mover->UseRotation = true;
    mover->RepeatDistance = 100.0f;
    Runtime::RunFrames(1, kFrame);
    // A sprite drawn nose up faces 90 degrees. Facing right, at 0, takes a turn of -90, which
    // reads as 270.
    EXPECT_NEAR(mover->transform().eulerAngles().z, 270.0f, 0.01f);
}

TEST_F(ScriptedMoverTest, TiltBendsTheHeadingAtConstantGroundSpeed) {
    auto* mover = Make<TiltMover>();
    mover->Speed = 2.0f;
    mover->CurveCoefficient = 1.0f;
    Runtime::RunFrames(1, kFrame);
    EXPECT_NEAR(Math2D::VectorAngle(mover->Direction()), 270.0f, 0.5f);  // nearly straight down
    EXPECT_NEAR(mover->DeltaDistance(), 2.0f / 64.0f, 1e-5f);
    // 1 + 127 frames make 2 s, in which the tilt grows to 2 and the heading swings from about 270
    // to 225. The step stays at 2 / 64: the curve turns the direction but does not lengthen it.
    Runtime::RunFrames(127, kFrame);  // tilt reaches 2
    EXPECT_NEAR(mover->Tilt(), 2.0f, 1e-4f);
    EXPECT_NEAR(Math2D::VectorAngle(mover->Direction()), 225.0f, 0.01f);  // down-left
    EXPECT_NEAR(mover->DeltaDistance(), 2.0f / 64.0f, 1e-5f);
    // The rotation editor faces the path: artwork drawn facing down turns by -45 degrees.
    auto* manager = mover->GetComponent<RotationManager>();
    // The test never adds a RotationManager, so the mover has to bring its own.
    ASSERT_NE(manager, nullptr);
    Runtime::RunFrames(1, kFrame);
    EXPECT_NEAR(manager->RotationOnZ() - manager->FacingAngle(),
                Math2D::VectorAngle(mover->Direction()) - 270.0f, 1e-3f);
}

TEST_F(ScriptedMoverTest, TiltInTheHorizontalViewFliesLeftAndBendsUp) {
    players->View = LevelView::Horizontal;
    auto* mover = Make<TiltMover>();
    mover->Speed = 2.0f;
    mover->CurveCoefficient = 1.0f;
    mover->FollowCurve = false;
    Runtime::RunFrames(128, kFrame);
    // The base heading is left, 180 degrees, and the same tilt of 2 bends it by 45 towards up: 180
    // - 45 = 135.
    EXPECT_NEAR(Math2D::VectorAngle(mover->Direction()), 135.0f, 0.01f);
}

TEST_F(ScriptedMoverTest, TiltRollsItsCurveCoefficientWithinTheAuthoredRange) {
    engine::Random::InitState(99);
    const float expected = engine::Random::Range(0.5f, 3.0f);
    // The same seed is used twice: the first draw gives the expected value, and the mover must
    // then get it from its own first draw. Any other draw before that would shift the sequence.
    engine::Random::InitState(99);
    auto* mover = Make<TiltMover>();
    mover->RandomCurveCoefficient = true;
    mover->MiniCurveCoefficient = 0.5f;
    mover->MaxCurveCoefficient = 3.0f;
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(mover->CurveCoefficient, expected);
}

// The way points a patrol mover heads for, in order, and whether it waited before each new one.
struct Visit {
    int target;
    // Waiting() as sampled at the end of the frame in which the target changed.
    bool waited;
};

std::vector<Visit> RunPatrol(PatrolMover* mover, int frames) {
    // The first entry is the target before any frame, which is already point 1; its waited value
    // is filled in and not measured.
    std::vector<Visit> visits{{mover->TargetIndex(), true}};
    for (int i = 0; i < frames; ++i) {
        Runtime::RunFrames(1, kFrame);
        if (mover->TargetIndex() != visits.back().target)
            visits.push_back({mover->TargetIndex(), mover->Waiting()});
    }
    return visits;
}

PatrolMover* SquarePatrol(PatrolMode mode, int loopStart, GameObject* go) {
    // Corners of a unit square, flown at speed 4: a side takes 0.25 s and a wait another 0.25 s,
    // so a leg lasts about half a second and the run lengths of the tests leave plenty of room.
    auto* mover = go->AddComponent<PatrolMover>();
    mover->Mode = mode;
    mover->IgnorePointFormLooping = loopStart;
    mover->Speed = 4.0f;
    mover->Points = {{{0, 0}, 0.25f}, {{1, 0}, 0.25f}, {{1, 1}, 0.25f}, {{0, 1}, 0.25f}};
    return mover;
}

TEST_F(ScriptedMoverTest, PatrolLoopRestartsAtTheLoopPointWithoutWaitingAtTheEnd) {
    PatrolMover* mover = SquarePatrol(PatrolMode::Loop, 1, GameObject::Create("Patrol"));
    const std::vector<Visit> visits = RunPatrol(mover, 64 * 6);
    ASSERT_GE(visits.size(), 8u);
    // The loop returns from point 3 to point 1, so point 0 serves as an entry and is not visited
    // again. The leg from 3 to 1 is the one that starts without a wait.
    const int expected[] = {1, 2, 3, 1, 2, 3, 1, 2};
    const bool waited[] = {true, true, true, false, true, true, false, true};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(visits[i].target, expected[i]) << i;
        EXPECT_EQ(visits[i].waited, waited[i]) << i;
    }
}

TEST_F(ScriptedMoverTest, PatrolPingPongTurnsAtBothEnds) {
    PatrolMover* mover = SquarePatrol(PatrolMode::PingPong, 0, GameObject::Create("Patrol"));
    const std::vector<Visit> visits = RunPatrol(mover, 64 * 8);
    ASSERT_GE(visits.size(), 8u);
    const int expected[] = {1, 2, 3, 2, 1, 0, 1, 2};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(visits[i].target, expected[i]) << i;
    // No wait at the turning points.
    EXPECT_FALSE(visits[3].waited);
    EXPECT_FALSE(visits[6].waited);
    EXPECT_TRUE(visits[4].waited);
}

TEST_F(ScriptedMoverTest, PatrolWaitsAtTheFirstPointAndStopsForGoodOnTheLastInNormalMode) {
    GameObject* go = GameObject::Create("Patrol");
    go->transform().SetPosition({7, 7, 3});
    PatrolMover* mover = SquarePatrol(PatrolMode::Normal, 0, go);
    Runtime::RunFrames(8, kFrame);                              // still inside the first wait of 0.25 s
    EXPECT_EQ(go->transform().position(), (Vector3{0, 0, 3}));  // placed at point 0, z kept
    Runtime::RunFrames(64 * 4, kFrame);
    // The route takes about 1.5 s: three sides and three waits of 0.25 s. After 4 s the mover has
    // long been at rest, so its exact position can be compared with the one a second later.
    ExpectNear(XY(*go), {0, 1}, 0.1f);
    EXPECT_EQ(mover->TargetIndex(), 3);
    const Vector3 rest = go->transform().position();
    Runtime::RunFrames(64, kFrame);
    EXPECT_EQ(go->transform().position(), rest);
}

TEST_F(ScriptedMoverTest, PatrolSnapsItsFirstPointToTheField) {
    GameObject* go = GameObject::Create("Patrol");
    PatrolMover* mover = SquarePatrol(PatrolMode::Normal, 0, go);
    mover->Points[0].Position = {4, 5};
    mover->FirstPointSnap = SnapPosition::Top;
    mover->SnapOffset = 1.0f;
    Runtime::RunFrames(1, kFrame);
    // The top edge is at y = 20 and the offset adds 1; x stays 4. The stored way point itself is
    // changed, and the mover is placed on it.
    ExpectNear(mover->Points[0].Position, {4, 21});
    ExpectNear(XY(*go), {4, 21});
}

TEST_F(ScriptedMoverTest, PatrolWithOnePointStaysWhereItIs) {
    GameObject* go = GameObject::Create("Patrol");
    go->transform().SetPosition({2, 2, 0});
    auto* mover = go->AddComponent<PatrolMover>();
    mover->Speed = 4.0f;
    mover->Points = {{{5, 5}, 0.0f}};
    // With a single point there is no leg to fly, and the mover is not even placed on (5, 5).
    Runtime::RunFrames(32, kFrame);
    ExpectNear(XY(*go), {2, 2});
}

AIMover* MakeAI(Vector3 position) {
    GameObject* go = GameObject::Create("AI");
    go->transform().SetPosition(position);
    auto* mover = go->AddComponent<AIMover>();
    mover->Speed = 5.0f;
    mover->StartingMove = 2.0f;
    mover->AvgColliderWidth = 1.0f;
    mover->ManeuverDistance = 2.0f;
    mover->TimeBeforeManeuver = 0.1f;
    mover->TimeForNextManeuver = 0.5f;
    return mover;
}

bool OneOf(Vector2 v, const std::array<Vector2, 3>& set) {
    return std::any_of(set.begin(), set.end(), [&](Vector2 e) { return (e - v).magnitude() < 1e-5f; });
}

TEST_F(ScriptedMoverTest, AIEntersWaitsForThePlayerAndDodgesTheWayThePlayerMoves) {
    engine::Random::InitState(7);
    MakePlayer({5, 2, 0}, {-1, 0});
    AIMover* mover = MakeAI({5, 15, 0});
    Runtime::RunFrames(1, kFrame);
    // StartingMove takes it 2 down from y = 15 to 13, and it dodges only after arriving there.
    ExpectNear(mover->TargetPoint(), {5, 13});
    ExpectNear(mover->Region().position(), {0, 0});
    Vector2 dodge;
    // 200 frames, about 3 s, bound the loop: a mover that never dodges fails the assertion below
    // instead of hanging the test.
    for (int i = 0; i < 200 && mover->_state != AIMoveState::Maneuvering; ++i) Runtime::RunFrames(1, kFrame);
    ASSERT_EQ(mover->_state, AIMoveState::Maneuvering);
    EXPECT_NEAR(XY(mover->gameObject()).y, 13.0f, 0.1f);
    Runtime::RunFrames(1, kFrame);
    dodge = mover->Direction();
    EXPECT_TRUE(OneOf(dodge, AIMover::leftManeuvers)) << dodge.ToString();
    // It flies to its target and waits for the player again.
    for (int i = 0; i < 200 && mover->_state == AIMoveState::Maneuvering; ++i) Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(mover->_state, AIMoveState::WaitingForPlayer);
}

TEST_F(ScriptedMoverTest, AIFallsBackToTheOtherSideWhenNoPreferredDodgeFits) {
    engine::Random::InitState(11);
    MakePlayer({0.5f, 2, 0}, {-1, 0});
    AIMover* mover = MakeAI({0.5f, 15, 0});  // two units to the left leaves the field
    // A dodge to the left would end at 0.5 - 2 = -1.5, outside the field that begins at x = 0. The
    // player moves left, so the right-hand set is the fallback.
    for (int i = 0; i < 200 && mover->_state != AIMoveState::Maneuvering; ++i) Runtime::RunFrames(1, kFrame);
    ASSERT_EQ(mover->_state, AIMoveState::Maneuvering);
    Runtime::RunFrames(1, kFrame);
    EXPECT_TRUE(OneOf(mover->Direction(), AIMover::rightManeuvers)) << mover->Direction().ToString();
}

TEST_F(ScriptedMoverTest, AIWithoutAPlayerKeepsWaiting) {
    AIMover* mover = MakeAI({5, 15, 0});
    // Two seconds cover the entry move, so what follows is pure waiting and the position must not
    // change at all.
    Runtime::RunFrames(128, kFrame);
    EXPECT_EQ(mover->_state, AIMoveState::WaitingForPlayer);
    const Vector3 rest = mover->transform().position();
    Runtime::RunFrames(32, kFrame);
    EXPECT_EQ(mover->transform().position(), rest);
}

class TrackMoverTest : public ScriptedMoverTest {
protected:
    TrackMover* MakeTracker(Vector3 targetPosition) {
        GameObject* target = GameObject::Create("Target");
        target->transform().SetPosition(targetPosition);
        agent = target->AddComponent<Agent>();
        auto* mover = Make<TrackMover>();
        mover->targetOption = TargetOption::InputTarget;
        mover->Target = agent;
        mover->DetectRadius = 10.0f;
        mover->NormalSpeed = 0.5f;
        mover->StartSpeed = 1.0f;
        mover->EndSpeed = 5.0f;
        mover->TargetLock = true;
        return mover;
    }
    Agent* agent = nullptr;
};

TEST_F(TrackMoverTest, SpeedEasesInWithTheTargetsCloseness) {
    TrackMover* mover = MakeTracker({0, -5, 0});
    Runtime::RunFrames(3, kFrame);
    // Three frames give the mover time to get its tracker and detect the target; it drifts a
    // little meanwhile, which is why the distance is allowed 0.2 of slack.
    ASSERT_NE(mover->Tracker(), nullptr);
    EXPECT_EQ(mover->Mode(), TrackMoveMode::Tracking);
    const float d = mover->Tracker()->Distance();
    EXPECT_NEAR(d, 5.0f, 0.2f);
    // At distance 5 of 10 the closeness is 0.5, squared 0.25, so the speed is 1 + (5 - 1) x 0.25 =
    // 2. Squaring keeps the gain small until the target is near.
    const float closeness = 1.0f - d / 10.0f;
    EXPECT_NEAR(mover->speed(), 1.0f + 4.0f * closeness * closeness, 1e-4f);
    EXPECT_NEAR(mover->speed(), 1.0f + 4.0f * 0.25f, 0.1f);
    ExpectNear(mover->Direction(), {0, -1});
}

TEST_F(TrackMoverTest, OutOfRangeDriftsAtNormalSpeed) {
    TrackMover* mover = MakeTracker({30, 0, 0});
    Runtime::RunFrames(3, kFrame);
    // A distance of 30 is beyond the DetectRadius of 10, so the mover keeps to NormalSpeed and
    // heads straight down.
    EXPECT_EQ(mover->Mode(), TrackMoveMode::Normal);
    EXPECT_EQ(mover->speed(), 0.5f);
    ExpectNear(mover->Direction(), {0, -1});
    // Nothing to turn to: the artwork keeps its start rotation.
    EXPECT_LT(engine::Quaternion::Angle(mover->transform().rotation(), engine::Quaternion::identity), 0.01f);
}

TEST_F(TrackMoverTest, LockedTrackerTurnsOntoTheTarget) {
    TrackMover* mover = MakeTracker({5, 0, 0});
    Runtime::RunFrames(3, kFrame);
    EXPECT_EQ(mover->Mode(), TrackMoveMode::Tracking);
    // Right of the mover (it drifted down a little before the tracker found the target).
    EXPECT_NEAR(mover->EditRotation(123.0f), Math2D::VectorAngle(mover->Tracker()->Direction()), 1e-4f);
    // While locked, the angle passed in is ignored and replaced by the bearing of the target,
    // close to 0 for one on the right. Unlocked, 123 comes back unchanged.
    EXPECT_NEAR(mover->EditRotation(123.0f), 0.0f, 0.5f);
    mover->TargetLock = false;
    EXPECT_EQ(mover->EditRotation(123.0f), 123.0f);
}

}  // namespace
