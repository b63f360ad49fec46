/*
 * Checks how missiles speed up, steer, take hits, land and get removed, and how launchers build
 * and fire them. Tests in MissileTest put a missile together by hand and call its methods
 * directly, while those in MissileWeaponTest let a launcher copy it from a template. Time passes
 * only through RunFrames, so what a missile does in flight or its removal is checked after the
 * frames that bring it about. Landing and firing events reach two file-level lists through plain
 * listener functions, and SetUp empties both lists before each test. Missiles that may vanish are
 * watched through an engine::Ref, which turns false once its object is gone.
 */
#include "corvane/agents/Missile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <engine/core/Runtime.h>
#include <engine/core/World.h>

#include "../LevelFixture.h"
#include "corvane/helpers/Math2D.h"
#include "corvane/movement/MissileMover.h"
#include "corvane/weapons/MissileWeapon.h"
#include "data/WeaponManager.h"

using namespace Corvane;

namespace {

// Frame length in seconds, so 50 frames make one second of game time.
constexpr double kFrame = 1.0 / 50.0;

// Both lists are global because the listeners below are plain functions with no object to write
// into.
std::vector<ShotLandArgs> g_landings;
std::vector<float> g_fireAngles;
// The cast gives null for a null pointer or another kind of event, so such calls add nothing. The
// landing is stored as a copy and can be read after the event has ended.
void RecordLanding(const GameEventArgs* args) {
    if (const auto* land = dynamic_cast<const ShotLandArgs*>(args)) g_landings.push_back(*land);
}
void RecordFire(const GameEventArgs* args) {
    if (const auto* fire = dynamic_cast<const ShotFireArgs*>(args)) g_fireAngles.push_back(fire->angle);
}

// A weapon that stands for any launcher: it only supplies the live stage.
class StageWeapon : public NormalWeapon {
public:
    // Public, so that a test can change the damage while a missile is in flight. CurrentStage
    // hands out the address of this record, and a change is therefore seen by the next reader.
    WeaponStageData stage;
    WeaponStageData* CurrentStage() override { return &stage; }
};

class MissileTest : public LevelFixture {
protected:
    // The base set-up runs first, then the lists are emptied so that no event of an earlier test
    // is counted.
    void SetUp() override {
        LevelFixture::SetUp();
        g_landings.clear();
        g_fireAngles.clear();
    }

    // A missile of the player flying from the origin, with its own mover.
    static Missile* MakeMissile(float health = 0.0f) {
        // Without a launcher nobody joins the two components, so the mover is linked by hand and
        // the tests reach it through MyMover. The engine's world owns the object; the returned
        // pointer must not be used after the missile has been destroyed.
        engine::GameObject* go = engine::GameObject::Create("Missile");
        auto* mover = go->AddComponent<MissileMover>();
        auto* missile = go->AddComponent<Missile>();
        missile->MyMover = mover;
        missile->Health = health;
        missile->SetSide(ShieldOwnerType::Player);
        return missile;
    }
};

TEST_F(MissileTest, MissileAcceleratesByItsAccelerationPerSecond) {
    Missile* missile = MakeMissile();
    MissileMover* mover = missile->MyMover.get();
    // Speed grows by 2 a second for 1.5 seconds: 5 + 2 × 1.5 = 8. The mean speed of 6.5 gives a
    // path of about 9.75 units, and the height bound of 9 below leaves room for the frame-wise
    // steps.
    mover->SetSpeed(5.0f);
    mover->missileAcceleration = 2.0f;
    engine::Runtime::RunFrames(75, kFrame);  // 1.5 seconds
    EXPECT_NEAR(mover->Speed, 8.0f, 1e-3f);
    // Without a target it flies straight along its launch angle (0: up).
    EXPECT_NEAR(mover->flightDirection.x, 0.0f, 1e-5f);
    EXPECT_NEAR(mover->flightDirection.y, 1.0f, 1e-5f);
    EXPECT_GT(missile->transform().position().y, 9.0f);
}

// The target sits far to the right, so the desired direction stays (1, 0) while the missile turns.
TEST_F(MissileTest, MissileTurnsTowardsItsTargetByAFractionEachFrame) {
    struct Case {
        float turnSpeed;
        int frames;
    };
    // By the rule below, 25 gives 25 × 0.04 × 0.02 = 0.02 of the gap a frame and 5 gives 0.004.
    // 2000 would give 1.6, which is cut to 1, so that missile turns fully within one frame.
    for (const Case c : {Case{25.0f, 1}, Case{25.0f, 50}, Case{5.0f, 50}, Case{2000.0f, 1}}) {
        SCOPED_TRACE(testing::Message() << "turn speed " << c.turnSpeed << ", " << c.frames << " frames");
        // Each case builds its own target and missile in a freshly reset world, so no object
        // pointer may be carried over from the case before.
        engine::Runtime::Reset();
        Agent* target = MakeEnemy({100000.0f, 0.0f, 0.0f});
        Missile* missile = MakeMissile();
        MissileMover* mover = missile->MyMover.get();
        mover->targetOption = TargetOption::InputTarget;
        mover->Target = target;
        mover->TurnSpeed = c.turnSpeed;
        mover->SetSpeed(1.0f);
        engine::Runtime::RunFrames(1, kFrame);  // starts; the tracker finds its target
        // The model starts from the direction the mover really has after its starting frame, so
        // the test need not assume whether that frame already turned it.
        const engine::Vector2 start = mover->flightDirection;

        // The rule: close TurnSpeed × 0.04 × frame time of the gap each frame (at most all of it).
        engine::Vector2 expected = start;
        const float t = std::min(1.0f, c.turnSpeed * 0.04f * static_cast<float>(kFrame));
        // The direction is brought back to length 1 after each step, which makes the order matter:
        // it cannot be replaced by one formula for all frames. From (0, 1) with t = 0.02 the first
        // step gives (0.02, 0.98), normalised to about (0.0204, 0.9998).
        for (int i = 0; i < c.frames; ++i)
            expected = (expected + (engine::Vector2{1.0f, 0.0f} - expected) * t).normalized();
        engine::Runtime::RunFrames(c.frames, kFrame);
        EXPECT_NEAR(mover->flightDirection.x, expected.x, 2e-3f);
        EXPECT_NEAR(mover->flightDirection.y, expected.y, 2e-3f);
        // The angle kept beside the direction has to describe the same heading after turning.
        EXPECT_NEAR(mover->FollowAngle, Math2D::VectorAngle(mover->flightDirection), 1e-3f);
    }
}

TEST_F(MissileTest, EachShotCostsOnePointOfHealthUnlessImmune) {
    // Three points of health mean three hits: two hits of 500 leave 1, and a third one of only 1
    // damage removes the missile. The size of the damage does not count.
    Missile* missile = MakeMissile(3.0f);
    engine::Runtime::RunFrames(1, kFrame);
    WeaponStageData heavy;
    heavy.Damage = 500.0f;
    // The handle is asked before the raw pointer is used again, since the pointer itself cannot
    // tell whether the missile still exists.
    engine::Ref<Missile> handle = missile;
    missile->TakeDamage(500.0f, heavy);
    missile->TakeDamage(500.0f, heavy);
    engine::Runtime::RunFrames(1, kFrame);
    ASSERT_TRUE(handle);
    EXPECT_FLOAT_EQ(missile->CurrentHealth(), 1.0f);
    missile->TakeDamage(1.0f, heavy);
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_FALSE(handle);

    Missile* immune = MakeMissile(1.0f);
    // With one point of health the first of the five hits would be enough to end it, were it not
    // immune.
    immune->ImmunityFromBullet = true;
    engine::Ref<Missile> immuneHandle = immune;
    for (int i = 0; i < 5; ++i) immune->TakeDamage(1.0f, heavy);
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_TRUE(immuneHandle);
}

TEST_F(MissileTest, HitOnAnEnemyUsesTheWeaponsLiveStageAndReportsTheLanding) {
    Enemy* enemy = MakeEnemy({0.0f, 0.0f, 0.0f}, 10.0f);
    auto* weapon = engine::GameObject::Create("Launcher")->AddComponent<StageWeapon>();
    weapon->SubscribeOnMissileLand(AgentEventListener(&RecordLanding));
    Missile* missile = MakeMissile();
    missile->parentWeapon = weapon;
    // The stage's damage is still 0 during these frames. A missile that noted its damage at launch
    // would leave the enemy at 10 instead of 10 - 4 = 6.
    engine::Runtime::RunFrames(2, kFrame);
    // Upgraded in flight: the hit reads the stage at the moment it lands.
    weapon->stage.Damage = 4.0f;
    engine::Ref<Missile> handle = missile;
    // The hit is made by a direct call, so no colliders need to meet. It lowers the enemy's health
    // at once, while the missile's own removal is checked one frame later.
    missile->DoCollisionDamage(*enemy);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 6.0f);
    ASSERT_EQ(g_landings.size(), 1u);
    EXPECT_EQ(g_landings[0].hitObject.get(), &enemy->gameObject());
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_FALSE(handle);
}

// MakeMissile puts the missile on the player's side, the same as the wingman's agent. Such a
// contact must neither hurt the agent nor use up the missile.
TEST_F(MissileTest, SameSideTouchesNothing) {
    Missile* missile = MakeMissile();
    engine::GameObject* wingmanObject = engine::GameObject::Create("Wingman");
    auto* wingman = wingmanObject->AddComponent<Agent>();
    wingman->SetSide(ShieldOwnerType::Player);
    wingman->SetCurrentHealth(10.0f);
    engine::Runtime::RunFrames(1, kFrame);
    engine::Ref<Missile> handle = missile;
    missile->DoCollisionDamage(*wingman);
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_TRUE(handle);
    EXPECT_FLOAT_EQ(wingman->CurrentHealth(), 10.0f);
}

// The launcher's enemy died and took its weapon along while the missile flew on.
TEST_F(MissileTest, MissileLandingAfterItsWeaponIsGoneStillHitsAndIsRemoved) {
    Enemy* enemy = MakeEnemy({0.0f, 0.0f, 0.0f}, 10.0f);
    engine::GameObject* launcher = engine::GameObject::Create("Launcher");
    auto* weapon = launcher->AddComponent<StageWeapon>();
    // A damage of 4 would leave the enemy at 6, so the final check for 10 shows that the lost
    // weapon's stage was not used.
    weapon->stage.Damage = 4.0f;
    weapon->SubscribeOnMissileLand(AgentEventListener(&RecordLanding));
    Missile* missile = MakeMissile();
    missile->parentWeapon = weapon;
    engine::Runtime::RunFrames(1, kFrame);
    // After the next frame the missile's reference to its weapon reads as empty. The listener was
    // subscribed at that weapon, so no landing is recorded either.
    engine::Destroy(launcher);
    engine::Runtime::RunFrames(1, kFrame);
    ASSERT_FALSE(missile->parentWeapon);

    engine::Ref<Missile> handle = missile;
    missile->DoCollisionDamage(*enemy);
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_TRUE(g_landings.empty());
    EXPECT_FALSE(handle);
    // Without its weapon the missile hits with a fresh stage: no damage to speak of.
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 10.0f);
}

// An enemy missile homing on the player's ship, which is destroyed while the missile flies.
TEST_F(MissileTest, DestroyOnTargetLostEndsTheMissileWhenItsTrackerSearchesAgain) {
    // Both settings run through the same steps, so the flag is the only thing that can make the
    // results differ.
    for (const bool destroyOnLost : {true, false}) {
        SCOPED_TRACE(destroyOnLost);
        engine::GameObject* ship = engine::GameObject::Create("Ship");
        ship->transform().SetPosition({0.0f, 30.0f, 0.0f});
        auto* player = ship->AddComponent<Agent>();
        player->SetSide(ShieldOwnerType::Player);
        players->PlayerComponent = player;
        Missile* missile = MakeMissile();
        // Overrides the player's side set by MakeMissile, as this missile hunts the player.
        missile->SetSide(ShieldOwnerType::Enemy);
        missile->DestroyOnTargetLost = destroyOnLost;
        missile->MyMover->targetOption = TargetOption::Player;
        engine::Ref<Missile> handle = missile;
        // The tracker must have found the ship before it is destroyed; otherwise the test would
        // cover a missile that never had a target rather than one that lost it.
        engine::Runtime::RunFrames(3, kFrame);
        ASSERT_TRUE(handle);
        ASSERT_NE(missile->UsedTracker(), nullptr);
        EXPECT_EQ(missile->UsedTracker()->GetTrackingState(), TrackingState::Tracking);
        engine::Destroy(ship);
        engine::Runtime::RunFrames(3, kFrame);
        EXPECT_EQ(static_cast<bool>(handle), !destroyOnLost);
        // The world is not reset between the two passes, so a surviving missile is removed by hand
        // and one more frame is run before the next pass.
        if (handle) engine::Destroy(&missile->gameObject());
        engine::Runtime::RunFrames(1, kFrame);
    }
}

TEST_F(MissileTest, MissileOutsideTheDestroyRegionIsRemoved) {
    Missile* missile = MakeMissile();
    // It flies upwards at 10 units a second, which is 0.2 a frame, so its first move takes it from
    // 49.9 to about 50.1.
    missile->transform().SetPosition({0.0f, 49.9f, 0.0f});
    missile->MyMover->SetSpeed(10.0f);
    engine::Ref<Missile> handle = missile;
    engine::Runtime::RunFrames(3, kFrame);
    EXPECT_FALSE(handle);
}

// Adds the weapon manager whose container objects become the parents of launched missiles, chosen
// by the side of the launcher.
class MissileWeaponTest : public MissileTest {
protected:
    void SetUp() override {
        MissileTest::SetUp();
        weapons = Make<WeaponManager>("WeaponManager");
        weapons->PlayerMissileParent = engine::GameObject::Create("PlayerMissiles");
        weapons->EnemyMissileParent = engine::GameObject::Create("EnemyMissiles");
        weapons->WingmanMissileParent = engine::GameObject::Create("WingmanMissiles");
    }
    WeaponManager* weapons = nullptr;
};

TEST_F(MissileWeaponTest, PlayerLauncherPreparesItsTemplatesAndLaunchesUnderThePlayersContainer) {
    engine::GameObject* go = engine::GameObject::Create("Launcher");
    // The launcher stays inactive until its stages and listener are in place, because switching it
    // on is what prepares the template from the first stage.
    go->SetActive(false);
    auto* launcher = go->AddComponent<PlayerMissileWeapon>();
    MissileWeaponStageData first;
    first.Damage = 3.0f;
    first.Health = 0.0f;
    first.Speed = 6.0f;
    first.FireAngle = 30;
    first.LifeTime = 2.0f;
    // The two stages differ only in health, 0 against 3, and that alone decides below whether
    // shots can stop the missile.
    MissileWeaponStageData second = first;
    second.Health = 3.0f;
    launcher->Stages = {first, second};
    launcher->SubscribeOnShotFire(AgentEventListener(&RecordFire));
    go->SetActive(true);

    ASSERT_TRUE(launcher->missileTemplate);
    engine::GameObject* templateObject = launcher->missileTemplate.get();
    // The template is an inactive child of the launcher and does not fly itself; FireMissile makes
    // an active copy of it.
    EXPECT_FALSE(templateObject->activeSelf());
    EXPECT_EQ(templateObject->transform().parent(), &go->transform());
    ASSERT_TRUE(launcher->missileScript);
    EXPECT_TRUE(launcher->missileScript->ImmunityFromBullet);  // no missile health: shots cannot stop it
    EXPECT_EQ(launcher->missileScript->MyMover->targetOption, TargetOption::RandomEnemy);
    EXPECT_EQ(launcher->missileScript->MyMover->FireAngle, 30);

    // With two stages the valid indexes are 0 and 1. An index of 2 is refused and leaves the
    // current stage as it was.
    launcher->SetStageIndex(2);
    EXPECT_EQ(launcher->StageIndex(), 0);
    launcher->SetStageIndex(1);
    // Read again through the launcher after the stage change instead of using a pointer kept from
    // the first stage.
    ASSERT_TRUE(launcher->missileScript);
    EXPECT_FALSE(launcher->missileScript->ImmunityFromBullet);
    EXPECT_FLOAT_EQ(launcher->missileScript->Health, 3.0f);

    // The launcher moves only after its template was prepared, so the copy must take its place
    // from the launcher at the moment of firing.
    go->transform().SetPosition({1.0f, 2.0f, 0.0f});
    engine::GameObject* copy = launcher->FireMissile();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &weapons->PlayerMissileParent->transform());
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_FLOAT_EQ(copy->transform().position().x, 1.0f);
    ASSERT_EQ(g_fireAngles.size(), 1u);
    // The event carries 0 and not the stage's FireAngle of 30, which goes to the mover instead.
    EXPECT_FLOAT_EQ(g_fireAngles[0], 0.0f);
    engine::Ref<engine::GameObject> handle = copy;
    // 60 frames are 1.2 seconds, inside the lifetime of 2; the next 60 bring it to 2.4 seconds.
    engine::Runtime::RunFrames(60, kFrame);
    EXPECT_TRUE(handle);
    engine::Runtime::RunFrames(60, kFrame);
    EXPECT_FALSE(handle);  // its lifetime of 2 seconds is over
}

TEST_F(MissileWeaponTest, EnemyLauncherKeepsItsTemplatesLaunchAngleAndHomesOnThePlayer) {
    engine::GameObject* go = engine::GameObject::Create("EnemyLauncher");
    go->SetActive(false);
    auto* launcher = go->AddComponent<EnemyMissileWeapon>();
    // Set to something other than 0 so the check below can tell the cases apart: the player's
    // launcher copies its stage's angle to the mover, this one leaves the mover at 0.
    launcher->Settings.FireAngle = 45;
    launcher->Settings.LifeTime = 1.0f;
    go->SetActive(true);
    ASSERT_TRUE(launcher->missileScript);
    MissileMover* mover = launcher->missileScript->MyMover.get();
    EXPECT_EQ(mover->targetOption, TargetOption::Player);
    EXPECT_EQ(mover->FireAngle, 0);
    engine::GameObject* copy = launcher->FireMissile();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &weapons->EnemyMissileParent->transform());
    EXPECT_EQ(copy->GetComponent<Missile>()->Side(), ShieldOwnerType::Enemy);
}

// The copy a launcher fires must steer by a tracker that follows the launcher's option, not fly on along
// its launch angle.
TEST_F(MissileWeaponTest, LaunchedMissileTurnsOntoItsTarget) {
    engine::GameObject* ship = engine::GameObject::Create("Ship");
    ship->transform().SetPosition({20.0f, 0.0f, 0.0f});
    auto* player = ship->AddComponent<Agent>();
    player->SetSide(ShieldOwnerType::Player);
    players->PlayerComponent = player;

    engine::GameObject* go = engine::GameObject::Create("EnemyLauncher");
    go->SetActive(false);
    auto* launcher = go->AddComponent<EnemyMissileWeapon>();
    // The speed keeps the missile well short of the ship at x = 20 during its one second of
    // flight. A turn speed of 200 closes 200 × 0.04 × 0.02 = 0.16 of the gap a frame, enough to
    // come round within the 50 frames.
    launcher->Settings.Speed = 2.0f;
    launcher->Settings.TurnSpeed = 200.0f;
    launcher->Settings.LifeTime = 10.0f;
    go->SetActive(true);
    engine::GameObject* copy = launcher->FireMissile();
    ASSERT_NE(copy, nullptr);
    engine::Runtime::RunFrames(50, kFrame);

    auto* mover = copy->GetComponent<MissileMover>();
    ASSERT_NE(mover, nullptr);
    ASSERT_NE(mover->tracker(), nullptr);
    // Target() is the option the tracker follows, CurrentTarget() the agent it found by it. Both
    // are checked because a copy could hold the right option and still have no agent.
    EXPECT_EQ(mover->tracker()->Target(), TargetOption::Player);
    EXPECT_EQ(mover->tracker()->CurrentTarget(), player);
    // Launched upwards, it now flies towards the ship on its right.
    EXPECT_GT(mover->flightDirection.x, 0.95f);
    EXPECT_GT(copy->transform().position().x, 1.0f);
}

}  // namespace
