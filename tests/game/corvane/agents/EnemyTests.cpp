/*
 * Tests what an Enemy does beyond a plain agent: drops, rewards and level counters on death,
 * immunity outside the camera region, silent removal outside the destroy region, and the registry
 * behind the event for the last enemy. The fixture adds a gold pool and a heal template to the
 * shared level scene. Drop tests replace Enemy::RandomRange with a scripted queue, so the outcome
 * and the number of draws are both exact. Tests that depend on position move the enemy and then
 * run frames, since the regions are checked during the frame.
 */
#include "corvane/agents/Enemy.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

#include <engine/audio/AudioManager.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "../LevelFixture.h"
#include "corvane/pickups/PickUp.h"
#include "corvane/pickups/PickUpMover.h"
#include "data/BalanceValueManager.h"
#include "data/ProgressionsManager.h"
#include "flow/OfflineProgressManager.h"
#include "ship/ObjectPoolerManager.h"

using namespace Corvane;
using engine::GameObject;
using engine::Runtime;

namespace {

// An inactive pick-up template, as authored: mover first so the pick-up finds it.
template <class P = PickUpPoint>
GameObject* MakePickUpTemplate(const std::string& name, PickUpKind kind) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<PickUpMover>();
    go->AddComponent<P>()->PickUpType = kind;
    // The template stays inactive; the pick-up spawned from it is the one that gets activated.
    go->SetActive(false);
    return go;
}

// Listener for agent and hub events alike. Drop arguments are copied, so they can be read after
// the event.
struct Counter {
    int calls = 0;
    std::vector<DropArgs> drops;
    void Count(const GameEventArgs*) { ++calls; }
    void Drop(const GameEventArgs* e) { drops.push_back(*dynamic_cast<const DropArgs*>(e)); }
    void Hub(engine::Object*, const EventArgs&) { ++calls; }
};

class EnemyTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The template and its parent have to be assigned before the frame below, because the pool
        // is built from them when it starts.
        pools = Make<ObjectPoolerManager>("Pools");
        pools->GoldPickup = MakePickUpTemplate("Gold", PickUpKind::Gold);
        pools->GoldPickupParent = GameObject::Create("Gold parent");
        heal = MakePickUpTemplate<PickUpHeal>("Heal", PickUpKind::Heal);
        Runtime::RunFrames(1);  // the pools start
    }

    // Every draw of the drop list comes from the script; the bounds asked for are recorded.
    void ScriptDraws(std::vector<int> values) {
        draws = std::deque<int>(values.begin(), values.end());
        asked.clear();
        // The hook is static and captures this fixture, so it may only be used while the test
        // lives. An exhausted script fails the test and answers min, which avoids reading from an
        // empty queue.
        Enemy::RandomRange = [this](int min, int max) {
            asked.emplace_back(min, max);
            EXPECT_FALSE(draws.empty()) << "more draws than scripted";
            if (draws.empty()) return min;
            const int v = draws.front();
            draws.pop_front();
            return v;
        };
    }

    static Corvane::Drop Entry(int chance, GameObject* object) {
        Corvane::Drop d;
        d.DropChance = chance;
        d.DropObject = object;
        return d;
    }

    int SpawnedPickUps() const { return level->PickUpParent->transform().childCount(); }
    int ActiveGold() const {
        int n = 0;
        // Adds 1 for each active child. Pooled gold waiting inactive under the same parent mustn't
        // count as dropped.
        for (auto* child : pools->GoldPickupParent->transform().children())
            n += child->gameObject().activeSelf();
        return n;
    }

    ObjectPoolerManager* pools = nullptr;
    GameObject* heal = nullptr;
    std::deque<int> draws;
    std::vector<std::pair<int, int>> asked;
};

// An entry succeeds when the draw is at most its chance, so chance 0 still succeeds on 0 and
// chance 100 on 99. With draws 0 and 1 the first entry spawns, the second fails, and the third
// isn't drawn at all: one pick-up, two draws.
TEST_F(EnemyTest, AFailedDropEntryEndsTheListWithoutDrawingTheRest) {
    struct Case {
        std::vector<int> draws;
        int spawned;
        size_t drawn;
    };
    // The list (100, 0, 100): the second entry succeeds only on a draw of 0.
    for (const Case& c : {Case{{57, 0, 99}, 3, 3}, Case{{0, 1}, 1, 2}, Case{{99, 99}, 1, 2}}) {
        Enemy* enemy = MakeEnemy({0, 0, 0});
        enemy->drops = {Entry(100, heal), Entry(0, heal), Entry(100, heal)};
        // Pick-ups of the earlier cases stay in the level, so only the difference counts.
        const int before = SpawnedPickUps();
        ScriptDraws(c.draws);
        enemy->Drop();
        EXPECT_EQ(SpawnedPickUps() - before, c.spawned) << c.draws[1];
        EXPECT_EQ(asked.size(), c.drawn);
        for (const auto& bounds : asked) EXPECT_EQ(bounds, std::make_pair(0, 100));
    }
}

TEST_F(EnemyTest, AGoldEntryYieldsZeroToSixPooledPickUps) {
    for (int n : {0, 1, 6}) {
        Enemy* enemy = MakeEnemy({1, 2, 0});
        enemy->drops = {Entry(100, pools->GoldPickup.get())};
        const int before = ActiveGold();
        // The first draw, 99, passes the entry's chance of 100; the second is the number of gold
        // pieces.
        ScriptDraws({99, n});
        enemy->Drop();
        EXPECT_EQ(ActiveGold() - before, n);
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[1], std::make_pair(0, Enemy::GoldDropCountLimit));
    }
    // Gold comes from the pool, never from the level's spawned pick-ups.
    EXPECT_EQ(SpawnedPickUps(), 0);
    // Each pooled object has to refer back to the gold pool, which is how it can be returned
    // instead of destroyed. The reference is weak, hence the lock.
    for (auto* child : pools->GoldPickupParent->transform().children()) {
        auto* pickUp = child->gameObject().GetComponent<PickUp>();
        EXPECT_EQ(pickUp->PoolRef.lock(), pools->GoldPickupPool);
    }
}

TEST_F(EnemyTest, ADropIsPlacedAtTheEnemyWithItsSpreadAndReported) {
    Enemy* enemy = MakeEnemy({3, 4, 0});
    enemy->dropRadius = 2.0f;
    enemy->drops = {Entry(100, heal)};
    Counter counter;
    enemy->OnDrop.Subscribe(&counter, &Counter::Drop);
    // One scripted draw is enough: the random spread doesn't go through Enemy::RandomRange.
    ScriptDraws({0});
    enemy->Drop();
    ASSERT_EQ(counter.drops.size(), 1u);
    EXPECT_EQ(counter.drops[0].Position, (engine::Vector3{3, 4, 0}));
    // The spread lies within the drop radius of 2, with a little room for rounding, and stays in
    // the plane. The same offset is reported in the event and given to the mover as the way to go
    // after spawning.
    EXPECT_LE(counter.drops[0].Offset.magnitude(), 2.0f + 1e-5f);
    EXPECT_EQ(counter.drops[0].Offset.z, 0.0f);
    GameObject& spawned = level->PickUpParent->transform().GetChild(0)->gameObject();
    EXPECT_TRUE(spawned.activeSelf());
    auto* mover = spawned.GetComponent<PickUpMover>();
    EXPECT_EQ(mover->SpawnPosition, (engine::Vector3{3, 4, 0}));
    EXPECT_EQ(mover->MoveAfterSpawnPosition, counter.drops[0].Offset);
}

// With idle energy pending, Drop spawns one energy pick-up, lowers the pending count from 2 to 1
// and ignores the enemy's own list.
TEST_F(EnemyTest, PendingIdleEnergyReplacesTheDropList) {
    auto* idle = Make<OfflineProgressManager>("Idle");
    idle->pendingEnergyDrops = 2;
    idle->energyDropPrefab = MakePickUpTemplate("Energy", PickUpKind::Point);
    Enemy* enemy = MakeEnemy({0, 0, 0});
    enemy->drops = {Entry(100, heal), Entry(100, heal)};
    // An empty script makes a single draw fail the test, which shows the drop list isn't even
    // looked at.
    ScriptDraws({});
    enemy->Drop();
    EXPECT_TRUE(asked.empty());
    ASSERT_EQ(SpawnedPickUps(), 1);
    EXPECT_EQ(level->PickUpParent->transform().GetChild(0)->gameObject().name(), "Energy(Clone)");
    EXPECT_EQ(idle->pendingEnergyDrops, 1);
}

// The check comes after spawning, so the object without a pick-up is logged as an error but still
// ends up under the level's pick-up parent.
TEST_F(EnemyTest, ADropWithoutPickUpIsReportedAndLeftInTheScene) {
    GameObject* rock = GameObject::Create("Rock");
    rock->SetActive(false);
    Enemy* enemy = MakeEnemy({0, 0, 0});
    enemy->drops = {Entry(100, rock)};
    engine::ScopedLogCapture log(true);
    ScriptDraws({0});
    enemy->Drop();
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error,
                     "You have added an item to enemy drop which does not have a PickUp Script attached."));
    EXPECT_EQ(SpawnedPickUps(), 1);
}

// With 10 enemies in the stream the goal needs 8 kills; 7 aren't enough. Each counted kill also
// sends one player info update.
TEST_F(EnemyTest, TheKillGoalIsReachedAtEightyPercentOfTheStream) {
    for (int kills : {7, 8}) {
        // Both passes share one level, so the counters and the reached flag have to be set back
        // first.
        level->TotalEnemiesInStream = 10;
        level->DestroyedEnemiesinStream = 0;
        level->LevelCompletionGoalReached = false;
        level->currentCompletionGoal = LevelCompletionGoal::DestroyEnemies;
        Counter infos;
        hub->UpdatePlayerInfo.Subscribe(&infos, &Counter::Hub);
        for (int i = 0; i < kills; ++i) {
            Enemy* enemy = MakeEnemy({0, 0, 0});
            enemy->DoesCountAsKilledEnemy = true;
            enemy->StartDestroy();
        }
        EXPECT_EQ(level->DestroyedEnemiesinStream, kills);
        EXPECT_EQ(level->LevelCompletionGoalReached, kills >= 8) << kills;
        EXPECT_EQ(infos.calls, kills);
        // The counter goes out of scope with this pass, while the hub lives on and would keep
        // calling it.
        hub->UpdatePlayerInfo.Unsubscribe(&infos, &Counter::Hub);
    }
}

// Three bosses die where the totals allow one kill and one boss. Both counters stop at 1, and a
// kill that raises no counter sends no update.
TEST_F(EnemyTest, CountersNeverPassTheirTotals) {
    level->TotalEnemiesInStream = 1;
    level->TotalBossEnemiesInStream = 1;
    Counter infos;
    hub->UpdatePlayerInfo.Subscribe(&infos, &Counter::Hub);
    for (int i = 0; i < 3; ++i) {
        Enemy* enemy = MakeEnemy({0, 0, 0});
        enemy->DoesCountAsKilledEnemy = true;
        enemy->IsBoss = true;
        enemy->StartDestroy();
    }
    EXPECT_EQ(level->DestroyedEnemiesinStream, 1);
    EXPECT_EQ(level->DestroyedBossEnemiesinStream, 1);
    // One for the kill and one for the boss of the first enemy; nothing for the others.
    EXPECT_EQ(infos.calls, 2);
}

// The goal here is to survive, yet killing the one boss of the stream completes the level.
TEST_F(EnemyTest, TheLastBossReachesTheGoalWhateverTheGoalKind) {
    level->TotalBossEnemiesInStream = 1;
    level->currentCompletionGoal = LevelCompletionGoal::Survive;
    Enemy* boss = MakeEnemy({0, 0, 0});
    boss->IsBoss = true;
    boss->StartDestroy();
    EXPECT_TRUE(level->LevelCompletionGoalReached);
}

TEST_F(EnemyTest, AnUncountedEnemyStillPaysOutAndReportsItsDestruction) {
    ProgressionsManager* progressions = Make<ProgressionsManager>("Progressions");
    // 30 points stay below the first step of 1000, so the ship doesn't level up and the total can
    // be compared directly.
    progressions->ShipXPLevels = {0, 1000, 2000};
    progressions->MaxShipLevel = 3;
    std::vector<EventManager::CollectionEventArgs> collections;
    hub->CollectionEvent.AddListener(
        hub, [&](engine::Object*, const EventManager::CollectionEventArgs& e) { collections.push_back(e); });
    Enemy* enemy = MakeEnemy({0, 0, 0});
    enemy->XPGiven = 30;
    Counter destroyed;
    enemy->OnDestroyStart.Subscribe(&destroyed, &Counter::Count);
    enemy->StartDestroy();
    EXPECT_EQ(ActiveShip().totalExperience, 30);
    EXPECT_EQ(engine::AudioManager::PlayedCount("ExplosionSmall"), 1);
    ASSERT_EQ(collections.size(), 1u);
    EXPECT_EQ(collections[0].EventType, 17);
    EXPECT_EQ(collections[0].Amount, 1);
    EXPECT_EQ(destroyed.calls, 1);
    EXPECT_EQ(level->DestroyedEnemiesinStream, 0);
}

// The flag stands for a level played on autopilot so far; a single kill without it clears the
// flag. The state must be a galaxy level, so it is entered first.
TEST_F(EnemyTest, TheFirstKillWithoutAutopilotEndsAutopilotKillsInAGalaxyLevel) {
    EnterState<GalaxyLevelState>();
    level->AutopilotKills = true;
    engine::ScopedLogCapture log(true);
    MakeEnemy({0, 0, 0})->StartDestroy();
    EXPECT_FALSE(level->AutopilotKills);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "autopilotkills disabled"));
}

// The camera region is (-5, -10, 10, 20); the enemy counts as inside 0.2 beyond it, edges excluded.
TEST_F(EnemyTest, AnEnemyIsImmuneUntilItComesWithinTheMarginOfTheCameraRegion) {
    // The region spans x from -5 to 5 and y from -10 to 10, so with the margin the limits are 5.2
    // and 10.2. 5.15 is therefore inside and 5.25 outside, and being out on both axes is tested as
    // well.
    struct Case {
        engine::Vector3 at;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},           {{-5.15f, 0, 0}, true}, {{-5.25f, 0, 0}, false},
        {{5.15f, 0, 0}, true},       {{5.25f, 0, 0}, false}, {{0, -10.15f, 0}, true},
        {{0, -10.25f, 0}, false},    {{0, 10.15f, 0}, true}, {{0, 10.25f, 0}, false},
        {{5.25f, 10.25f, 0}, false},
    };
    for (const Case& c : cases) {
        Enemy* enemy = MakeEnemy(c.at);
        Counter activated;
        enemy->OnImmunityActivate.Subscribe(&activated, &Counter::Count);
        Runtime::RunFrames(1);
        EXPECT_EQ(enemy->WasInPlayfieldRegion(), c.inside) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(enemy->Immunity(), !c.inside) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(activated.calls, c.inside ? 0 : 1);
        // Removed before the next case, because the listener is local to this pass and no earlier
        // enemy may report to it.
        engine::Destroy(&enemy->gameObject());
        Runtime::RunFrames(1);
    }
}

// Entering the region once ends the immunity for good: going back to 30 doesn't restore it. Only
// enabling the object again starts the check afresh, and at 30 it is immune once more.
TEST_F(EnemyTest, AnEnemyStaysVulnerableAfterLeavingTheRegionAgainAndIgnoresHitsWhileImmune) {
    Enemy* enemy = MakeEnemy({0, 30, 0}, 10.0f);
    Counter disabled;
    enemy->OnImmunityDisabled.Subscribe(&disabled, &Counter::Count);
    Runtime::RunFrames(1);
    WeaponStageData stage;
    enemy->TakeDamage(4.0f, stage);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 10.0f);

    enemy->transform().SetPosition({0, 5, 0});
    Runtime::RunFrames(1);
    EXPECT_FALSE(enemy->Immunity());
    EXPECT_EQ(disabled.calls, 1);
    enemy->transform().SetPosition({0, 30, 0});
    Runtime::RunFrames(2);
    EXPECT_FALSE(enemy->Immunity());
    enemy->TakeDamage(4.0f, stage);
    EXPECT_LT(enemy->CurrentHealth(), 10.0f);

    // Enabled again, it is immune until it comes back.
    enemy->gameObject().SetActive(false);
    enemy->gameObject().SetActive(true);
    Runtime::RunFrames(1);
    EXPECT_TRUE(enemy->Immunity());
}

TEST_F(EnemyTest, LeavingTheDestroyRegionRemovesTheEnemyWithoutReward) {
    level->TotalEnemiesInStream = 5;
    Enemy* enemy = MakeEnemy({0, 0, 0});
    enemy->DoesCountAsKilledEnemy = true;
    enemy->XPGiven = 50;
    enemy->drops = {Entry(100, heal)};
    Counter destroyed;
    enemy->OnDestroyStart.Subscribe(&destroyed, &Counter::Count);
    engine::Ref<GameObject> handle = &enemy->gameObject();
    // A frame at the origin comes first, so the later removal can only be due to the new position.
    Runtime::RunFrames(1);
    ASSERT_TRUE(handle);
    // The region is half-open: its maximum edge is already outside.
    enemy->transform().SetPosition({50, 0, 0});
    Runtime::RunFrames(1);
    EXPECT_FALSE(handle);
    // Leaving takes the silent path: no destroy event, no drop, no experience and no counted kill,
    // although the enemy is set up for all of them.
    EXPECT_EQ(destroyed.calls, 0);
    EXPECT_EQ(SpawnedPickUps(), 0);
    EXPECT_EQ(ActiveShip().totalExperience, 0);
    EXPECT_EQ(level->DestroyedEnemiesinStream, 0);
}

TEST_F(EnemyTest, CollisionDamagePassesOnlyToAnotherSide) {
    Enemy* enemy = MakeEnemy({0, 0, 0});
    enemy->collisionDamage = 3.0f;
    Counter collided;
    enemy->OnCollide.Subscribe(&collided, &Counter::Count);
    Enemy* sameSide = MakeEnemy({1, 0, 0}, 10.0f);
    // Collision damage is allowed on the target, so only the check of the sides can stop this hit.
    // It also has to come before OnCollide is raised.
    sameSide->SetAllowCollisionDamage(true);
    enemy->DoCollisionDamage(*sameSide);
    EXPECT_EQ(collided.calls, 0);
    EXPECT_FLOAT_EQ(sameSide->CurrentHealth(), 10.0f);
}

// Unregister answers whether the list is empty afterwards, not whether the entry was found: true
// for a kind without a list, false while another entry remains. An emptied list stays in place, so
// GetList gives null only for a kind that was never registered. The registry is shared by the
// whole program, hence the clearing at both ends.
TEST(TrackableRegistryTest, UnregisteringTheOnlyEntryAnswersTrueAndLeavesAnEmptyList) {
    TrackableRegistry::ClearAll();
    struct Entry : IPoolable {
        void SubscribeOnAddToPool(const AgentEventListener&) override {}
        void UnsubscribeOnAddToPool(const AgentEventListener&) override {}
        void SubscribeOnRemoveFromPool(const AgentEventListener&) override {}
        void UnsubscribeOnRemoveFromPool(const AgentEventListener&) override {}
    } a, b;
    struct Kind {};
    EXPECT_EQ(TrackableRegistry::GetList<Kind>(), nullptr);
    EXPECT_TRUE(TrackableRegistry::Unregister<Kind>(&a));
    TrackableRegistry::Register<Kind>(&a);
    TrackableRegistry::Register<Kind>(&b);
    EXPECT_FALSE(TrackableRegistry::Unregister<Kind>(&a));
    ASSERT_EQ(TrackableRegistry::GetList<Kind>()->size(), 1u);
    EXPECT_EQ(TrackableRegistry::GetList<Kind>()->front(), &b);
    EXPECT_TRUE(TrackableRegistry::Unregister<Kind>(&b));
    ASSERT_NE(TrackableRegistry::GetList<Kind>(), nullptr);
    EXPECT_TRUE(TrackableRegistry::GetList<Kind>()->empty());
    TrackableRegistry::ClearAll();
}

TEST_F(EnemyTest, TheLastDisabledEnemyRaisesAllEnemyDestroyedOnce) {
    static int raised = 0;
    raised = 0;
    // The plus turns the lambda into a plain function pointer, which can't capture anything, so
    // the count has to be static. It is set to 0 above because a static keeps its value when the
    // test is repeated.
    auto count = +[](const GameEventArgs*) { ++raised; };
    Enemy::SubscribeOnAllEnemyDestroyed(AgentEventListener(count));
    Enemy* a = MakeEnemy({0, 0, 0});
    Enemy* b = MakeEnemy({0, 0, 0});
    a->gameObject().SetActive(false);
    EXPECT_EQ(raised, 0);
    b->gameObject().SetActive(false);
    EXPECT_EQ(raised, 1);
    // The event belongs to the class and outlives this test, so the listener must be taken off
    // again.
    Enemy::UnsubscribeOnAllEnemyDestroyed(AgentEventListener(count));
}

// The relative level is the level divided by MaxLevel. Level 40 of 80 gives 0.5, and the line from
// 1 to 3 reads 2 there; level 80 gives 1 and reads 3.
TEST_F(EnemyTest, TheIndividualDamageFactorReadsTheCurveAtTheRelativeLevel) {
    Enemy* enemy = MakeEnemy({0, 0, 0});
    enemy->DamageLevelCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f);
    // Without a progression table the relative level is 0.
    EXPECT_FLOAT_EQ(enemy->GetIndividualDamageFactor(40), 1.0f);
    auto* balance = Make<BalanceValueManager>("Balance");
    balance->enemyProgression = GameObject::Create("Progression")->AddComponent<EnemyProgression>();
    balance->enemyProgression->MaxLevel = 80;
    EXPECT_FLOAT_EQ(enemy->GetIndividualDamageFactor(40), 2.0f);
    EXPECT_FLOAT_EQ(enemy->GetIndividualDamageFactor(80), 3.0f);
}

}  // namespace
