/*
 * Checks what a missile's contact does to a shield and to the missile itself, depending on their
 * sides and the missile's tag. The contact handler is called directly, so no collision has to be
 * simulated, and a frame is run afterwards before the missile's survival is judged.
 */
#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>

#include "corvane/agents/Missile.h"
#include "corvane/movement/MissileMover.h"
#include "ship/ShieldController.h"

using namespace Corvane;

namespace {

class LiveStageWeapon : public NormalWeapon {
public:
    // Stays editable after launch, which lets a test change the damage while the missile is in
    // flight.
    WeaponStageData stage;
    WeaponStageData* CurrentStage() override { return &stage; }
};

class MissileShieldTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
};

TEST_F(MissileShieldTest, MissileTouchingAnOpposingShieldDamagesTheShieldWithTheLiveStage) {
    engine::GameObject* shieldObject = engine::GameObject::Create("Shield");
    auto* shield = shieldObject->AddComponent<ShieldController>();
    shield->side = ShieldOwnerType::Player;
    shield->currentHP = 20.0f;

    auto* weapon = engine::GameObject::Create("EnemyLauncher")->AddComponent<LiveStageWeapon>();
    engine::GameObject* go = engine::GameObject::Create("Missile");
    go->AddComponent<MissileMover>();
    auto* missile = go->AddComponent<Missile>();
    missile->SetSide(ShieldOwnerType::Enemy);
    missile->parentWeapon = weapon;
    engine::Runtime::RunFrames(1, 1.0 / 50.0);
    // Set only after the missile's first frame: 20 - 6 = 14 comes out only if the damage is read
    // from the weapon at contact.
    weapon->stage.Damage = 6.0f;

    engine::Ref<Missile> handle = missile;
    shield->HandleContactBegin(*go);
    EXPECT_FLOAT_EQ(shield->currentHP, 14.0f);
    engine::Runtime::RunFrames(1, 1.0 / 50.0);
    // The Ref is false because the contact destroyed the missile.
    EXPECT_FALSE(handle);
}

TEST_F(MissileShieldTest, OwnSideShieldsAndMinesAreIgnored) {
    engine::GameObject* shieldObject = engine::GameObject::Create("Shield");
    auto* shield = shieldObject->AddComponent<ShieldController>();
    shield->side = ShieldOwnerType::Enemy;
    shield->currentHP = 20.0f;
    engine::GameObject* go = engine::GameObject::Create("Missile");
    go->AddComponent<MissileMover>();
    auto* missile = go->AddComponent<Missile>();
    missile->SetSide(ShieldOwnerType::Enemy);
    engine::Runtime::RunFrames(1, 1.0 / 50.0);
    engine::Ref<Missile> handle = missile;
    // First contact: both sides are Enemy.
    shield->HandleContactBegin(*go);
    go->SetTag("Mine");
    // Now the sides oppose each other, so only the Mine tag can keep shield and missile unharmed.
    shield->side = ShieldOwnerType::Player;
    shield->HandleContactBegin(*go);
    engine::Runtime::RunFrames(1, 1.0 / 50.0);
    EXPECT_TRUE(handle);
    EXPECT_FLOAT_EQ(shield->currentHP, 20.0f);
}

}  // namespace
