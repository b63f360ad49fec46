/*
 * Drives the damage, shield, contact, subscription and death code of Agent in a scene rebuilt for
 * each test. The fixture resets the runtime, creates the managers and hooks one Recorder to the
 * hub, and Make hooks the same Recorder to each agent it builds. A test then applies hits and
 * compares health with the recorded events. The two test agents differ in the record they defend
 * with and in how they die. Time passes only when a test runs frames, so cooldowns, Start and
 * removal are stepped by hand.
 */
#include "corvane/agents/Agent.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/physics/Collider2D.h>
#include <engine/physics/Physics2D.h>
#include <engine/physics/Rigidbody2D.h>

#include "data/DataManager.h"
#include "data/ShipManager.h"
#include "foundation/EventManager.h"
#include "ship/ShieldController.h"
#include "ship/WingmanAgent.h"

using namespace Corvane;
using engine::GameObject;
using engine::Runtime;

namespace {

// An enemy-like agent that defends with its own authored record.
class TestEnemy : public Agent {
public:
    EnemyDamageData damageData;
    // Returns the address of the member, so what a hit writes into the record can be read by the
    // test afterwards.
    EnemyDamageData* EnemyDamageRecord() override { return &damageData; }
    void SetCollisionCooldown(float s) { collisionCooldown = s; }
    bool Dying() const { return isDying; }
};

// A player-like agent: its own record kind, and a death that hides instead of destroying.
class TestPlayer : public Agent {
public:
    int deaths = 0;
    // Counts without calling the base, so isDying stays false and the object stays alive; each
    // emptying hit therefore shows up as a death of its own.
    void StartDestroy() override { ++deaths; }
    ShieldOwnerType Side() const override { return ShieldOwnerType::Player; }
    void SetCollisionCooldown(float s) { collisionCooldown = s; }
    bool Dying() const { return isDying; }

protected:
    DefenderKind DefenderRecordKind() const override { return DefenderKind::Player; }
};

// Deals a fixed collision damage to whatever touches it.
class TestDealer : public engine::Component, public ICollisionDealer {
public:
    WeaponStageData stage;
    int calls = 0;
    void SubscribeOnCollide(const AgentEventListener&) override {}
    void UnsubscribeOnCollide(const AgentEventListener&) override {}
    float CollisionDamage() const override { return 5.0f; }
    void DoCollisionDamage(Agent& target) override {
        // Counted before the hit, so the counter tells whether the agent turned to the dealer even
        // when TakeDamage then refuses the damage.
        ++calls;
        stage.damageType = DamageType::Collision;
        target.TakeDamage(CollisionDamage(), stage);
    }
};

// Collects both the agents' own events and the hub's. Arguments are copied, so tests can inspect
// them after the event has returned.
struct Recorder {
    std::vector<HealthDamageArgs> health;
    int collisions = 0, destroyStarts = 0, starts = 0;
    std::vector<EventManager::TakeDamageEventArgs> playerDamage, wingmanDamage;
    int playerHealthChanged = 0;
    void Health(const GameEventArgs* e) { health.push_back(*dynamic_cast<const HealthDamageArgs*>(e)); }
    void Collision(const GameEventArgs*) { ++collisions; }
    void DestroyStart(const GameEventArgs*) { ++destroyStarts; }
    void Start(const GameEventArgs*) { ++starts; }
    void PlayerDamage(engine::Object*, const EventManager::TakeDamageEventArgs& e) {
        playerDamage.push_back(e);
    }
    void WingmanDamage(engine::Object*, const EventManager::TakeDamageEventArgs& e) {
        wingmanDamage.push_back(e);
    }
    void PlayerHealth(engine::Object*, const EventArgs&) { ++playerHealthChanged; }
    void Watch(Agent& a) {
        a.SubscribeOnTakeHealthDamage({this, &Recorder::Health});
        a.SubscribeOnTakeCollision({this, &Recorder::Collision});
        a.SubscribeOnDestroyStart({this, &Recorder::DestroyStart});
        a.SubscribeOnStart({this, &Recorder::Start});
    }
};

// Leaves Damage at its default, because TakeDamage gets the amount as an argument and writes it
// into the stage itself.
WeaponStageData Stage(DamageType type) {
    WeaponStageData s;
    s.damageType = type;
    return s;
}

class AgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // Without gravity a body moves only with the velocity a test gives it.
        engine::Physics2D::SetGravity({0, 0});
        GameObject* managers = GameObject::Create("Managers");
        hub = managers->AddComponent<EventManager>();
        data = managers->AddComponent<DataManager>();
        ships = managers->AddComponent<ShipManager>();
        data->gameData = std::make_unique<GameData>();
        hub->PlayerTakesDamage.Subscribe(&rec, &Recorder::PlayerDamage);
        hub->WingmanTakesDamage.Subscribe(&rec, &Recorder::WingmanDamage);
        hub->PlayerHealthChanged.Subscribe(&rec, &Recorder::PlayerHealth);
    }
    // Clears the scene while rec still exists, since the hub and the agents hold its address as a
    // listener.
    void TearDown() override { Runtime::Reset(); }

    // Creates an agent with full health. The recorder is attached before a frame runs, so the
    // OnStart raised in the first frame is caught too.
    template <class T>
    T* Make(const char* name, float health) {
        auto* agent = GameObject::Create(name)->AddComponent<T>();
        agent->SetMaxHealth(health);
        agent->SetCurrentHealth(health);
        rec.Watch(*agent);
        return agent;
    }

    // Shields of one agent share a single ShieldParent, found by name and created on the first
    // call. The order of calls becomes the order of the children, which decides who is first when
    // several shields cover a direction. Angle 0 faces up, 180 down.
    ShieldController* AddShield(Agent& agent, int angle, int size, float hp) {
        engine::Transform* parent = agent.transform().Find("ShieldParent");
        if (!parent) parent = &GameObject::Create("ShieldParent", &agent.transform())->transform();
        GameObject* go = GameObject::Create("Shield", parent);
        go->AddComponent<engine::CircleCollider2D>();
        auto* shield = go->AddComponent<ShieldController>();
        shield->ShieldAngle = angle;
        shield->AngleSize = size;
        shield->currentHP = hp;
        shield->side = ShieldOwnerType::Enemy;
        shield->owner = &agent;
        return shield;
    }

    EventManager* hub = nullptr;
    DataManager* data = nullptr;
    ShipManager* ships = nullptr;
    Recorder rec;
};

// The stage starts at 7 to show that such a hit returns before it writes the incoming damage into
// the message.
TEST_F(AgentTest, HitsOfZeroOrLessChangeNothing) {
    auto* enemy = Make<TestEnemy>("Enemy", 10);
    WeaponStageData stage = Stage(DamageType::Plain);
    stage.Damage = 7;
    for (float damage : {0.0f, -3.0f}) enemy->TakeDamage(damage, stage);
    EXPECT_EQ(enemy->CurrentHealth(), 10.0f);
    EXPECT_EQ(stage.Damage, 7.0f);
    EXPECT_TRUE(rec.health.empty());
}

// A plasma hit of 10 against 50 percent resistance costs 5, so health goes from 100 to 95. The
// record and the event carry the reduced 5, while the stage keeps the full 10.
TEST_F(AgentTest, AnEnemyDefendsWithItsOwnRecordAndKeepsTheLastHit) {
    auto* enemy = Make<TestEnemy>("Enemy", 100);
    enemy->damageData.plasmaResistance = 50;
    WeaponStageData stage = Stage(DamageType::Plasma);
    enemy->TakeDamage(10, stage);
    EXPECT_EQ(stage.Damage, 10.0f);  // the damage message carries the incoming damage
    EXPECT_EQ(enemy->CurrentHealth(), 95.0f);
    EXPECT_EQ(enemy->damageData.source, DamageType::Plasma);
    EXPECT_EQ(enemy->damageData.damageValueforPopup, 5.0f);
    ASSERT_EQ(rec.health.size(), 1u);
    EXPECT_EQ(rec.health[0].Damage, 5.0f);
    EXPECT_EQ(rec.health[0].CurrentHealth, 95.0f);
    EXPECT_EQ(rec.health[0].MaxHealth, 100.0f);
    EXPECT_EQ(rec.health[0].DamageType, DamageType::Plasma);
    // Enemies raise none of the hub's player or wingman damage events.
    EXPECT_TRUE(rec.playerDamage.empty());
    EXPECT_TRUE(rec.wingmanDamage.empty());
}

TEST_F(AgentTest, CollisionDamageIsRefusedUntilAllowedAndThenCoolsDown) {
    auto* enemy = Make<TestEnemy>("Enemy", 100);
    enemy->damageData.plasmaResistance = 90;
    enemy->damageData.damageValueforPopup = 42;  // from an earlier hit
    enemy->SetCollisionCooldown(0.5f);
    WeaponStageData stage = Stage(DamageType::Collision);
    // A refused hit must not start the cooldown: no frame runs before the first allowed hit below,
    // which has to land.
    enemy->TakeDamage(10, stage);
    EXPECT_EQ(enemy->CurrentHealth(), 100.0f);
    EXPECT_EQ(rec.collisions, 0);

    enemy->SetAllowCollisionDamage(true);
    enemy->TakeDamage(10, stage);
    enemy->TakeDamage(10, stage);  // within the cooldown
    EXPECT_EQ(enemy->CurrentHealth(), 90.0f);
    EXPECT_EQ(rec.collisions, 1);
    // A collision hit uses a fresh record: the enemy's own keeps the earlier hit.
    EXPECT_EQ(enemy->damageData.damageValueforPopup, 42.0f);

    // 40 frames of 1/60 s are about 0.67 s, longer than the 0.5 s cooldown.
    Runtime::RunFrames(40, 1.0 / 60.0);  // past the cooldown
    enemy->TakeDamage(10, stage);
    EXPECT_EQ(enemy->CurrentHealth(), 80.0f);
    EXPECT_EQ(rec.collisions, 2);
}

// Health isn't held at zero: 3 - 5 gives -2, and the next hit gives -7. Only the start of the
// death is guarded, by isDying.
TEST_F(AgentTest, DeathStartsOnceAndFurtherHitsStillLowerHealth) {
    auto* enemy = Make<TestEnemy>("Enemy", 3);
    // The object is removed when the frame runs, so the enemy pointer may be used up to then;
    // afterwards only this handle can be asked.
    engine::Ref<GameObject> object = &enemy->gameObject();
    WeaponStageData stage = Stage(DamageType::Plain);
    enemy->TakeDamage(5, stage);
    enemy->TakeDamage(5, stage);
    ASSERT_EQ(rec.health.size(), 2u);
    EXPECT_EQ(rec.health[0].CurrentHealth, -2.0f);
    EXPECT_EQ(rec.health[1].CurrentHealth, -7.0f);
    EXPECT_EQ(rec.destroyStarts, 1);
    EXPECT_TRUE(enemy->Dying());
    Runtime::RunFrames(1);
    EXPECT_FALSE(object);
}

// Full lightning resistance turns 10 into 0. The agent's own health event stays silent, yet the
// hub still gets a player damage report of 0 and a health change. DamageType 5 is the number of
// Lightning.
TEST_F(AgentTest, ThePlayerTakesResistancesFromTheActiveShipAndReportsEvenZeroDamage) {
    ShipIngameData& ship = ships->playerShipDict[ShipType::Ship0];
    ship.lightningResistance = 100;
    auto* player = Make<TestPlayer>("Player", 50);
    WeaponStageData stage = Stage(DamageType::Lightning);
    player->TakeDamage(10, stage);
    EXPECT_EQ(player->CurrentHealth(), 50.0f);
    EXPECT_TRUE(rec.health.empty());
    ASSERT_EQ(rec.playerDamage.size(), 1u);
    EXPECT_EQ(rec.playerDamage[0].Damage, 0);
    EXPECT_EQ(rec.playerDamage[0].DamageType, 5);
    EXPECT_EQ(rec.playerHealthChanged, 1);

    // The resistance is read anew at each hit, so this change takes effect without rebuilding the
    // player.
    ship.lightningResistance = 0;
    player->TakeDamage(30, stage);
    ASSERT_EQ(rec.playerDamage.size(), 2u);
    EXPECT_EQ(rec.playerDamage[1].Damage, 30);
}

// The damage is capped before it is subtracted, so health loses about 2.147e9 rather than 1e30:
// 3000000000 - 2147483648 = 852516352. The cap as a float is 2147483648, one above the largest
// int, so the report has to be limited again on its way to int.
TEST_F(AgentTest, AHitBeyondTheIntRangeIsReportedAtTheRangesEnd) {
    auto* player = Make<TestPlayer>("Player", 3e9f);
    WeaponStageData stage = Stage(DamageType::Plain);
    player->TakeDamage(1e30f, stage);
    EXPECT_FLOAT_EQ(player->CurrentHealth(), 3e9f - 2147483648.0f);
    ASSERT_EQ(rec.playerDamage.size(), 1u);
    EXPECT_EQ(rec.playerDamage[0].Damage, std::numeric_limits<int>::max());
}

// The guard against a second death is isDying, which this player's StartDestroy leaves unset, so
// two hits give two deaths.
TEST_F(AgentTest, ThePlayerStartsItsDeathAtEveryEmptyingHit) {
    auto* player = Make<TestPlayer>("Player", 10);
    WeaponStageData stage = Stage(DamageType::Plain);
    player->TakeDamage(20, stage);
    player->TakeDamage(20, stage);
    EXPECT_EQ(player->deaths, 2);
    EXPECT_FALSE(player->Dying());
}

// Health lives in the hired ship's record, not in the agent, which is why the wingman is made with
// 0. With nobody hired a hit is dropped without a report.
TEST_F(AgentTest, TheWingmanDefendsWithTheHiredShipOnlyWhileOneIsHired) {
    auto* wingman = Make<WingmanAgent>("Wingman", 0);
    WeaponStageData stage = Stage(DamageType::Explosive);
    wingman->TakeDamage(10, stage);
    EXPECT_TRUE(rec.wingmanDamage.empty());

    data->gameData->HiredWingman().emplace();
    ShipIngameData& hired = data->gameData->HiredWingman()->ShipIngameData;
    hired.maxHP = 80;
    hired.currHP = 80;
    // 25 percent off 10 leaves 7.5, rounded to 8, so 80 becomes 72 and the report says 8.
    hired.explosiveResistance = 25;
    wingman->TakeDamage(10, stage);
    EXPECT_EQ(hired.currHP, 72.0f);  // 7.5 rounds to 8
    ASSERT_EQ(rec.wingmanDamage.size(), 1u);
    EXPECT_EQ(rec.wingmanDamage[0].Damage, 8);
    EXPECT_EQ(wingman->Side(), ShieldOwnerType::Player);
}

// The shield covering the opposite side comes first in the list but is skipped. The next one that
// covers the direction takes the whole 20, from 50 to 30, and the search ends there, so the wider
// shield behind it loses nothing.
TEST_F(AgentTest, AreaHitsGoToTheFirstCoveringShield) {
    auto* enemy = Make<TestEnemy>("Enemy", 100);
    ShieldController* behind = AddShield(*enemy, 180, 90, 50);  // covers down
    ShieldController* first = AddShield(*enemy, 0, 90, 50);     // covers up
    ShieldController* second = AddShield(*enemy, 0, 180, 50);   // covers up as well
    WeaponStageData stage = Stage(DamageType::Plain);
    stage.Damage = 20;
    enemy->TakeAreaDamage(stage, {0, 1});
    EXPECT_EQ(enemy->CurrentHealth(), 100.0f);
    EXPECT_EQ(first->currentHP, 30.0f);
    EXPECT_EQ(second->currentHP, 50.0f);
    EXPECT_EQ(behind->currentHP, 50.0f);

    // From the side no shield covers: the agent takes it.
    enemy->TakeAreaDamage(stage, {1, 0});
    EXPECT_EQ(enemy->CurrentHealth(), 80.0f);
}

// The shield absorbs 15 of the 20 and the remaining 5 reach the enemy, 100 to 95. With the shield
// at 0 the second hit costs the full 20.
TEST_F(AgentTest, ABreakingShieldPassesTheRestToItsOwner) {
    auto* enemy = Make<TestEnemy>("Enemy", 100);
    ShieldController* shield = AddShield(*enemy, 0, 90, 15);
    WeaponStageData stage = Stage(DamageType::Plain);
    stage.Damage = 20;
    enemy->TakeAreaDamage(stage, {0, 1});
    EXPECT_EQ(shield->currentHP, 0.0f);
    EXPECT_EQ(enemy->CurrentHealth(), 95.0f);
    // A broken shield covers nothing any more.
    enemy->TakeAreaDamage(stage, {0, 1});
    EXPECT_EQ(enemy->CurrentHealth(), 75.0f);
}

TEST_F(AgentTest, ContactDamageComesFromTheOtherObjectButNeverFromAMine) {
    auto* enemy = Make<TestEnemy>("Enemy", 100);
    enemy->SetAllowCollisionDamage(true);
    GameObject* rock = GameObject::Create("Rock");
    auto* dealer = rock->AddComponent<TestDealer>();
    enemy->HandleContactBegin(*rock);
    EXPECT_EQ(dealer->calls, 1);
    EXPECT_EQ(enemy->CurrentHealth(), 95.0f);

    // The tag alone decides: the dealer is still attached, but it isn't asked, so its counter
    // stays at 1.
    rock->SetTag("Mine");
    enemy->HandleContactBegin(*rock);
    EXPECT_EQ(dealer->calls, 1);
}

TEST_F(AgentTest, APhysicsContactDealsCollisionDamage) {
    auto* enemy = Make<TestEnemy>("Enemy", 100);
    enemy->SetAllowCollisionDamage(true);
    enemy->gameObject().AddComponent<engine::CircleCollider2D>();
    GameObject* rock = GameObject::Create("Rock");
    rock->transform().SetPosition({0, 3, 0});
    rock->AddComponent<engine::CircleCollider2D>();
    // Only the rock has a body; at 5 units a second it covers the 3 units in at most 0.6 s.
    // Waiting ends at the first loss of health, so exactly one hit of 5 is measured.
    auto* body = rock->AddComponent<engine::Rigidbody2D>();
    body->SetVelocity({0, -5});
    rock->AddComponent<TestDealer>();
    ASSERT_TRUE(Runtime::RunUntil([&] { return enemy->CurrentHealth() < 100.0f; }, 120));
    EXPECT_EQ(enemy->CurrentHealth(), 95.0f);
}

// Kinds 0, 1, 2 and 4 belong to the base agent; the other numbers up to 15 must answer false
// rather than be taken silently.
TEST_F(AgentTest, SubscribeAcceptsOnlyTheBaseKinds) {
    auto* enemy = Make<TestEnemy>("Enemy", 10);
    Recorder other;
    for (int k = 0; k < 16; ++k) {
        const bool accepted = enemy->Subscribe({&other, &Recorder::Start}, static_cast<AgentEvent>(k));
        EXPECT_EQ(accepted, k == 0 || k == 1 || k == 2 || k == 4) << k;
    }
}

TEST_F(AgentTest, StartRaisesOnStartAndSilentRemovalRaisesNothing) {
    auto* enemy = Make<TestEnemy>("Enemy", 10);
    engine::Ref<GameObject> object = &enemy->gameObject();
    Runtime::RunFrames(1);
    EXPECT_EQ(rec.starts, 1);
    // The silent removal already marks the enemy as dying, so the StartDestroy after it returns
    // early and raises no event; the object still goes in the next frame.
    enemy->StartDestroyWithoutEvents();
    enemy->StartDestroy();  // already on its way: nothing more
    EXPECT_EQ(rec.destroyStarts, 0);
    Runtime::RunFrames(1);
    EXPECT_FALSE(object);
}

}  // namespace
