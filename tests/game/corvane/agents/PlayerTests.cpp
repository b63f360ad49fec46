/*
 * Drives a player agent inside a level fixture and checks its health, damage guards, hiding,
 * firing and weapon handling. The set-up assembles the player object by hand and registers it with
 * the players manager, so the tests can reach it directly or through hub events. Health lives in
 * the active ship's record rather than in the agent, so a second player built inside a test reads
 * and changes the same number. Delayed effects are checked by running a fixed number of frames,
 * and the frame counts sit on either side of the time under test.
 */
#include "corvane/agents/Player.h"

#include <gtest/gtest.h>

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/physics/Collider2D.h>

#include "../LevelFixture.h"
#include "corvane/movement/PlayerMover.h"
#include "flow/GalaxyManager.h"
#include "ship/AutopilotManager.h"
#include "ship/DroneManager.h"
#include "ship/ShipModelSwitcher.h"

using namespace Corvane;
using engine::GameObject;
using engine::Runtime;

namespace {

// Ignores the event arguments, so the same method fits the immunity, firing, weapon and collision
// events; tests compare the number of deliveries.
struct Counter {
    int calls = 0;
    void Count(const GameEventArgs*) { ++calls; }
};

class PlayerTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        autopilot = Make<AutopilotManager>("Autopilot");
        // These two spots are what later tests look for: a hidden ship ends at y = -40, and an
        // unhidden one is given {0, -5} as its autopilot goal.
        autopilot->ShipHiddenPosition = {0, -40};
        autopilot->CenterSpot = {0, -5};
        playerObject = GameObject::Create("----------Player----------(Clone)");
        playerObject->AddComponent<PlayerMover>();
        capsule = playerObject->AddComponent<engine::CapsuleCollider2D>();
        model = GameObject::Create("Model", &playerObject->transform());
        playerObject->AddComponent<ShipModelSwitcher>()->activeShipModel = model;
        // Added last, so the mover, the collider and the switcher with its model are already on
        // the object when the player component is created.
        player = playerObject->AddComponent<Player>();
        players->PlayerObject = playerObject;
        players->PlayerComponent = player;
        // The creation immunity (0 seconds) is over after two frames.
        Runtime::RunFrames(3);
    }

    // Returns the health lost, measured around the call, so a guarded hit gives 0. A killing hit
    // is no use here: death refills the record, so 5 health before and 100 after would give -95.
    float Hit(float damage = 10.0f, DamageType type = DamageType::Plain) {
        WeaponStageData stage;
        stage.damageType = type;
        const float before = player->CurrentHealth();
        player->TakeDamage(damage, stage);
        return before - player->CurrentHealth();
    }

    AutopilotManager* autopilot = nullptr;
    GameObject* playerObject = nullptr;
    GameObject* model = nullptr;
    engine::CapsuleCollider2D* capsule = nullptr;
    Player* player = nullptr;
};

TEST_F(PlayerTest, HealthIsTheActiveShipRecord) {
    EXPECT_FLOAT_EQ(player->MaxHealth(), 100.0f);
    player->SetCurrentHealth(42.0f);
    EXPECT_FLOAT_EQ(ActiveShip().currHP, 42.0f);
    // Checks just the direction of the change, which leaves the exact amount free to depend on
    // other damage rules.
    EXPECT_GT(Hit(), 0.0f);
    EXPECT_LT(ActiveShip().currHP, 42.0f);
}

TEST_F(PlayerTest, DamageGuardsByGameStateAndFlags) {
    enum class State { None, Endless, Galaxy };
    struct Case {
        State state;
        bool ability;
        bool debug;
        bool hurts;
    };
    // The first row has to stay first: no branch leaves a state again, so once a later row has
    // entered one, "None" could no longer be tested. The endless row shows that the state alone
    // protects with both flags off, and the galaxy rows show that either flag is enough by itself.
    const Case cases[] = {
        {State::None, false, false, true},     {State::Galaxy, false, false, true},
        {State::Endless, false, false, false}, {State::Galaxy, true, false, false},
        {State::Galaxy, false, true, false},   {State::Galaxy, true, true, false},
    };
    for (const Case& c : cases) {
        if (c.state == State::Endless) EnterState<InfiniteLevelState>();
        if (c.state == State::Galaxy) EnterState<GalaxyLevelState>();
        player->ImmunityAbility = c.ability;
        players->SetDebugPlayerImmunity(c.debug);
        // Refilled for each row, so that earlier hits can't add up to a death, which would heal
        // the ship and upset the difference that Hit measures.
        ActiveShip().currHP = 100.0f;
        EXPECT_EQ(Hit() > 0.0f, c.hurts) << static_cast<int>(c.state) << c.ability << c.debug;
    }
}

// Puts all three protections in place at once and still expects the loss: 100 - 7 = 93.
TEST_F(PlayerTest, DegenerationIgnoresTheGuards) {
    EnterState<InfiniteLevelState>();
    player->ImmunityAbility = true;
    players->SetDebugPlayerImmunity(true);
    player->TakeDegenDamage(7.0f);
    EXPECT_FLOAT_EQ(ActiveShip().currHP, 93.0f);
    // Zero and negative amounts must be ignored. Were -3 simply subtracted, the ship would be
    // healed to 96.
    player->TakeDegenDamage(0.0f);
    player->TakeDegenDamage(-3.0f);
    EXPECT_FLOAT_EQ(ActiveShip().currHP, 93.0f);
}

TEST_F(PlayerTest, CreationImmunityStartsAfterOneFrameAndLastsItsTime) {
    GameObject* other = GameObject::Create("Second player");
    // Deactivated before the component is added, so creation waits for the activation below and
    // sees the invincibility time set in between.
    other->SetActive(false);
    auto* fresh = other->AddComponent<Player>();
    fresh->InvincibilityTime = 0.5f;
    other->SetActive(true);  // created now, with its authored time
    // Both counters are subscribed before the first frame runs, because the immunity switches on
    // during that frame and its event would otherwise be missed.
    Counter on, off;
    fresh->OnImmunityActivate.Subscribe(&on, &Counter::Count);
    fresh->OnImmunityDisabled.Subscribe(&off, &Counter::Count);
    EXPECT_FALSE(fresh->Immunity());
    Runtime::RunFrames(1);
    EXPECT_TRUE(fresh->Immunity());
    EXPECT_EQ(on.calls, 1);
    WeaponStageData stage;
    fresh->TakeDamage(10.0f, stage);
    // The second player shares the active ship's record, so an unguarded hit on it would show up
    // here as less than 100.
    EXPECT_FLOAT_EQ(ActiveShip().currHP, 100.0f);
    Runtime::RunFrames(20);  // 0.33 s
    EXPECT_TRUE(fresh->Immunity());
    // Brings the time since activation to 40 frames, about 0.67 s, which is past the 0.5 s set
    // above.
    Runtime::RunFrames(20);
    EXPECT_FALSE(fresh->Immunity());
    EXPECT_EQ(off.calls, 1);
}

TEST_F(PlayerTest, DeathInAGalaxyLevelFailsItHealsAndHides) {
    Make<GalaxyManager>("GalaxyManager");
    GalaxyLevelData galaxyLevel;
    galaxyLevel.levelStats.emplace();
    level->SetCurrentLevelData(&galaxyLevel);
    EnterState<GalaxyLevelState>();
    Enemy* enemy = MakeEnemy({0, 0, 0});
    // An enemy of the level: under a wave under the level's wave parent.
    GameObject* wave = GameObject::Create("Wave", &level->WaveParent->transform());
    enemy->transform().SetParent(&wave->transform(), true);
    // A reference that turns false once the object is destroyed, which lets the test see the
    // removal where a plain pointer would dangle.
    engine::Ref<GameObject> enemyObject = &enemy->gameObject();
    Counter stopped;
    player->OnStopFire.Subscribe(&stopped, &Counter::Count);
    engine::ScopedLogCapture log(true);

    // With 5 health left, a hit of 50 is meant to kill. The checks that follow run before any
    // frame does, so the failing of the level, the healing and the hiding must all happen inside
    // the damage call.
    ActiveShip().currHP = 5.0f;
    Hit(50.0f);

    EXPECT_TRUE(log.Contains(engine::LogType::Log, "palyer destroyed"));
    EXPECT_EQ(level->CurrentLevelData, nullptr);
    EXPECT_FLOAT_EQ(ActiveShip().currHP, 100.0f);
    EXPECT_TRUE(player->IsPlayerHidden());
    EXPECT_FALSE(model->activeSelf());
    EXPECT_FALSE(capsule->enabled());
    EXPECT_TRUE(playerObject->GetComponent<PlayerMover>()->PlayerMovementBlocked());
    EXPECT_EQ(autopilot->AutopilotState(), AutopilotManager::HiddenShipState);
    EXPECT_FLOAT_EQ(playerObject->transform().position().y, -40.0f);
    EXPECT_EQ(stopped.calls, 1);
    // Destroying the enemy takes effect with the next frame, unlike the state checked above. The
    // player object itself must survive: hiding switches off its model and collider, not the
    // object.
    Runtime::RunFrames(1);
    EXPECT_FALSE(enemyObject);  // the level's enemies went without reward
    EXPECT_TRUE(playerObject->activeSelf());
}

TEST_F(PlayerTest, UnhidingShowsTheShipAtOnceAndHandsBackControlAfterTwoSeconds) {
    player->HidePlayerShip();
    Counter started;
    player->OnStartFire.Subscribe(&started, &Counter::Count);
    player->UnHidePlayer();
    EXPECT_FALSE(player->IsPlayerHidden());
    EXPECT_TRUE(model->activeSelf());
    EXPECT_TRUE(autopilot->IsActive);
    EXPECT_EQ(autopilot->AutopilotState(), AutopilotManager::MoveToPointState);
    ASSERT_TRUE(autopilot->goal.has_value());
    EXPECT_EQ(*autopilot->goal, (engine::Vector2{0, -5}));
    // The hand-over is due after two seconds: 110 frames are still short of it, and the 15 that
    // follow make 125 frames, about 2.08 s. Until then the collider stays off and no start-fire
    // event is raised.
    Runtime::RunFrames(110);  // 1.83 s
    EXPECT_FALSE(capsule->enabled());
    EXPECT_EQ(started.calls, 0);
    Runtime::RunFrames(15);
    EXPECT_TRUE(capsule->enabled());
    EXPECT_FALSE(playerObject->GetComponent<PlayerMover>()->PlayerMovementBlocked());
    EXPECT_FALSE(autopilot->IsActive);  // the user had not switched it on
    EXPECT_EQ(started.calls, 1);
}

TEST_F(PlayerTest, TheEndlessStageBringsAHiddenShipBack) {
    player->HidePlayerShip();
    // The player is not called directly; it has to react to the hub's event by itself.
    hub->OnSwitchBackToInfiniteLevel();
    EXPECT_FALSE(player->IsPlayerHidden());
}

TEST_F(PlayerTest, FiringSwitchCallsStartAndStopOnChangesOnly) {
    Counter started, stopped;
    player->OnStartFire.Subscribe(&started, &Counter::Count);
    player->OnStopFire.Subscribe(&stopped, &Counter::Count);
    player->SetIsFiring(true);
    player->SetIsFiring(true);
    EXPECT_EQ(started.calls, 1);
    // Hiding stops the weapons but leaves the switch on, so the next write of false stops them again.
    player->HidePlayerShip();
    EXPECT_TRUE(player->IsFiring());
    EXPECT_EQ(stopped.calls, 1);
    player->SetIsFiring(false);
    EXPECT_EQ(stopped.calls, 2);
}

TEST_F(PlayerTest, WeaponStagesNeverGoBelowZero) {
    Counter up, down;
    player->OnWeaponUpgrade.Subscribe(&up, &Counter::Count);
    player->OnWeaponDowngrade.Subscribe(&down, &Counter::Count);
    // At stage 0 the stage stays put, yet the downgrade event is still raised.
    player->WeaponsDowngrade();
    EXPECT_EQ(player->CurrentStage(), 0);
    EXPECT_EQ(down.calls, 1);
    player->WeaponsUpgrade();
    player->WeaponsUpgrade();
    EXPECT_EQ(player->CurrentStage(), 2);
    EXPECT_EQ(up.calls, 2);
    // A negative stage is rejected, not clamped: the stage remains 2 and doesn't drop to 0.
    player->SetWeaponsStage(-1);
    EXPECT_EQ(player->CurrentStage(), 2);
    player->SetWeaponsStage(5);
    EXPECT_EQ(player->CurrentStage(), 5);
}

TEST_F(PlayerTest, TheShieldSphereFitsTheLargerColliderSide) {
    // The stats are indexed by ship type, so the list must reach that index. The reference below
    // is taken after the resize, since growing the vector may move its elements.
    ships->PlayerShipStats.resize(static_cast<size_t>(ActiveShip().shipType) + 1);
    ShipStatsSO::ShipModelData& model =
        ships->PlayerShipStats[static_cast<size_t>(ActiveShip().shipType)].shipModelData;
    model.collderSizeX = 3.5f;
    model.colliderSizeY = 2.0f;
    player->ShieldSphere = GameObject::Create("Sphere", &playerObject->transform());
    // The sphere is scaled in answer to this event, so the collider sizes and the sphere must be
    // in place before it. The larger side, 3.5, leads to a uniform scale of 0.5.
    hub->OnPlayerInstanced();
    EXPECT_EQ(player->ShieldSphere->transform().localScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
}

TEST_F(PlayerTest, PickUpsAreReportedWithTheirKind) {
    std::vector<PickUpKind> kinds;
    struct Sink {
        std::vector<PickUpKind>* kinds;
        void Pick(const GameEventArgs* e) { kinds->push_back(dynamic_cast<const PickUpArgs*>(e)->Kind); }
    } sink{&kinds};
    EXPECT_TRUE(player->Subscribe(AgentEventListener(&sink, &Sink::Pick), AgentEvent::OnPick));
    player->RiseOnPickUp(PickUpKind::Gold);
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0], PickUpKind::Gold);
    // The reserved event can't be subscribed to, and the refusal is reported through the return
    // value.
    EXPECT_FALSE(player->Subscribe(AgentEventListener(&sink, &Sink::Pick), AgentEvent::Reserved));
}

TEST_F(PlayerTest, ASecondEnemyTouchingDuringTheCooldownDealsNothingButStillCollides) {
    player->TimeBetweenCollision = 1.0f;
    player->SetAllowCollisionDamage(true);
    // The cooldown is taken from the authored value when the player is created.
    GameObject* other = GameObject::Create("Cooled player");
    other->SetActive(false);
    auto* cooled = other->AddComponent<Player>();
    cooled->TimeBetweenCollision = 1.0f;
    cooled->SetAllowCollisionDamage(true);
    other->SetActive(true);
    Runtime::RunFrames(3);
    Enemy* first = MakeEnemy({0, 0, 0});
    Enemy* second = MakeEnemy({0, 0, 0});
    first->collisionDamage = 10.0f;
    second->collisionDamage = 10.0f;
    Counter collided;
    second->OnCollide.Subscribe(&collided, &Counter::Count);
    first->DoCollisionDamage(*cooled);
    EXPECT_FLOAT_EQ(ActiveShip().currHP, 90.0f);
    // No frame runs between the two touches, so the one-second cooldown is still full. Using
    // another enemy shows that the cooldown belongs to the player: health stays at 90, though the
    // second enemy's collide event is raised.
    second->DoCollisionDamage(*cooled);
    EXPECT_FLOAT_EQ(ActiveShip().currHP, 90.0f);
    EXPECT_EQ(collided.calls, 1);
}

TEST_F(PlayerTest, FiringReachesEveryWeaponAndThePlayersDroneGuns) {
    GameObject* weapons = GameObject::Create("Weapons", &playerObject->transform());
    // The object's name serves as the weapon's UID, which the lookups and the removal below rely
    // on.
    auto* left = GameObject::Create("uid-left", &weapons->transform())->AddComponent<NormalWeapon>();
    auto* right = GameObject::Create("uid-right", &weapons->transform())->AddComponent<NormalWeapon>();
    player->AddWeaponToList(left);
    player->AddWeaponToList(right);
    auto* drones = Make<DroneManager>("Drones");
    drones->PlayerDronesParent = GameObject::Create("Player drones");
    GameObject* drone = GameObject::Create("drone-uid", &drones->PlayerDronesParent->transform());
    // Puts the gun two levels below the drone, so looking at the drone's direct children would not
    // find it.
    GameObject* mount = GameObject::Create("Mount", &drone->transform());
    auto* gun = GameObject::Create("Gun", &mount->transform())->AddComponent<NormalWeapon>();
    // Only the guns of firing drones follow: the drone's record says which kind it is.
    DroneIngameData record;
    record.itemUID = "drone-uid";
    record.itemType = ItemType::AttackDrone;
    drones->playerDroneDict.Add(record.itemUID, std::move(record));

    player->SetIsFiring(true);
    EXPECT_TRUE(left->IsFiring());
    EXPECT_TRUE(right->IsFiring());
    EXPECT_TRUE(gun->IsFiring());
    player->SetIsFiring(false);
    EXPECT_FALSE(left->IsFiring());
    EXPECT_FALSE(gun->IsFiring());

    EXPECT_EQ(player->GetWeaponWithUID("uid-right"), right);
    EXPECT_EQ(player->GetWeaponWithUID("uid-none"), nullptr);
    engine::Ref<GameObject> rightObject = &right->gameObject();
    // The weapon leaves the list at once, but its object is gone after the next frame, hence the
    // separate checks.
    player->RemoveWeaponWithUID("uid-right");
    EXPECT_EQ(player->Weapons.size(), 1u);
    Runtime::RunFrames(1);
    EXPECT_FALSE(rightObject);

    // The weapon parent outlives its weapons by the remain time, detached from the ship.
    player->WeaponParent = weapons;
    player->BulletRemainTime = 0.5f;
    player->DestroyWeapon();
    EXPECT_EQ(weapons->transform().parent(), nullptr);
    engine::Ref<GameObject> parent = weapons;
    // 20 frames are about 0.33 s, short of the 0.5 s remain time; the next 20 bring it to about
    // 0.67 s.
    Runtime::RunFrames(20);
    EXPECT_TRUE(parent);
    Runtime::RunFrames(20);
    EXPECT_FALSE(parent);
}

}  // namespace
