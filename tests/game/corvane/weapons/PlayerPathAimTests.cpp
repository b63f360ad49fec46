/*
 * Checks how the player's path gun picks its target and turns towards it, once mounted on a ship
 * and once on an attack drone. Targets are announced together with a targeting drone type, and a
 * gun reacts only to the type meant for it. The ship's gun turns itself step by step, while the
 * drone's gun passes its angle on to the DroneController above it.
 */
#include "corvane/weapons/PlayerPathWeapon.h"

#include <gtest/gtest.h>

#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/particles/ParticleSystem.h>

#include "AimTargets.h"
#include "foundation/EventManager.h"
#include "ship/DroneController.h"
#include "ship/TargetIconControl.h"

using namespace Corvane;

namespace {

constexpr double kFrame = 1.0 / 50.0;

// The gun's angle as -180 to 180 around 0.
float Signed(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

class PlayerPathAimTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // A gun two levels below `root` (ship and its "Weapons", or drone and its body).
    static PlayerPathWeapon* MakeGun(engine::GameObject* root, int itemType) {
        // The gun must hang exactly two levels below the root, the same depth on a ship as on a
        // drone.
        engine::GameObject* mid = engine::GameObject::Create("Weapons", &root->transform());
        engine::GameObject* go = engine::GameObject::Create("Gun", &mid->transform());
        // Kept inactive until item type, side and fire angle are set, so that the gun starts with
        // them.
        go->SetActive(false);
        go->AddComponent<engine::ParticleSystem>();
        auto* gun = go->AddComponent<PlayerPathWeapon>();
        gun->itemType = static_cast<ItemType>(itemType);
        gun->SetFiringSide(ShieldOwnerType::Player);
        gun->Stages.FireAngle = 0;
        go->SetActive(true);
        return gun;
    }

    // Both offsets get the same value, so one helper serves the ship's gun and the drone's gun.
    static TargetIconControl* MakeIcons(engine::Vector2 lead) {
        auto* icons = engine::GameObject::Create("Icons")->AddComponent<TargetIconControl>();
        icons->WeaponLeadTargetOffset = lead;
        icons->DroneLeadTargetOffset = lead;
        return icons;
    }
};

TEST_F(PlayerPathAimTest, ShipGunTurnsOneStepAFrameTowardsTheLockedTargetButNeverBehindTheShip) {
    engine::GameObject* ship = engine::GameObject::Create("Ship");
    PlayerPathWeapon* gun = MakeGun(ship, PlayerPathWeapon::ProjectileGunItemType);
    engine::Runtime::RunFrames(1, kFrame);

    // Straight below the ship: the gun rests at its fire angle, swinging a step around it.
    TargetIconControl* below = MakeIcons({0.0f, -5.0f});
    AimTargets::AnnounceNewTarget(AimTargets::MakeEnemy({0.0f, -5.0f, 0.0f}, below),
                                  PlayerPathWeapon::GunTargetingDroneType);
    // The gun moves a full degree at a time and so swings around its goal. The check allows one
    // step plus a little rounding.
    engine::Runtime::RunFrames(20, kFrame);
    ASSERT_TRUE(gun->aimTarget);
    EXPECT_FLOAT_EQ(gun->desiredAngle, 0.0f);
    EXPECT_LE(std::fabs(Signed(gun->transform().eulerAngles().z)), 1.01f);

    // Up and to the left: 45 degrees, reached at one degree a frame.
    TargetIconControl* upLeft = MakeIcons({-5.0f, 5.0f});
    AimTargets::AnnounceNewTarget(AimTargets::MakeEnemy({-5.0f, 5.0f, 0.0f}, upLeft),
                                  PlayerPathWeapon::GunTargetingDroneType);
    // Twenty frames turn it about 20 degrees. The bounds of 17 and 22 allow for the swing it
    // starts from, and the 40 frames after that are more than the remaining way to 45.
    engine::Runtime::RunFrames(20, kFrame);
    EXPECT_NEAR(gun->desiredAngle, 45.0f, 1e-3f);
    const float after20 = Signed(gun->transform().eulerAngles().z);
    EXPECT_GT(after20, 17.0f);
    EXPECT_LT(after20, 22.0f);
    engine::Runtime::RunFrames(40, kFrame);
    EXPECT_NEAR(Signed(gun->transform().eulerAngles().z), 45.0f, 1.01f);

    // A lock meant for the drones' guns is not this gun's business; a lost lock brings it home.
    AimTargets::AnnounceTargetLost(PlayerPathWeapon::DroneTargetingDroneType);
    EXPECT_TRUE(gun->aimTarget);
    AimTargets::AnnounceTargetLost(PlayerPathWeapon::GunTargetingDroneType);
    EXPECT_FALSE(gun->aimTarget);
    // The way back from 45 degrees also goes by one degree a frame, so 60 frames are enough to be
    // home again.
    engine::Runtime::RunFrames(60, kFrame);
    EXPECT_LE(std::fabs(Signed(gun->transform().eulerAngles().z)), 1.01f);
}

TEST_F(PlayerPathAimTest, AttackDroneGunHandsItsAngleToTheDrone) {
    engine::GameObject* droneObject = engine::GameObject::Create("Drone");
    auto* drone = droneObject->AddComponent<DroneController>();
    // With no target the drone has to get its own resting angle of 10 through the gun.
    drone->fireAngle = 10.0f;
    PlayerPathWeapon* gun = MakeGun(droneObject, PlayerPathWeapon::AttackDroneItemType);
    engine::Runtime::RunFrames(2, kFrame);
    EXPECT_FLOAT_EQ(drone->CurrentFireAngle(), 10.0f);

    // Ignored: the ship gun's targeting drone.
    TargetIconControl* below = MakeIcons({0.0f, -5.0f});
    // The same enemy is announced twice with different types, so only the type can explain why the
    // first call is ignored.
    Agent* enemy = AimTargets::MakeEnemy({0.0f, -5.0f, 0.0f}, below);
    AimTargets::AnnounceNewTarget(enemy, PlayerPathWeapon::GunTargetingDroneType);
    EXPECT_FALSE(gun->aimTarget);
    AimTargets::AnnounceNewTarget(enemy, PlayerPathWeapon::DroneTargetingDroneType);
    // Two frames are enough to go from 10 to 180, as the drone receives the angle at once and not
    // in steps of one degree. The ship's gun would have stayed at 0 for this target.
    engine::Runtime::RunFrames(2, kFrame);
    // Behind is allowed for a drone: it gets 180.
    EXPECT_NEAR(drone->CurrentFireAngle(), 180.0f, 1e-3f);
}

}  // namespace
