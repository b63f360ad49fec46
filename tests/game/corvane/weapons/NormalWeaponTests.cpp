/*
 * Checks the behaviour shared by weapons: the shot interval, the fire timer, the firing switch
 * with its events, and which sides count as friends. A small weapon class counts calls instead of
 * shooting, so the tests read plain numbers after running a chosen count of frames. The world is
 * reset around each NormalWeaponTest, and the last test only looks at the start values of stage
 * records.
 */
#include "corvane/weapons/NormalWeapon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>

#include "corvane/agents/Agent.h"

using namespace Corvane;
using engine::GameObject;
using engine::Runtime;

namespace {

// A weapon kind with one stage that counts its shots.
class CountingWeapon : public NormalWeapon {
public:
    WeaponStageData stage;
    int shots = 0;
    // Counts how often the base class asks for the set-up, which must be once for a new weapon and
    // not at all for one already marked as initialized.
    int initializeCalls = 0;
    WeaponStageData* stageSet = nullptr;
    WeaponStageData* CurrentStage() override { return &stage; }
    void Fire() override { ++shots; }
    void Initialize() override {
        ++initializeCalls;
        Initialized = true;
    }
    // Keeps only the pointer, so a test can check that the weapon was handed its own current stage
    // and not a copy.
    void SetToStage(WeaponStageData* s) override { stageSet = s; }
};

// Writes events down as text in the order they arrive. A start or stop that carried arguments
// would show up as a different word, so the expected list also proves that these two events come
// with null.
struct EventLog {
    std::vector<std::string> seen;
    void Start(const GameEventArgs* e) { seen.push_back(e ? "start+payload" : "start"); }
    void Stop(const GameEventArgs* e) { seen.push_back(e ? "stop+payload" : "stop"); }
    void Destroy(const GameEventArgs*) { seen.push_back("destroy"); }
    void Shot(const GameEventArgs* e) {
        const auto* args = dynamic_cast<const ShotFireArgs*>(e);
        // The angle loses its fraction, so 90.0 is logged as "shot 90". Null or other arguments
        // give "shot?" instead of a crash.
        seen.push_back(args ? "shot " + std::to_string(static_cast<int>(args->angle)) : "shot?");
    }
};

class NormalWeaponTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }

    // Built inactive so that the authored rate is in place before the creation step.
    static CountingWeapon* MakeWeapon(float rate, bool initialized = false) {
        GameObject* go = GameObject::Create("Weapon");
        go->SetActive(false);
        auto* weapon = go->AddComponent<CountingWeapon>();
        weapon->stage.Rate = rate;
        // Must be set before the object is switched on, because creation reads it to decide
        // whether Initialize is called.
        weapon->Initialized = initialized;
        go->SetActive(true);
        return weapon;
    }
};

TEST_F(NormalWeaponTest, CreationTakesTheIntervalFromTheStageAndSetsUpTheKindOnce) {
    CountingWeapon* weapon = MakeWeapon(4.0f);
    // Four shots a second give an interval of 1 / 4 = 0.25 seconds.
    EXPECT_FLOAT_EQ(weapon->shotInterval, 0.25f);
    EXPECT_FLOAT_EQ(weapon->Rate(), 4.0f);
    EXPECT_EQ(weapon->initializeCalls, 1);
    EXPECT_EQ(weapon->stageSet, &weapon->stage);

    CountingWeapon* shipped = MakeWeapon(4.0f, true);
    EXPECT_EQ(shipped->initializeCalls, 0);
}

TEST_F(NormalWeaponTest, RateWritesOfZeroOrLessStopTheWeapon) {
    CountingWeapon* weapon = MakeWeapon(4.0f);
    // A negative rate is stored as 0, not as written. The interval also becomes 0, and this means
    // no shots at all rather than a shot in each frame.
    for (float rate : {-1.0f, 0.0f}) {
        weapon->SetRate(rate);
        EXPECT_EQ(weapon->shotInterval, 0.0f);
        EXPECT_EQ(weapon->Rate(), 0.0f);
    }
    weapon->SetIsFiring(true);
    Runtime::RunFrames(10, 0.1);
    EXPECT_EQ(weapon->shots, 0);
}

TEST_F(NormalWeaponTest, FireTimerFiresAtMostOncePerFrameAndStretchesToWholeFrames) {
    struct Case {
        double frame;
        float rate;
        int frames;
        int expectedShots;
    };
    // The first shot goes on the first frame; after that one every ceil(interval / frame) frames.
    const Case cases[] = {
        {0.1, 20.0f, 10, 10},  // interval shorter than a frame: once a frame, 10 a second, not 20
        {0.1, 4.0f, 12, 4},    // 0.25 s stretches to 3 frames: frames 1, 4, 7, 10
        {0.125, 4.0f, 8, 4},   // 0.25 s is exactly 2 frames
        {1.0 / 60.0, 1.0f, 120, 2}, {0.25, 1.0f, 8, 2},
    };
    // In the last row both weapons have an interval of one second: with 60 frames a second the
    // shots fall on frames 1 and 61, with 4 frames a second on frames 1 and 5.
    for (const Case& c : cases) {
        Runtime::Reset();
        CountingWeapon* weapon = MakeWeapon(c.rate);
        weapon->SetIsFiring(true);
        Runtime::RunFrames(c.frames, c.frame);
        EXPECT_EQ(weapon->shots, c.expectedShots) << "frame " << c.frame << " rate " << c.rate;
    }
}

TEST_F(NormalWeaponTest, ANonFiringWeaponShootsOnTheFirstFrameAfterTurningOn) {
    CountingWeapon* weapon = MakeWeapon(1.0f);
    // Half a second of idling must neither fire nor start a wait. The interval is a full second,
    // yet the shot comes on the very next frame after switching on.
    Runtime::RunFrames(5, 0.1);
    EXPECT_EQ(weapon->shots, 0);
    weapon->SetIsFiring(true);
    Runtime::RunFrames(1, 0.1);
    EXPECT_EQ(weapon->shots, 1);
}

TEST_F(NormalWeaponTest, FiringSwitchRaisesOnlyOnChanges) {
    CountingWeapon* weapon = MakeWeapon(1.0f);
    EventLog log;
    weapon->SubscribeOnStartFire({&log, &EventLog::Start});
    weapon->SubscribeOnStopFire({&log, &EventLog::Stop});
    weapon->SubscribeOnStartDestroy({&log, &EventLog::Destroy});
    weapon->SubscribeOnShotFire({&log, &EventLog::Shot});
    // Each value is written twice, and only the write that changes the switch may raise an event.
    // The log therefore holds one start and one stop.
    weapon->SetIsFiring(true);
    weapon->SetIsFiring(true);
    weapon->SetIsFiring(false);
    weapon->SetIsFiring(false);
    weapon->StartDestroy();
    weapon->RaiseShotFire(ShotFireArgs(90.0f, {1, 2, 0}));
    EXPECT_EQ(log.seen, (std::vector<std::string>{"start", "stop", "destroy", "shot 90"}));
    EXPECT_FALSE(weapon->IsFiring());

    // The listener is found by its object and method, so an equal pair built anew removes the
    // first one. The log then stays at its four entries although firing starts again.
    weapon->UnsubscribeOnStartFire({&log, &EventLog::Start});
    weapon->SetIsFiring(true);
    EXPECT_EQ(log.seen.size(), 4u);
}

class SideAgent : public Agent {};

TEST_F(NormalWeaponTest, FriendlyHitsBetweenSides) {
    CountingWeapon* weapon = MakeWeapon(1.0f);
    auto* agent = GameObject::Create("Target")->AddComponent<SideAgent>();
    struct Case {
        ShieldOwnerType firer;
        ShieldOwnerType target;
        bool friendly;
    };
    // Player and wingman spare each other in both directions, and enemies spare enemies. A drone's
    // shots are friendly to neither the player nor the enemy.
    const Case cases[] = {
        {ShieldOwnerType::Player, ShieldOwnerType::Wingman, true},
        {ShieldOwnerType::Wingman, ShieldOwnerType::Player, true},
        {ShieldOwnerType::Enemy, ShieldOwnerType::Enemy, true},
        {ShieldOwnerType::Player, ShieldOwnerType::Enemy, false},
        {ShieldOwnerType::Enemy, ShieldOwnerType::Player, false},
        {ShieldOwnerType::PlayerDrone, ShieldOwnerType::Enemy, false},
        {ShieldOwnerType::PlayerDrone, ShieldOwnerType::Player, false},
    };
    for (const Case& c : cases) {
        weapon->SetFiringSide(c.firer);
        agent->SetSide(c.target);
        EXPECT_EQ(weapon->IsFriendly(agent), c.friendly)
            << static_cast<int>(c.firer) << " on " << static_cast<int>(c.target);
    }
    // Without an agent there is nobody to hurt, and the answer is friendly whatever the firing
    // side.
    EXPECT_TRUE(weapon->IsFriendly(nullptr));
}

TEST(WeaponStageDataTest, NewRecordsHoldTheirStartValues) {
    // The missile tests rely on the damage of 0: a missile whose weapon is gone hits with such a
    // new record.
    const WeaponStageData plain;
    EXPECT_EQ(plain.Damage, 0.0f);
    EXPECT_EQ(plain.Rate, 0.0f);
    EXPECT_EQ(plain.critChance, 0.0f);
    EXPECT_EQ(plain.FireAngle, 0);
    EXPECT_EQ(plain.damageType, DamageType::Plain);
    EXPECT_FALSE(plain.CanHitMissiles);

    const RadialWeaponStageData radial;
    EXPECT_EQ(radial.BulletNum, 1);
    EXPECT_EQ(radial.ArcRadius, 1.0f);
    EXPECT_EQ(radial.ArcShiftAngle, 90.0f);
    EXPECT_EQ(radial.Distance, 10.0f);
    EXPECT_FLOAT_EQ(radial.TrailTime, 0.1f);
    EXPECT_EQ(radial.TrailWidth, 1.0f);

    const PathWeaponStageData path;
    EXPECT_EQ(path.CurveRange, 1.0f);
    EXPECT_FLOAT_EQ(path.TrailTime, 0.1f);
}

}  // namespace
