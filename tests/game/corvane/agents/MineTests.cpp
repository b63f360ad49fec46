/*
 * Tests mines from the first sight of the ship to the blast, then the chain mine's pushing,
 * drifting and shoving. The fixture enters a galaxy level with enemy level 2, whose table doubles
 * damage, and registers a ship with 100 health as the player. MakeMine configures a mine while it
 * is inactive and switches it on last. Running frames lets its tracker report the range, which
 * starts a countdown that ends in the blast and the mine's removal. Expected times follow from
 * frames of 0.02 s.
 */
#include "corvane/agents/EnemyChainMine.h"
#include "corvane/agents/EnemyMine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/physics/Collider2D.h>
#include <engine/physics/Rigidbody2D.h>

#include "../LevelFixture.h"
#include "corvane/movement/TrackMover.h"
#include "data/BalanceValueManager.h"
#include "data/EnemyProgression.h"
#include "flow/GameStates.h"
#include "ship/ShieldController.h"

using namespace Corvane;
using engine::GameObject;
using engine::Runtime;

namespace {

// A fixed step makes times countable: 20 frames are 0.4 s, and a countdown of 0.5 s takes 25.
constexpr double kFrame = 1.0 / 50.0;

struct Counter {
    int calls = 0;
    void Count(const GameEventArgs*) { ++calls; }
};

// Reads the mine's damage at the moment its blast hits.
struct DamageWitness {
    // Borrowed from the test and read only during the blast, while the mine still exists. The
    // damage starts at -1, so a blast that didn't happen can't be mistaken for one that did no
    // damage.
    const EnemyMine* mine = nullptr;
    float damage = -1.0f;
    void Read(const GameEventArgs*) { damage = mine->Damage; }
};

class MineTest : public LevelFixture {
protected:
    // The level manager refers to the record it plays; the record lives as long as the test.
    GalaxyLevelData galaxyLevel;

    void SetUp() override {
        LevelFixture::SetUp();
        EnterState<GalaxyLevelState>();
        galaxyLevel.levelStats = GalaxyLevelStats{};
        galaxyLevel.levelStats->enemyLevel = 2;
        level->CurrentLevelData = &galaxyLevel;
        // Enemy level 2 doubles enemy damage; the mines' own curve adds nothing.
        auto* balance = Make<BalanceValueManager>("Balance");
        auto* progression = balance->gameObject().AddComponent<EnemyProgression>();
        balance->enemyProgression = progression;
        Runtime::RunFrames(1, kFrame);  // the tables are built at start; these replace them
        // The enemy level is the index into this table: level 2 reads 2.0, so an authored damage
        // of 10 becomes 20.
        progression->DamageIncreaseFactors = {0.0f, 1.0f, 2.0f};

        GameObject* ship = GameObject::Create("Ship");
        player = ship->AddComponent<Agent>();
        player->SetSide(ShieldOwnerType::Player);
        player->SetMaxHealth(100.0f);
        player->SetCurrentHealth(100.0f);
        // Mines find their target through the player manager, so without this line they would have
        // no ship to track.
        players->PlayerComponent = player;
    }

    // The object stays inactive until its fields are set, so the mine doesn't wake with default
    // radii and times. The curve has a single key and is 1 at each level, which leaves the level
    // table as the only factor.
    template <class M = EnemyMine>
    M* MakeMine(engine::Vector3 at, float detonationRadius, float explosionRadius, float damage,
                float detonationTime = 0.5f) {
        GameObject* go = GameObject::Create("Mine");
        go->SetActive(false);
        go->transform().SetPosition(at);
        auto* mine = go->AddComponent<M>();
        mine->DetonationRadius = detonationRadius;
        mine->ExplosionRadius = explosionRadius;
        mine->Damage = damage;
        mine->DetonationTime = detonationTime;
        mine->DamageLevelCurve.keys = {{0.0f, 1.0f, 0.0f, 0.0f}};
        go->SetActive(true);
        return mine;
    }

    ShieldController* AddShield(int angle, int size, float hp) {
        GameObject* parent = GameObject::Create("ShieldParent", &player->transform());
        GameObject* go = GameObject::Create("Shield", &parent->transform());
        go->AddComponent<engine::CircleCollider2D>();
        auto* shield = go->AddComponent<ShieldController>();
        shield->ShieldAngle = angle;
        shield->AngleSize = size;
        shield->currentHP = hp;
        shield->side = ShieldOwnerType::Player;
        shield->owner = player;
        return shield;
    }

    Agent* player = nullptr;
};

// The mine lies at 2, inside its detonation radius of 3. The countdown of 0.5 s is still running
// after 0.4 s and over after 0.6 s. The blast of 20 takes the front shield from 50 to 30.
// OnDestroyStart is raised, but the kill isn't counted, though the mine is marked as counting.
TEST_F(MineTest, ADetonatingMineHitsTheShieldFacingItAndGoesWithoutReward) {
    // The shield covers the front of the ship (up); the mine lies ahead of it.
    ShieldController* front = AddShield(0, 90, 50.0f);
    ShieldController* back = AddShield(180, 90, 50.0f);
    level->TotalEnemiesInStream = 10;
    EnemyMine* mine = MakeMine({0.0f, 2.0f, 0.0f}, 3.0f, 4.0f, 10.0f);
    mine->DoesCountAsKilledEnemy = true;
    Counter started, hit, destroyStart;
    mine->OnDetonationStart.Subscribe(&started, &Counter::Count);
    mine->OnExplosionHitTarget.Subscribe(&hit, &Counter::Count);
    mine->OnDestroyStart.Subscribe(&destroyStart, &Counter::Count);
    // The mine is gone after the blast, so from then on only this handle may be asked.
    engine::Ref<EnemyMine> handle = mine;

    Runtime::RunFrames(20, kFrame);  // in range since the first frame; 0.4 s of 0.5
    EXPECT_EQ(started.calls, 1);     // the range is reported every frame, the countdown starts once
    EXPECT_TRUE(mine->IsDetonating());
    ASSERT_TRUE(handle);
    Runtime::RunFrames(10, kFrame);
    EXPECT_FALSE(handle);
    EXPECT_EQ(destroyStart.calls, 1);
    EXPECT_EQ(hit.calls, 1);
    EXPECT_FLOAT_EQ(front->currentHP, 30.0f);  // 10 x level factor 2
    EXPECT_FLOAT_EQ(back->currentHP, 50.0f);
    EXPECT_FLOAT_EQ(player->CurrentHealth(), 100.0f);
    EXPECT_EQ(level->DestroyedEnemiesinStream, 0);
}

TEST_F(MineTest, WithoutACoveringShieldTheShipTakesTheScaledBlast) {
    AddShield(180, 90, 50.0f);  // covers the back only
    EnemyMine* mine = MakeMine({0.0f, 2.0f, 0.0f}, 3.0f, 4.0f, 10.0f);
    DamageWitness witness{mine};
    mine->OnExplosionHitTarget.Subscribe(&witness, &DamageWitness::Read);
    Runtime::RunFrames(30, kFrame);
    EXPECT_FLOAT_EQ(player->CurrentHealth(), 80.0f);
    EXPECT_FLOAT_EQ(witness.damage, 20.0f);  // the scaled value replaces the authored one
}

// With fall-off the damage is 40 x (1 - distance / 4): distance 1 gives 30, distance 2 gives 20
// and the edge gives 0. Without it the full 40 applies up to and including the edge.
TEST_F(MineTest, DamageFallsOffWithDistanceWhenAsked) {
    struct Case {
        float distance;
        bool percentage;
        float expectedLoss;
    };
    // Scaled damage 40 within an explosion radius of 4; a hit's damage is rounded (39.9 to 40).
    const Case cases[] = {{0.01f, true, 40.0f}, {1.0f, true, 30.0f},  {2.0f, true, 20.0f},
                          {4.0f, true, 0.0f},   {2.0f, false, 40.0f}, {4.0f, false, 40.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << (c.percentage ? " falling" : ""));
        player->SetCurrentHealth(100.0f);
        // The authored 20 doubles to 40. The countdown of 0.1 s ends well within the 10 frames
        // below, so the mine is gone before the next case.
        EnemyMine* mine = MakeMine({c.distance, 0.0f, 0.0f}, 5.0f, 4.0f, 20.0f, 0.1f);
        mine->DamagePercentage = c.percentage;
        Runtime::RunFrames(10, kFrame);
        EXPECT_NEAR(player->CurrentHealth(), 100.0f - c.expectedLoss, 1e-3f);
    }
}

// With an explosion radius of 0 only a ship right on the mine is reached, and it takes the full blast.
TEST_F(MineTest, AnExplosionRadiusOfZeroHitsOnlyAtTheCentreAndNeverDividesByZero) {
    // Dividing the distance by a radius of 0 would give no usable number at the centre, so this
    // case needs its own path. On the mine the ship takes the full 5 x 2 and drops to 90; half a
    // unit away it loses nothing.
    for (const bool onTheMine : {true, false}) {
        SCOPED_TRACE(onTheMine);
        player->SetCurrentHealth(100.0f);
        player->transform().SetPosition({0.0f, 0.0f, 0.0f});
        EnemyMine* mine = MakeMine({0.5f, 0.0f, 0.0f}, 2.0f, 0.0f, 5.0f, 0.2f);
        mine->DamagePercentage = true;
        Runtime::RunFrames(2, kFrame);
        ASSERT_TRUE(mine->IsDetonating());
        // The ship moves only once the countdown runs, so both cases start from the same
        // detonation and differ just in the distance at the blast.
        if (onTheMine) player->transform().SetPosition(mine->transform().position());
        Runtime::RunFrames(15, kFrame);
        EXPECT_FLOAT_EQ(player->CurrentHealth(), onTheMine ? 90.0f : 100.0f);
    }
}

// The countdown can't be called off: once started it runs to its end, and the distance is measured
// again at the blast. 8 is beyond the explosion radius of 3, so the ship keeps its health.
TEST_F(MineTest, AShipThatLeavesBeforeTheBlastIsUnhurtAndTheMineGoesAnyway) {
    EnemyMine* mine = MakeMine({0.0f, 2.0f, 0.0f}, 3.0f, 3.0f, 10.0f, 1.0f);
    engine::Ref<EnemyMine> handle = mine;
    Runtime::RunFrames(5, kFrame);
    ASSERT_TRUE(mine->IsDetonating());
    player->transform().SetPosition({0.0f, -6.0f, 0.0f});  // 8 away
    Runtime::RunFrames(50, kFrame);
    EXPECT_FALSE(handle);
    EXPECT_FLOAT_EQ(player->CurrentHealth(), 100.0f);
}

TEST_F(MineTest, OutsideAGalaxyLevelTheBlastOnlyLogs) {
    // The level record holds the enemy level used for scaling. Without it the blast deals no
    // damage, but the mine is removed all the same.
    level->CurrentLevelData = nullptr;
    EnemyMine* mine = MakeMine({0.0f, 1.0f, 0.0f}, 3.0f, 3.0f, 10.0f, 0.1f);
    engine::Ref<EnemyMine> handle = mine;
    engine::ScopedLogCapture log(true);
    Runtime::RunFrames(10, kFrame);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "damage outside galaxylevel"));
    EXPECT_FALSE(handle);
    EXPECT_FLOAT_EQ(player->CurrentHealth(), 100.0f);
}

// At distance 8 the mine doesn't count down, and a shot that destroys it takes the usual path of
// an enemy's death, counted kill included, unlike a detonation.
TEST_F(MineTest, AMineShotDownIsAnOrdinaryKill) {
    level->TotalEnemiesInStream = 10;
    EnemyMine* mine = MakeMine({0.0f, 8.0f, 0.0f}, 3.0f, 3.0f, 10.0f);
    mine->DoesCountAsKilledEnemy = true;
    engine::Ref<EnemyMine> handle = mine;
    Runtime::RunFrames(2, kFrame);
    ASSERT_FALSE(mine->IsDetonating());
    WeaponStageData shot;
    mine->TakeDamage(50.0f, shot);
    Runtime::RunFrames(1, kFrame);
    EXPECT_FALSE(handle);
    EXPECT_EQ(level->DestroyedEnemiesinStream, 1);
}

// Both components end up with one tracker aimed at the player, so movement and detonation work
// from the same range result.
TEST_F(MineTest, ATrackMoverSharesTheMinesTrackerAndFollowsThePlayer) {
    GameObject* go = GameObject::Create("Mine");
    go->SetActive(false);
    auto* mover = go->AddComponent<TrackMover>();
    mover->DetectRadius = 3.0f;
    auto* mine = go->AddComponent<EnemyMine>();
    mine->DetonationRadius = 3.0f;
    go->SetActive(true);
    ASSERT_NE(mine->GetTracker(), nullptr);
    EXPECT_EQ(mover->Tracker(), mine->GetTracker());
    EXPECT_EQ(mover->targetOption, TargetOption::Player);
    EXPECT_EQ(mine->GetTracker()->Target(), TargetOption::Player);
}

// The mine handles the detonation kind itself and hands other kinds to Enemy, which knows
// OnCollide but refuses Reserved. The refusal has to come back through the mine unchanged.
TEST_F(MineTest, SubscribeOffersTheDetonationAndPassesTheRestToTheEnemy) {
    EnemyMine* mine = MakeMine({0.0f, 1.0f, 0.0f}, 3.0f, 3.0f, 10.0f);
    Counter started, collided;
    EXPECT_TRUE(
        mine->Subscribe(AgentEventListener(&started, &Counter::Count), AgentEvent::OnDetonationStart));
    EXPECT_TRUE(mine->Subscribe(AgentEventListener(&collided, &Counter::Count), AgentEvent::OnCollide));
    EXPECT_FALSE(mine->Subscribe(AgentEventListener(&collided, &Counter::Count), AgentEvent::Reserved));
    Runtime::RunFrames(2, kFrame);
    EXPECT_EQ(started.calls, 1);
}

// Scripts the draw that decides whether a chain mine is active. With an empty script the draw is
// 99, so a mine with a low chance stays idle unless a test says otherwise.
class ChainMineTest : public MineTest {
protected:
    void SetUp() override {
        MineTest::SetUp();
        Enemy::RandomRange = [this](int, int) {
            const int r = draws.empty() ? 99 : draws.front();
            if (!draws.empty()) draws.pop_front();
            return r;
        };
    }

    // The countdown of 10 s keeps a mine in range from exploding within the few frames these tests
    // run. The tag is set because contacts with other objects are ignored. A mine sees the ship
    // within 6 but counts down only within 1.
    EnemyChainMine* MakeChainMine(engine::Vector3 at, int activeChance) {
        GameObject* go = GameObject::Create("Chain Mine");
        go->SetActive(false);
        go->SetTag("enemy mine");
        go->transform().SetPosition(at);
        go->AddComponent<engine::Rigidbody2D>();
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        auto* mine = go->AddComponent<EnemyChainMine>();
        mine->ActiveChance = activeChance;
        mine->DetonationRadius = 1.0f;
        mine->ExplosionRadius = 1.0f;
        mine->DetonationTime = 10.0f;
        mine->DetectRadius = 6.0f;
        mine->NormalForce = 0.5f;
        mine->ChainForce = 2.0f;
        mine->RotationSpeed = 3.0f;
        mine->NormalSpeed = 1.0f;
        mine->SpeedThreshold = 2.0f;
        go->SetActive(true);
        return mine;
    }

    std::deque<int> draws;
};

// The comparison includes equality, so a chance of 0 can still give an active mine on a draw of 0,
// while 51 against 50 stays idle.
TEST_F(ChainMineTest, ActiveWhenTheDrawIsAtMostTheChance) {
    struct Case {
        int chance;
        int draw;
        bool active;
    };
    for (const Case c : {Case{0, 0, true}, Case{0, 1, false}, Case{50, 50, true}, Case{50, 51, false},
                         Case{100, 99, true}}) {
        SCOPED_TRACE(testing::Message() << "chance " << c.chance << ", draw " << c.draw);
        draws = {c.draw};
        EnemyChainMine* mine = MakeChainMine({0.0f, 9.0f, 0.0f}, c.chance);
        Runtime::RunFrames(1, kFrame);
        EXPECT_EQ(mine->IsActive(), c.active);
    }
}

// In the vertical view the mine drifts down, in the horizontal one to the left, both at its normal
// speed of 1. A rotation speed of 3 shows up as a spin of about 30, and the speed threshold rises
// from 2 to 3 at the start.
TEST_F(ChainMineTest, StartsDriftingAgainstTheScrollAndSpinning) {
    for (const LevelView view : {LevelView::Vertical, LevelView::Horizontal}) {
        SCOPED_TRACE(static_cast<int>(view));
        players->View = view;
        EnemyChainMine* mine = MakeChainMine({0.0f, 9.0f, 0.0f}, 0);  // draws of 99: inactive
        Runtime::RunFrames(1, kFrame);
        auto* body = mine->GetComponent<engine::Rigidbody2D>();
        EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
        EXPECT_FLOAT_EQ(body->gravityScale(), 0.0f);
        const engine::Vector2 v = body->velocity();
        EXPECT_NEAR(v.x, view == LevelView::Vertical ? 0.0f : -1.0f, 1e-3f);
        EXPECT_NEAR(v.y, view == LevelView::Vertical ? -1.0f : 0.0f, 1e-3f);
        EXPECT_NEAR(body->angularVelocity(), 30.0f, 0.1f);  // less a frame of angular drag
        EXPECT_FLOAT_EQ(mine->SpeedThreshold, 3.0f);
        engine::Destroy(&mine->gameObject());
        Runtime::RunFrames(1, kFrame);
    }
}

// Both mines are about 4.03 from the ship, between the radii of 1 and 6. The draws 0 and 99
// against a chance of 10 make the first active and the second idle, and only the first gains speed
// to the right.
TEST_F(ChainMineTest, OnlyAnActiveMineIsPushedTowardsTheShipAndBothStillDetonate) {
    // The ship to the right of both mines, within their detect radius but outside the detonation one.
    player->transform().SetPosition({4.0f, 0.0f, 0.0f});
    draws = {0, 99};
    EnemyChainMine* active = MakeChainMine({0.0f, 0.5f, 0.0f}, 10);
    EnemyChainMine* idle = MakeChainMine({0.0f, -0.5f, 0.0f}, 10);
    Runtime::RunFrames(10, kFrame);
    ASSERT_TRUE(active->IsActive());
    ASSERT_FALSE(idle->IsActive());
    EXPECT_GT(active->GetComponent<engine::Rigidbody2D>()->velocity().x, 0.5f);
    EXPECT_NEAR(idle->GetComponent<engine::Rigidbody2D>()->velocity().x, 0.0f, 1e-3f);

    // The ship comes to the idle mine: it counts down all the same.
    player->transform().SetPosition(idle->transform().position());
    Runtime::RunFrames(2, kFrame);
    EXPECT_TRUE(idle->IsDetonating());
}

// Only a mine whose own tracker is in range passes on a shove. The near mine is 0.8 from the ship
// and qualifies; the other is 8 away, so the same call from its side changes nothing.
TEST_F(ChainMineTest, AMineInRangeShovesAndSpinsAnotherMineTowardsTheShip) {
    player->transform().SetPosition({0.0f, 0.0f, 0.0f});
    EnemyChainMine* near = MakeChainMine({0.0f, 0.8f, 0.0f}, 0);  // within its detonation radius of 1
    EnemyChainMine* other = MakeChainMine({0.0f, 8.0f, 0.0f}, 0);
    GameObject* rock = GameObject::Create("Rock");
    rock->transform().SetPosition({3.0f, 8.0f, 0.0f});
    auto* rockBody = rock->AddComponent<engine::Rigidbody2D>();
    // Without gravity the rock stays at rest, so a speed could only come from the contact.
    rockBody->SetGravityScale(0.0f);
    rock->AddComponent<engine::CircleCollider2D>();
    Runtime::RunFrames(2, kFrame);
    ASSERT_EQ(near->GetTracker()->GetTrackingState(), TrackingState::InRange);
    auto* otherBody = other->GetComponent<engine::Rigidbody2D>();
    const engine::Vector2 before = otherBody->velocity();
    const float spinBefore = otherBody->angularVelocity();

    near->HandleChainContact(*rock);  // not a mine: nothing
    EXPECT_NEAR(rockBody->velocity().magnitude(), 0.0f, 1e-4f);
    // The push changes the velocity within the call, by 2 / mass, and points from the near mine to
    // the ship, not from one mine to the other. The spin is compared only after a further frame.
    near->HandleChainContact(other->gameObject());
    const engine::Vector2 dv = otherBody->velocity() - before;
    // Along the direction from the mine to the ship (down), by the chain force over the body's mass.
    EXPECT_NEAR(dv.x, 0.0f, 1e-3f);
    EXPECT_NEAR(dv.y, -2.0f / otherBody->mass(), 1e-3f);
    Runtime::RunFrames(1, kFrame);
    EXPECT_GT(otherBody->angularVelocity(), spinBefore);

    // The far mine's tracker is out of range: its contacts shove nothing.
    const engine::Vector2 nearBefore = near->GetComponent<engine::Rigidbody2D>()->velocity();
    other->HandleChainContact(near->gameObject());
    const engine::Vector2 nearAfter = near->GetComponent<engine::Rigidbody2D>()->velocity();
    EXPECT_NEAR((nearAfter - nearBefore).magnitude(), 0.0f, 1e-4f);
}

}  // namespace
