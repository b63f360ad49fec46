/*
 * Drives enemy fire control and the weapon modifiers frame by frame and checks shot counts, firing
 * flags, transforms and lifetimes. CountingWeapon turns each shot into a counter, so rates can be
 * read off without bullets. Tests that depend on the level kind enter a state before they build
 * enemies or guns, then set the fields, and only then run frames, because the components do their
 * work during those frames. A test that needs a second world resets the runtime in between.
 */
#include "corvane/weapons/HandleWeapon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/World.h>

#include "../LevelFixture.h"
#include "corvane/weapons/MissileWeapon.h"
#include "corvane/weapons/WeaponMod_Duplicator.h"
#include "corvane/weapons/WeaponMod_RateControl.h"
#include "corvane/weapons/WeaponMod_Rotation.h"
#include "data/BalanceValueManager.h"
#include "data/EnemyManager.h"
#include "data/EnemyProgression.h"
#include "flow/GameStates.h"

using namespace Corvane;

namespace {

// 0.02 s a frame, so a gun at 5 shots a second fires about once every 10 frames.
constexpr double kFrame = 1.0 / 50.0;

// A gun that counts its shots.
class CountingWeapon : public NormalWeapon {
public:
    // Held by the gun itself, so a test can set one gun's rate without touching shared weapon
    // data.
    WeaponStageData stage;
    int shots = 0;
    WeaponStageData* CurrentStage() override { return &stage; }
    void Fire() override { ++shots; }
};

class FireControlTest : public LevelFixture {
protected:
    // An enemy with a weapon parent holding one counting gun (5 shots a second) and a fire control.
    struct Armed {
        // Plain pointers that keep nothing alive. A test that looks at an object after the enemy's
        // death must take a Ref to it beforehand.
        Enemy* enemy;
        HandleWeapon* control;
        engine::GameObject* weaponParent;
        CountingWeapon* gun;
    };
    Armed MakeArmedEnemy(float startDelay) {
        Enemy* enemy = MakeEnemy({0.0f, 0.0f, 0.0f});
        engine::GameObject* parent = engine::GameObject::Create("Weapons", &enemy->transform());
        engine::GameObject* gunObject = engine::GameObject::Create("Gun", &parent->transform());
        // Kept inactive until the rate is set, so that activation already finds a stage with Rate
        // 5.
        gunObject->SetActive(false);
        auto* gun = gunObject->AddComponent<CountingWeapon>();
        gun->stage.Rate = 5.0f;
        gunObject->SetActive(true);
        auto* control = enemy->gameObject().AddComponent<HandleWeapon>();
        // Parent and delay are set after the component is added, so no frame may run before this
        // function returns.
        control->WeaponParent = parent;
        control->WeaponStartDelay = startDelay;
        return {enemy, control, parent, gun};
    }
};

TEST_F(FireControlTest, EnemiesHoldFireInTheEndlessStageAndFireAfterTheDelayInAGalaxyLevel) {
    EnterState<InfiniteLevelState>();
    Armed endless = MakeArmedEnemy(0.5f);
    // 100 frames are 2 s, four times the start delay, so the silence cannot be the delay still
    // running.
    engine::Runtime::RunFrames(100, kFrame);
    // In the endless stage the control does not even collect its guns, whereas in the galaxy level
    // below the list is filled while the delay is still running.
    EXPECT_TRUE(endless.control->weapons.empty());
    EXPECT_EQ(endless.gun->shots, 0);
    EXPECT_FALSE(endless.gun->IsFiring());

    // Starts a fresh world for the second half; the pointers in endless must not be used from here
    // on. The fixture has to be set up again before a state is entered.
    engine::Runtime::Reset();
    SetUp();
    EnterState<GalaxyLevelState>();
    Armed galaxy = MakeArmedEnemy(0.5f);
    engine::Runtime::RunFrames(20, kFrame);  // 0.4 s: still waiting
    EXPECT_EQ(galaxy.gun->shots, 0);
    ASSERT_EQ(galaxy.control->weapons.size(), 1u);
    engine::Runtime::RunFrames(80, kFrame);
    EXPECT_TRUE(galaxy.control->IsFiring());
    // 100 frames in all make 2 s. Less the 0.5 s delay, 1.5 s at 5 a second give 7.5 shots, with
    // some room for the first shot and frame rounding.
    EXPECT_GE(galaxy.gun->shots, 7);
    EXPECT_LE(galaxy.gun->shots, 9);
}

TEST_F(FireControlTest, DeathMovesTheWeaponParentUnderTheEnemyManagerForTheRemainTime) {
    EnterState<GalaxyLevelState>();
    auto* enemies = Make<EnemyManager>("EnemyManager");
    Armed armed = MakeArmedEnemy(0.0f);
    armed.control->BulletRemainTime = 1.0f;
    engine::Runtime::RunFrames(5, kFrame);
    // The gun has to be firing before the death, or the later check that it stopped would prove
    // nothing.
    ASSERT_TRUE(armed.gun->IsFiring());
    // The Ref turns false once the object is destroyed, which is how the end of the remain time is
    // seen below.
    engine::Ref<engine::GameObject> parent = armed.weaponParent;
    armed.enemy->StartDestroy();
    engine::Runtime::RunFrames(2, kFrame);
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->transform().parent(), &enemies->transform());
    EXPECT_FALSE(armed.gun->IsFiring());
    // With the 2 frames above this makes 1.04 s since the death, just past the remain time of 1 s.
    engine::Runtime::RunFrames(50, kFrame);
    EXPECT_FALSE(parent);
}

TEST_F(FireControlTest, WithoutAnEnemyManagerTheDetachedWeaponParentStaysAtTheRootAndItIsLogged) {
    EnterState<GalaxyLevelState>();
    Armed armed = MakeArmedEnemy(0.0f);
    engine::Runtime::RunFrames(2, kFrame);
    engine::Ref<engine::GameObject> parent = armed.weaponParent;
    // Opened before the death so that the warning raised while detaching is caught.
    engine::ScopedLogCapture log(true);
    armed.enemy->StartDestroy();
    engine::Runtime::RunFrames(2, kFrame);
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->transform().parent(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "EnemyManager missing"));
}

TEST_F(FireControlTest, RateStepsPlayFiveShotsASecondThenPauseInALoop) {
    engine::GameObject* go = engine::GameObject::Create("Gun");
    auto* gun = go->AddComponent<CountingWeapon>();
    auto* rates = go->AddComponent<WeaponMod_RateControl>();
    // Each step is a duration in seconds and a rate: 2 s at 5 shots a second, then 1 s at 0, a
    // cycle of 150 frames.
    rates->Steps = {{2.0f, 5.0f}, {1.0f, 0.0f}};
    rates->Loop = true;
    gun->SetIsFiring(true);
    // One frame lets the first step begin, so the windows counted below line up with the steps.
    engine::Runtime::RunFrames(1, kFrame);

    int before = gun->shots;
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        engine::Runtime::RunFrames(100, kFrame);  // two seconds at five a second
        // 100 frames at one shot per 10 frames are 10 shots; one more or less is allowed for shots
        // that fall on a window's edge.
        EXPECT_GE(gun->shots - before, 9);
        EXPECT_LE(gun->shots - before, 11);
        before = gun->shots;
        engine::Runtime::RunFrames(48, kFrame);  // the pause, short of its end
        EXPECT_EQ(gun->shots, before);
        engine::Runtime::RunFrames(2, kFrame);
        // The last two frames of the pause may already bring the next cycle's first shot, so the
        // count is taken anew.
        before = gun->shots;
    }

    gun->StartDestroy();
    EXPECT_FLOAT_EQ(gun->Rate(), 0.0f);
    EXPECT_FALSE(gun->IsFiring());
    // 200 frames are 4 s, longer than the 3 s cycle; a step loop still running would have set the
    // rate back to 5.
    engine::Runtime::RunFrames(200, kFrame);
    EXPECT_FLOAT_EQ(gun->Rate(), 0.0f);
}

TEST_F(FireControlTest, EmptyRateStepsEndWithoutSpinning) {
    engine::GameObject* go = engine::GameObject::Create("Gun");
    auto* gun = go->AddComponent<CountingWeapon>();
    gun->SetRate(5.0f);
    auto* rates = go->AddComponent<WeaponMod_RateControl>();
    rates->Loop = true;
    // With looping on and no step to wait for, a loop that did not end would hang here, so
    // returning at all is part of the check.
    engine::Runtime::RunFrames(10, kFrame);
    EXPECT_FLOAT_EQ(gun->Rate(), 5.0f);
}

TEST_F(FireControlTest, DuplicatorSpreadsCopiesAtEqualAnglesAroundTheParent) {
    struct Case {
        int num;
        DuplicateRotation rotation;
    };
    for (const Case c : {Case{3, DuplicateRotation::Rotate}, Case{3, DuplicateRotation::Keep},
                         Case{0, DuplicateRotation::Rotate}}) {
        SCOPED_TRACE(testing::Message() << c.num << " copies");
        engine::Runtime::Reset();
        engine::GameObject* parent = engine::GameObject::Create("Weapons");
        parent->transform().SetPosition({2.0f, 1.0f, 0.0f});
        engine::GameObject* go = engine::GameObject::Create("Gun", &parent->transform());
        go->transform().SetPosition({4.0f, 1.0f, 0.0f});  // 2 to the right of the parent
        go->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 10.0f));
        auto* gun = go->AddComponent<CountingWeapon>();
        auto* duplicator = go->AddComponent<WeaponMod_Duplicator>();
        duplicator->DuplicateNum = c.num;
        duplicator->Rotation = c.rotation;
        // More than one frame, so that copies which still carried the modifier would have time to
        // duplicate themselves and raise the child count.
        engine::Runtime::RunFrames(3, kFrame);

        ASSERT_EQ(duplicator->copies.size(), static_cast<size_t>(c.num));
        EXPECT_EQ(parent->transform().childCount(), c.num + 1);  // copies do not multiply
        for (int i = 0; i < c.num; ++i) {
            NormalWeapon* copy = duplicator->copies[static_cast<size_t>(i)].get();
            ASSERT_NE(copy, nullptr);
            // Three copies and the source share the circle: 360 / 4 = 90 degrees. The fixed 90
            // fits only three copies; with zero this loop is skipped. Around the parent at (2, 1)
            // the copies land at (2, 3), (0, 1) and (2, -1).
            const float d = 90.0f * static_cast<float>(i + 1);
            const engine::Vector3 p = copy->transform().position();
            EXPECT_NEAR(p.x, 2.0f + 2.0f * std::cos(d * 0.017453292f), 1e-4f);
            EXPECT_NEAR(p.y, 1.0f + 2.0f * std::sin(d * 0.017453292f), 1e-4f);
            // Rotate adds the orbit step to the source's own 10 degrees, giving 100, 190 and 280;
            // Keep leaves each copy at 10.
            const float expectedZ = c.rotation == DuplicateRotation::Rotate ? 10.0f + d : 10.0f;
            // Adding 360 before the remainder makes an angle reported as -80 compare equal to 280.
            EXPECT_NEAR(std::fmod(copy->transform().eulerAngles().z + 360.0f, 360.0f),
                        std::fmod(expectedZ, 360.0f), 1e-2f);
            EXPECT_TRUE(copy->IsFiring());
            EXPECT_EQ(copy->GetComponent<WeaponMod_Duplicator>(), nullptr);
        }
        EXPECT_FALSE(gun->IsFiring());  // the source keeps its own fire control
        // Destroying the source must silence its copies too.
        gun->StartDestroy();
        for (auto& copy : duplicator->copies) EXPECT_FALSE(copy->IsFiring());
    }
}

// Enemies never fire in the endless stages; the copies of a duplicated gun are no exception.
TEST_F(FireControlTest, DuplicatedCopiesFireOnlyOutsideTheEndlessStage) {
    for (const bool endless : {true, false}) {
        SCOPED_TRACE(endless ? "endless stage" : "galaxy level");
        engine::Runtime::Reset();
        // The reset also drops what the fixture prepared, so it is set up again before the state
        // is entered.
        SetUp();
        if (endless) {
            EnterState<InfiniteLevelState>();
        } else {
            EnterState<GalaxyLevelState>();
        }
        engine::GameObject* parent = engine::GameObject::Create("Weapons");
        engine::GameObject* go = engine::GameObject::Create("Gun", &parent->transform());
        go->transform().SetPosition({1.0f, 0.0f, 0.0f});
        go->AddComponent<CountingWeapon>()->stage.Rate = 5.0f;
        go->AddComponent<WeaponMod_Duplicator>()->DuplicateNum = 2;
        engine::Runtime::RunFrames(50, kFrame);
        auto* duplicator = go->GetComponent<WeaponMod_Duplicator>();
        ASSERT_EQ(duplicator->copies.size(), 2u);
        for (auto& copy : duplicator->copies) {
            ASSERT_TRUE(copy);
            EXPECT_EQ(copy->IsFiring(), !endless);
            const int shots = static_cast<CountingWeapon*>(copy.get())->shots;
            if (endless) {
                EXPECT_EQ(shots, 0);
            } else {
                // 50 frames are 1 s, about 5 shots; 4 leaves room for the frames spent on making
                // the copies.
                EXPECT_GE(shots, 4);
            }
        }
    }
}

// The source weapon has been scaled to the enemy level when it was set up; its copies carry that stage.
TEST_F(FireControlTest, DuplicatedEnemyWeaponIsScaledToTheEnemyLevelOnce) {
    auto* balance = Make<BalanceValueManager>("Balance");
    auto* progression = balance->gameObject().AddComponent<EnemyProgression>();
    // Level index 2 picks the factor 3.0.
    progression->DamageIncreaseFactors = {0.0f, 1.0f, 3.0f};
    balance->enemyProgression = progression;
    data->gameData->SetInfiniteLevelIndex(2);

    Enemy* enemy = MakeEnemy({0.0f, 0.0f, 0.0f});
    enemy->DamageLevelCurve.keys = {{0.0f, 1.0f, 0.0f, 0.0f}};
    enemy->damageData.critChance = 12.0f;
    engine::GameObject* parent = engine::GameObject::Create("Weapons", &enemy->transform());
    engine::GameObject* go = engine::GameObject::Create("Launcher", &parent->transform());
    go->transform().SetPosition({1.0f, 0.0f, 0.0f});
    // Damage and modifier must be in place before activation, because the scaling happens there:
    // the next checks pass without a single frame run.
    go->SetActive(false);
    auto* launcher = go->AddComponent<EnemyMissileWeapon>();
    launcher->Settings.Damage = 10.0f;
    go->AddComponent<WeaponMod_Duplicator>()->DuplicateNum = 1;
    go->SetActive(true);
    // 10 times the factor 3.0. The crit chance is taken over from the enemy's damage data.
    EXPECT_FLOAT_EQ(launcher->Settings.Damage, 30.0f);
    EXPECT_FLOAT_EQ(launcher->Settings.critChance, 12.0f);

    engine::Runtime::RunFrames(2, kFrame);
    auto* duplicator = go->GetComponent<WeaponMod_Duplicator>();
    ASSERT_EQ(duplicator->copies.size(), 1u);
    auto* copy = dynamic_cast<EnemyMissileWeapon*>(duplicator->copies[0].get());
    ASSERT_NE(copy, nullptr);
    // Scaling the copy a second time would give 90.
    EXPECT_FLOAT_EQ(copy->Settings.Damage, 30.0f);
    // The copy's missile template is its own, filled with the copy's (once scaled) numbers.
    ASSERT_TRUE(copy->missileScript);
    EXPECT_NE(copy->missileScript.get(), launcher->missileScript.get());
    EXPECT_FLOAT_EQ(copy->missileScript->Damage, 30.0f);
}

TEST_F(FireControlTest, RotationModifierCirclesTheParentOnceEveryFourSecondsAtNinetyDegrees) {
    engine::GameObject* parent = engine::GameObject::Create("Weapons");
    parent->transform().SetPosition({1.0f, 1.0f, 0.0f});
    engine::GameObject* go = engine::GameObject::Create("Gun", &parent->transform());
    go->transform().SetPosition({1.0f, 3.0f, 0.0f});  // 2 above the parent: base angle 90
    auto* rotation = go->AddComponent<WeaponMod_Rotation>();
    rotation->RotationSpeed = 90.0f;
    engine::Runtime::RunFrames(1, kFrame);
    // The first frame may already have turned the gun, so the quarter turn is measured from here:
    // 50 frames of 0.02 s at 90 degrees a second.
    const float afterStart = rotation->orbitAngle;
    engine::Runtime::RunFrames(50, kFrame);  // one more second: a quarter turn
    EXPECT_NEAR(rotation->orbitAngle - afterStart, 90.0f, 1e-2f);
    // orbitAngle counts from the gun's starting place, so the base angle of 90 is added to get its
    // position, while its own z rotation follows orbitAngle alone.
    const float a = (rotation->orbitAngle + 90.0f) * 0.017453292f;
    EXPECT_NEAR(go->transform().position().x, 1.0f + 2.0f * std::cos(a), 1e-3f);
    EXPECT_NEAR(go->transform().position().y, 1.0f + 2.0f * std::sin(a), 1e-3f);
    EXPECT_NEAR(go->transform().eulerAngles().z, std::fmod(rotation->orbitAngle, 360.0f), 1e-2f);

    engine::Runtime::RunFrames(150, kFrame);  // four seconds in all: back where it started
    // Compared with the current orbitAngle, so the check holds whether that angle wraps at 360 or
    // keeps growing.
    EXPECT_NEAR(go->transform().position().x,
                1.0f + 2.0f * std::cos((rotation->orbitAngle + 90.0f) * 0.017453292f), 1e-3f);
}

}  // namespace
