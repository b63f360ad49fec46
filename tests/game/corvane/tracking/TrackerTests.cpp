/*
 * Checks how trackers choose a target, follow it, lock on to it and lose it, and what icons, fire
 * angle and hub events come of that. The tests place enemies and trackers by hand, set a target
 * option, run a counted number of frames and then read the results. Some changes show only a frame
 * later, so the frame counts are part of what is tested. Enemies are listed in the static
 * TrackableRegistry, which outlives a single round, so tests that loop over cases clear it.
 */
#include "corvane/tracking/TargetTracker.h"

#include <gtest/gtest.h>

#include <vector>

#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "../LevelFixture.h"
#include "corvane/agents/Player.h"
#include "corvane/movement/PlayerMover.h"
#include "corvane/tracking/TrackerDetector.h"
#include "data/WingmanManager.h"
#include "ship/DroneController.h"
#include "ship/DroneManager.h"
#include "ship/TargetIconControl.h"

using namespace Corvane;
using engine::GameObject;
using engine::Runtime;

namespace {

// Keeps the states in the order they were raised, repeats included, so that a test can compare the
// whole sequence. The handler receives the base event type and relies on the sender passing
// TrackingStateArgs.
struct StateLog {
    std::vector<TrackingState> states;
    void Changed(const GameEventArgs* e) {
        states.push_back(dynamic_cast<const TrackingStateArgs*>(e)->State);
    }
};

class TrackerTest : public LevelFixture {
protected:
    // The base set-up has to run first, since it provides the players manager that is filled in
    // here. The boundary starts at -20 and is 40 wide and high, so it reaches from -20 to 20 on
    // both axes.
    void SetUp() override {
        LevelFixture::SetUp();
        playerObject = GameObject::Create("Player");
        playerObject->AddComponent<PlayerMover>()->Boundary = engine::Rect{-20, -20, 40, 40};
        player = playerObject->AddComponent<Player>();
        players->PlayerObject = playerObject;
        players->PlayerComponent = player;
    }

    // The icon control is added by hand because a tracker passes over enemies that have none, as
    // the "no target icons" case below shows.
    Enemy* EnemyWithIcons(engine::Vector3 at) {
        Enemy* enemy = MakeEnemy(at);
        enemy->targetIconControl = enemy->gameObject().AddComponent<TargetIconControl>();
        return enemy;
    }

    // Owner 0 stands for the player and owner 1 for the wingman; the owner decides which icon slot
    // and which hub events the tracker uses. The engage distance of 10 is the limit that the
    // distances in the cases are chosen around.
    TargetTracker* MakeDroneTracker(int droneType, int owner = 0, engine::Vector3 at = {0, 0, 0}) {
        GameObject* drone = GameObject::Create("Drone");
        drone->transform().SetPosition(at);
        drone->AddComponent<DroneController>()->owner = owner;
        auto* tracker = drone->AddComponent<TargetTracker>();
        tracker->DroneType = droneType;
        tracker->EngangeDistance = 10.0f;
        return tracker;
    }

    GameObject* playerObject = nullptr;
    Player* player = nullptr;
};

// With no distance to cover, the direction has to come out as zero rather than as a division by a
// zero length.
TEST_F(TrackerTest, AnInputPositionAtTheTrackerIsReachedAtOnce) {
    auto* tracker = GameObject::Create("T")->AddComponent<Tracker>();
    tracker->transform().SetPosition({2, 3, 0});
    tracker->SetTarget(TargetOption::InputPosition);
    tracker->InputPosition = {2, 3, 0};
    Runtime::RunFrames(1);
    EXPECT_FLOAT_EQ(tracker->Distance(), 0.0f);
    EXPECT_EQ(tracker->Direction(), (engine::Vector2{0, 0}));
    EXPECT_EQ(tracker->GetTrackingState(), TrackingState::Reached);
}

TEST_F(TrackerTest, ADetectorReportsTrackingThenRangeEveryFrameAndReachedOnce) {
    auto* detector = GameObject::Create("D")->AddComponent<TrackerDetector>();
    // Radius 5 and threshold 1 split the distances into three bands: 0.5 is reached, 3 is in range
    // and 8 is out of range. The three parts of this test take one distance from each.
    detector->SetDetectRadius(5.0f);
    detector->TargetReachedThreshold = 1.0f;
    detector->SetTarget(TargetOption::Player);
    StateLog log;
    detector->OnStateChange.Subscribe(&log, &StateLog::Changed);
    detector->transform().SetPosition({0, 3, 0});
    Runtime::RunFrames(3);
    // Three frames give six entries, because the detector raises both states again in each frame
    // while the target stays between threshold and radius.
    const std::vector<TrackingState> expected = {TrackingState::Tracking, TrackingState::InRange,
                                                 TrackingState::Tracking, TrackingState::InRange,
                                                 TrackingState::Tracking, TrackingState::InRange};
    EXPECT_EQ(log.states, expected);
    EXPECT_FLOAT_EQ(detector->Distance(), 3.0f);
    EXPECT_EQ(detector->Direction(), (engine::Vector2{0, -1}));

    log.states.clear();
    detector->transform().SetPosition({0, 0.5f, 0});
    Runtime::RunFrames(3);
    // Three frames run here too, yet there are only two entries: once the target is reached, the
    // detector falls silent until the distance changes its state.
    EXPECT_EQ(log.states, (std::vector<TrackingState>{TrackingState::Tracking, TrackingState::Reached}));

    log.states.clear();
    detector->transform().SetPosition({0, 8, 0});
    // Moving from 0.5 to 8 leaves the reached state, so one frame brings Tracking again and then
    // the out-of-range report.
    Runtime::RunFrames(1);
    EXPECT_EQ(log.states, (std::vector<TrackingState>{TrackingState::Tracking, TrackingState::OutOfRange}));
}

TEST_F(TrackerTest, ATrackerWithoutTargetSearches) {
    auto* tracker = GameObject::Create("T")->AddComponent<Tracker>();
    // No enemy exists yet, so the option is set but finds nothing; the tracker has to keep looking
    // by itself in later frames.
    tracker->SetTarget(TargetOption::RandomEnemy);
    Runtime::RunFrames(1);
    EXPECT_EQ(tracker->GetTrackingState(), TrackingState::Searching);
    EXPECT_EQ(tracker->CurrentTarget(), nullptr);
    Enemy* enemy = MakeEnemy({0, 5, 0});
    Runtime::RunFrames(1);
    // Found while searching; the state changes in the next frame.
    EXPECT_EQ(tracker->CurrentTarget(), enemy);
    EXPECT_EQ(tracker->GetTrackingState(), TrackingState::Searching);
    Runtime::RunFrames(1);
    EXPECT_EQ(tracker->GetTrackingState(), TrackingState::Tracking);
}

// The player is at the origin; the reach is 10 and engage distances measure from (0, 4).
TEST_F(TrackerTest, TargetChoiceByReachEngageDistanceIconsAndSide) {
    struct Case {
        const char* name;
        int droneType;
        std::vector<engine::Vector3> enemies;
        bool withIcons;
        int chosen;  // index into enemies, -1 none
    };
    // Each refused enemy passes the other distance test, so that one rule decides. At (0, -9) it
    // is 9 from the player, within reach, but 4 + 9 = 13 from (0, 4). At (0, 11) it is only 7 from
    // (0, 4) but 11 from the player. The enemies at (3, 4) and (-4, 3) are both exactly 5 away, so
    // the list order decides.
    const std::vector<Case> cases = {
        {"nearest in reach", 16, {{0, 9, 0}, {0, 6, 0}}, true, 1},
        {"equally near: the first listed", 16, {{3, 4, 0}, {-4, 3, 0}}, true, 0},
        {"in reach but engage distance 13", 16, {{0, -9, 0}}, true, -1},
        {"out of reach", 16, {{0, 11, 0}}, true, -1},
        {"no target icons", 16, {{0, 5, 0}}, false, -1},
        {"weapon drone: never below the ship", 15, {{1, -1, 0}, {0, 7, 0}}, true, 1},
        {"outside the player's boundary", 16, {{0, 20, 0}}, true, -1},
    };
    for (const Case& c : cases) {
        // Empties the lists before this round's enemies are made, so that the choice depends on
        // this round's positions alone.
        TrackableRegistry::ClearAll();
        std::vector<Enemy*> enemies;
        for (const auto& at : c.enemies) enemies.push_back(c.withIcons ? EnemyWithIcons(at) : MakeEnemy(at));
        TargetTracker* tracker = MakeDroneTracker(c.droneType);
        tracker->SetTarget(TargetOption::NearestEnemyToPlayer);
        Agent* expected = c.chosen < 0 ? nullptr : enemies[static_cast<size_t>(c.chosen)];
        // No frame has run since SetTarget, so the choice must already be made inside that call,
        // and the icon below must be shown by then as well.
        EXPECT_EQ(tracker->CurrentTarget(), expected) << c.name;
        if (expected) {
            EXPECT_TRUE(enemies[static_cast<size_t>(c.chosen)]->targetIconControl->Icons(0).iconVisible)
                << c.name;
        }
        for (Enemy* e : enemies) engine::Destroy(&e->gameObject());
        engine::Destroy(&tracker->gameObject());
        // The frame lets the destroyed objects go before the next case builds its own.
        Runtime::RunFrames(1);
    }
}

TEST_F(TrackerTest, LockOnAndLossDriveIconsFireAngleAndHubEvents) {
    struct Case {
        int droneType;
        int owner;
    };
    auto* wingmen = Make<WingmanManager>("Wingmen");
    // Two rounds cover both kinds of lock and both owners: a utility drone for the player, then a
    // weapon drone for the wingman.
    for (const Case c : {Case{16, 0}, Case{15, 1}}) {
        auto* wingman = GameObject::Create("Wingman");
        // A new wingman is needed in each round, because the round destroys its own at the end.
        wingmen->WingmanInstance = wingman;
        Enemy* enemy = EnemyWithIcons({0, 6, 0});
        TargetTracker* tracker = MakeDroneTracker(c.droneType, c.owner, {0, 5, 0});
        // The enemy at y 6 is 1 away from the tracker at y 5, inside this threshold, so the
        // tracker locks without having to move.
        tracker->TargetReachedThreshold = 2.0f;
        tracker->GetComponent<DroneController>()->globalLeadAim = 0.25f;
        tracker->SetTarget(c.owner == 0 ? TargetOption::NearestEnemyToPlayer
                                        : TargetOption::NearestEnemyToWingman);

        int found = 0, lost = 0, wingFound = 0, wingLost = 0;
        // Listeners of this round only: they count into this round's variables.
        const int tokens[] = {
            hub->NewEnemyTarget.AddListener(
                hub,
                [&](engine::Object*, const EventManager::EnemyTargetEventArgs& e) {
                    ++found;
                    EXPECT_EQ(e.DroneType, c.droneType);
                    EXPECT_EQ(e.Target.get(), enemy);
                }),
            hub->NewWingmanEnemyTarget.AddListener(hub, [&](engine::Object*, const auto&) { ++wingFound; }),
            hub->EnemyTargetLost.AddListener(hub, [&](engine::Object*, const auto&) { ++lost; }),
            hub->WingmanEnemyTargetLost.AddListener(hub, [&](engine::Object*, const auto&) { ++wingLost; })};

        // The listeners were added after SetTarget had already chosen the enemy, yet they count
        // one find. The event therefore belongs to the tracking in these two frames and not to the
        // choice.
        Runtime::RunFrames(2);
        EXPECT_EQ(tracker->GetTrackingState(), TrackingState::Reached);
        // This reference is read again after the loss, so the enemy that owns the icons must not
        // be destroyed before those checks.
        const auto& icons = enemy->targetIconControl->Icons(c.owner);
        EXPECT_EQ(icons.color, TargetIconControl::IconColor::Red);
        EXPECT_EQ(c.droneType == 15 ? icons.weaponLocked : icons.droneLocked, true);
        EXPECT_FLOAT_EQ(icons.leadAim, 0.25f);
        EXPECT_FLOAT_EQ(tracker->GetComponent<DroneController>()->CurrentFireAngle(), 0.0f);  // straight up
        EXPECT_EQ(c.owner == 0 ? found : wingFound, 1);
        EXPECT_EQ(c.owner == 0 ? wingFound : found, 0);

        // Locked, it stays locked while the enemy moves within reach.
        enemy->transform().SetPosition({0, 9, 0});
        // At y 9 the enemy is 4 from the tracker, beyond the threshold of 2, but 9 from the player
        // and 5 from (0, 4). Leaving the threshold does not break a lock; only the choice limits
        // do.
        Runtime::RunFrames(1);
        EXPECT_EQ(tracker->CurrentTarget(), enemy);
        // Engage distance from the player's (0, 4) is 11 > 10: lost.
        enemy->transform().SetPosition({0, 15, 0});
        Runtime::RunFrames(1);
        EXPECT_EQ(tracker->CurrentTarget(), nullptr);
        EXPECT_EQ(c.owner == 0 ? lost : wingLost, 1);
        EXPECT_FALSE(icons.iconVisible);
        EXPECT_FALSE(icons.weaponLocked || icons.droneLocked);

        // Disabling the tracker loses its (absent) target once more.
        engine::Destroy(&tracker->gameObject());
        engine::Destroy(&enemy->gameObject());
        engine::Destroy(wingman);
        Runtime::RunFrames(1);
        EXPECT_EQ(c.owner == 0 ? lost : wingLost, 2);
        // The lambdas hold references to locals that end with this pass while the hub lives on, so
        // they must be removed here, after the last count is read. The indexes follow the order of
        // the list above.
        hub->NewEnemyTarget.RemoveListener(tokens[0]);
        hub->NewWingmanEnemyTarget.RemoveListener(tokens[1]);
        hub->EnemyTargetLost.RemoveListener(tokens[2]);
        hub->WingmanEnemyTargetLost.RemoveListener(tokens[3]);
        TrackableRegistry::ClearAll();
    }
}

TEST_F(TrackerTest, AWeaponDroneLosesALockedTargetThatDropsBelowTheShip) {
    Enemy* enemy = EnemyWithIcons({0, 1, 0});
    TargetTracker* tracker = MakeDroneTracker(15, 0, {0, 0.5f, 0});
    tracker->TargetReachedThreshold = 2.0f;
    tracker->SetTarget(TargetOption::NearestEnemyToPlayer);
    Runtime::RunFrames(2);
    ASSERT_EQ(tracker->GetTrackingState(), TrackingState::Reached);
    // At y -0.5 the enemy is 1 from the drone and 4.5 from (0, 4), so both distances still fit.
    // Only its place below the ship at the origin can cause the loss.
    enemy->transform().SetPosition({0, -0.5f, 0});
    Runtime::RunFrames(1);
    EXPECT_EQ(tracker->CurrentTarget(), nullptr);
    EXPECT_EQ(tracker->GetTrackingState(), TrackingState::Searching);
}

// A target that leaves the limits raises a lost event; one that ceases to exist does not. The
// tracker just goes back to searching.
TEST_F(TrackerTest, ALockedTargetDestroyedIsDroppedWithoutLostEvents) {
    Enemy* enemy = EnemyWithIcons({0, 6, 0});
    TargetTracker* tracker = MakeDroneTracker(16, 0, {0, 5, 0});
    tracker->TargetReachedThreshold = 2.0f;
    tracker->SetTarget(TargetOption::NearestEnemyToPlayer);
    Runtime::RunFrames(2);
    ASSERT_EQ(tracker->GetTrackingState(), TrackingState::Reached);
    int lost = 0;
    hub->EnemyTargetLost.AddListener(hub, [&](engine::Object*, const auto&) { ++lost; });
    engine::Destroy(&enemy->gameObject());
    Runtime::RunFrames(2);
    EXPECT_EQ(tracker->GetTrackingState(), TrackingState::Searching);
    EXPECT_EQ(lost, 0);
}

// Seen from (1, 1), left is 90 and right is -90, and straight down comes out as -180 rather than
// 180.
TEST_F(TrackerTest, FireAnglesCountFromUpCounterClockwise) {
    TargetTracker* tracker = MakeDroneTracker(Tracker::NoDroneType, 0, {1, 1, 0});
    EXPECT_FLOAT_EQ(tracker->CalcFireAngle({1, 5, 0}), 0.0f);
    EXPECT_FLOAT_EQ(tracker->CalcFireAngle({-3, 1, 0}), 90.0f);
    EXPECT_FLOAT_EQ(tracker->CalcFireAngle({4, 1, 0}), -90.0f);
    EXPECT_FLOAT_EQ(tracker->CalcFireAngle({1, -2, 0}), -180.0f);
    EXPECT_NEAR(tracker->CalcFireAngle({0, 2, 0}), 45.0f, 1e-4f);
    EXPECT_FLOAT_EQ(tracker->CalcFireAngle({1, 1, 0}), -180.0f);  // no direction: the down case

    // Drone kinds aim from their slot's offset.
    auto* drones = Make<DroneManager>("Drones");
    drones->DronePositions = {{2, 0, 0}, {-2, 0, 0}};
    TargetTracker* utility = MakeDroneTracker(16, 0, {0, 0, 0});
    // A result of 0 means straight up, so the shot starts at x -2, the second slot's offset.
    // Measured from the drone's own position at the origin, the angle would be about 34 degrees.
    EXPECT_FLOAT_EQ(utility->CalcFireAngle({-2, 3, 0}), 0.0f);
}

}  // namespace
