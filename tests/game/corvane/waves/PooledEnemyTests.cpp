// Wave enemies come from pools: an enemy that died or left the field is taken again as a fresh copy, and a
// reused enemy must play exactly as a new one would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/physics/Collider2D.h>
#include <engine/physics/Physics2D.h>
#include <engine/physics/Rigidbody2D.h>

#include "../LevelFixture.h"
#include "corvane/agents/TrackableRegistry.h"
#include "corvane/movement/DirectionalMover.h"
#include "corvane/waves/OrganizedWave.h"
#include "flow/LevelManager.h"
#include "flow/WaveCreationData.h"
#include "ship/ObjectPoolerManager.h"

using namespace Corvane;
using engine::GameObject;
using engine::Ref;
using engine::Runtime;

namespace {

// A steady step lets distances be worked out from frame counts: 40 frames are two thirds of a
// second, in which an enemy of speed 6 covers 4 units.
constexpr double kFrame = 1.0 / 60.0;

// The counters are global because the pool makes the copies, and a test needs totals over all of
// them and over several lives. SetUp sets them back to zero.
int g_deaths = 0;
int g_awakes = 0;

// Listens to its own agent from Start to OnDestroy, as the level's effect components do.
class DeathWatch : public engine::Component {
public:
    // Counts activations, not constructions, which is how a test can tell that copies waiting in
    // the pool have not been woken.
    void Awake() override { ++g_awakes; }
    // Start has to run again in each life of a pooled enemy, or the second death would go
    // uncounted.
    void Start() override {
        agent_ = GetComponent<Agent>();
        if (agent_) agent_->SubscribeOnDestroyStart(AgentEventListener(this, &DeathWatch::Died));
    }
    // Builds an equal listener from the same object and method in order to remove the one added in
    // Start. Without this a reused enemy would carry two subscriptions and report its next death
    // twice.
    void OnDestroy() override {
        if (agent_) agent_->UnsubscribeOnDestroyStart(AgentEventListener(this, &DeathWatch::Died));
    }

private:
    void Died(const GameEventArgs*) { ++g_deaths; }
    Ref<Agent> agent_;
};

// A listener that is no component and never unsubscribes. Nothing on the enemy can clean up after
// it, so it shows whether the pool itself drops what a former life left behind.
struct Outsider {
    int heard = 0;
    void Heard(const GameEventArgs*) { ++heard; }
};

class PooledEnemyTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        g_deaths = 0;
        g_awakes = 0;
        pools = Make<ObjectPoolerManager>("Pools");
        field = GameObject::Create("Field");
        // Built as the level builds its enemies.
        engine::Prefabs::Register("Raider", [](GameObject& root) {
            root.transform().SetEulerAngles({0, 0, 180});
            root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
            root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.45f);
            auto* enemy = root.AddComponent<Enemy>();
            // Health 5 survives the single hit of 2 that Play deals and ends with the hit of 100
            // that the tests use to kill.
            enemy->Health = 5.0f;
            enemy->XPGiven = 2;
            enemy->DoesCountAsKilledEnemy = true;
            auto* mover = root.AddComponent<DirectionalMover>();
            mover->MoverDirection = EightWayDirection::Down;
            mover->Speed = 6.0f;
            root.AddComponent<DeathWatch>();
        });
        raider = engine::Prefabs::Get("Raider");
        // Gives the managers a frame to start before a test takes its first enemy.
        Runtime::RunFrames(1, kFrame);
    }
    // Templates are registered by name outside the fixture, and some builders hold a pointer to
    // it. They have to be cleared here so that none outlives the test.
    void TearDown() override {
        LevelFixture::TearDown();
        engine::Prefabs::Clear();
    }

    // The position is set before the enemy is activated, so whatever runs on activation already
    // finds it at y 12, above the view.
    GameObject* Take() {
        GameObject* enemy = pools->TakeEnemy(*raider, field->transform());
        enemy->transform().SetPosition({1.0f, 12.0f, 0.0f});
        enemy->SetActive(true);
        return enemy;
    }

    // The stage is there to give the hit a damage type, which Observe reads back as a trace of the
    // last hit.
    static void Hit(Enemy& enemy, float damage) {
        WeaponStageData stage;
        stage.damageType = DamageType::Plasma;
        enemy.TakeDamage(damage, stage);
    }

    // Everything a player or another system could see of the enemy, by name.
    static std::vector<std::pair<std::string, std::string>> Observe(GameObject& go) {
        // Values are kept as text so that numbers, vectors and flags can be compared in one list.
        // The order of the entries is fixed, since ExpectSame compares them by index. Only objects
        // with an enemy, a mover and a body may be passed in.
        std::vector<std::pair<std::string, std::string>> seen;
        auto add = [&seen](const char* what, const std::string& value) { seen.emplace_back(what, value); };
        auto* enemy = go.GetComponent<Enemy>();
        auto* mover = go.GetComponent<DirectionalMover>();
        auto* body = go.GetComponent<engine::Rigidbody2D>();
        add("health", std::to_string(enemy->CurrentHealth()));
        add("max health", std::to_string(enemy->MaxHealth()));
        add("immune", std::to_string(enemy->Immunity()));
        add("was in view", std::to_string(enemy->WasInPlayfieldRegion()));
        add("shield factor", std::to_string(enemy->ShieldMultiplicator));
        add("last hit for the popup", std::to_string(enemy->damageData.damageValueforPopup));
        add("last damage type", std::to_string(static_cast<int>(enemy->damageData.source)));
        add("pool", std::to_string(static_cast<bool>(enemy->PoolTemplate)));
        // Counts listeners instead of naming them: a subscription left from an earlier life shows
        // as a number that is too high.
        add("destroy listeners", std::to_string(enemy->OnDestroyStart.Count()));
        add("damage listeners", std::to_string(enemy->OnTakeHealthDamage.Count()));
        add("speed", std::to_string(mover->Speed));
        add("direction", mover->Direction().ToString());
        add("moving state", std::to_string(static_cast<int>(mover->MoveState())));
        add("position", go.transform().localPosition().ToString());
        add("turned", std::to_string(go.transform().eulerAngles().z));
        add("scale", go.transform().localScale().ToString());
        add("velocity", body->velocity().ToString());
        add("components", std::to_string(go.components().size()));
        add("children", std::to_string(go.transform().childCount()));
        std::string enabled;
        // One digit per component in list order, so the text differs when a component is switched
        // off and also when one has been added.
        for (const auto& c : go.components()) enabled += c->isActiveAndEnabled() ? '1' : '0';
        add("enabled", enabled);
        // Counts the entries instead of stopping at the first, so an enemy listed twice after
        // reuse gives 2 and not merely "found".
        int listed = 0;
        if (const auto* list = TrackableRegistry::GetList<Enemy>()) {
            for (const IPoolable* entry : *list) listed += entry == static_cast<IPoolable*>(enemy);
        }
        add("listed for trackers", std::to_string(listed));
        // The probe of radius 0.1 lies at the enemy's centre, well within its collider of 0.45.
        // The owner is compared as well, because the probe could touch something else.
        const engine::Vector3 p = go.transform().position();
        const engine::Collider2D* found = engine::Physics2D::OverlapCircle({p.x, p.y}, 0.1f);
        add("collider in the world", std::to_string(found && &found->gameObject() == &go));
        return seen;
    }

    // One stretch of play, the same for every life: taken above the view, flown in, hit once.
    std::vector<std::pair<std::string, std::string>> Play(GameObject& go) {
        // The same seed at the start of each life gives both the same random draws, so a
        // difference can only come from what the pool handed out.
        engine::Random::InitState(21);
        // Taken before a frame has run, this first look shows the enemy just as it left the pool.
        auto seen = Observe(go);
        auto add = [&seen](const char* phase, const std::vector<std::pair<std::string, std::string>>& more) {
            for (const auto& [what, value] : more) seen.emplace_back(std::string(phase) + " " + what, value);
        };
        // 40 frames at 6 units a second move it from y 12 down to y 8.
        Runtime::RunFrames(40, kFrame);
        add("in view:", Observe(go));
        Hit(*go.GetComponent<Enemy>(), 2.0f);
        Runtime::RunFrames(1, kFrame);
        add("hit:", Observe(go));
        return seen;
    }

    static void ExpectSame(const std::vector<std::pair<std::string, std::string>>& fresh,
                           const std::vector<std::pair<std::string, std::string>>& reused) {
        // The loop reads both lists by one index, so their sizes must agree first. A failed
        // assertion here leaves only this helper; the calling test goes on.
        ASSERT_EQ(fresh.size(), reused.size());
        for (size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_EQ(reused[i].second, fresh[i].second) << fresh[i].first;
        }
    }

    ObjectPoolerManager* pools = nullptr;
    GameObject* field = nullptr;
    GameObject* raider = nullptr;
};

TEST_F(PooledEnemyTest, AReusedEnemyPlaysAsAFreshOne) {
    GameObject* first = Take();
    const auto fresh = Play(*first);

    // A life that leaves marks everywhere: changed numbers, an extra component and child, a listener
    // from outside, a death.
    auto* enemy = first->GetComponent<Enemy>();
    // The marks match entries in Observe: shield factor, speed, component count and child count.
    // One that survived the pool would appear by name in the comparison.
    enemy->ShieldMultiplicator = 0.25f;
    first->GetComponent<DirectionalMover>()->Speed = 1.0f;
    first->AddComponent<engine::EmptyComponent>();
    GameObject::Create("model", &first->transform());
    Outsider outsider;
    enemy->SubscribeOnDestroyStart(AgentEventListener(&outsider, &Outsider::Heard));
    const Ref<Enemy> oldLife = enemy;
    Hit(*enemy, 100.0f);
    // No frame has run since the hit, so the death is reported inside TakeDamage; the return to
    // the pool is only checked after the next frame.
    EXPECT_EQ(g_deaths, 1);
    EXPECT_EQ(outsider.heard, 1);
    Runtime::RunFrames(1, kFrame);
    // The object itself lives on in the pool and is used again below, yet references from the old
    // life must turn empty, or their holders would follow a stranger.
    EXPECT_FALSE(oldLife) << "whoever held the dead enemy sees it gone";
    EXPECT_EQ(pools->WaitingCopies(*raider), 1);

    GameObject* second = Take();
    // Has to stop the test on failure: with a different object, the comparison below would say
    // nothing about reuse.
    ASSERT_EQ(second, first) << "the pool hands the same enemy out again";
    ExpectSame(fresh, Play(*second));

    // Its death is reported once, and only to those who listen to this life.
    Hit(*second->GetComponent<Enemy>(), 100.0f);
    EXPECT_EQ(g_deaths, 2);
    EXPECT_EQ(outsider.heard, 1);
}

TEST_F(PooledEnemyTest, AnEnemyThatLeavesTheRegionGoesBackToItsPool) {
    GameObject* enemy = Take();
    // These frames let DeathWatch start and subscribe. Without them a death count of 0 would prove
    // nothing.
    Runtime::RunFrames(2, kFrame);
    enemy->transform().SetPosition({0.0f, -80.0f, 0.0f});
    Runtime::RunFrames(2, kFrame);
    EXPECT_EQ(pools->WaitingCopies(*raider), 1);
    EXPECT_EQ(g_deaths, 0) << "leaving is no death";
    EXPECT_EQ(Take(), enemy);
}

// Waves of a stage may all be on the field at once: the stage's pools hold everything its waves spawn.
TEST_F(PooledEnemyTest, AStageFillsThePoolsForAllItsWavesAndTheNextWaveReusesTheEnemies) {
    int waveEnds = 0;
    hub->LastEnemeyOfWaveDestroyed.AddListener(
        nullptr, [&waveEnds](engine::Object*, const EventArgs&) { ++waveEnds; });
    auto registerWave = [this](const char* name, int number) {
        // The builder reads the raider template through the fixture pointer when it runs, so it
        // depends on SetUp having registered the raider first.
        engine::Prefabs::Register(name, [this, number](GameObject& root) {
            auto* wave = root.AddComponent<OrganizedWave>();
            wave->enemy = raider;
            wave->Number = number;
        });
        return engine::Prefabs::Get(name);
    };
    GameObject* threes = registerWave("ThreeRaiders", 3);
    GameObject* twos = registerWave("TwoRaiders", 2);
    const std::vector<WaveCreationData> stage = {{threes, 1.0f, 0}, {twos, 1.0f, 0}, {threes, 1.0f, 0}};
    LevelManager::CountWaveEnemies(stage);
    // 3 + 2 + 3 = 8 enemies. The wave objects are pooled too: the wave of three occurs twice in
    // the stage and the wave of two once.
    EXPECT_EQ(pools->WaitingCopies(*raider), 8);
    EXPECT_EQ(pools->WaitingCopies(*threes), 2);
    EXPECT_EQ(pools->WaitingCopies(*twos), 1);
    EXPECT_EQ(g_awakes, 0) << "waiting copies are not woken";
    LevelManager::CountWaveEnemies(stage);
    EXPECT_EQ(pools->WaitingCopies(*raider), 8) << "a full pool is not filled further";

    // Four frames are enough for a wave of three to spawn. The result is sorted so that two rounds
    // can be compared as sets, whatever order the pool hands the enemies out in.
    auto spawnAll = [this, threes] {
        GameObject* wave = level->CreateWave(*threes, 1);
        Runtime::RunFrames(4, kFrame);
        std::vector<GameObject*> spawned;
        for (engine::Transform* t : wave->transform().children()) spawned.push_back(&t->gameObject());
        std::sort(spawned.begin(), spawned.end());
        return spawned;
    };
    const std::vector<GameObject*> firstEnemies = spawnAll();
    ASSERT_EQ(firstEnemies.size(), 3u);
    // Three of the eight are in use, and just those three have been woken.
    EXPECT_EQ(pools->WaitingCopies(*raider), 5);
    EXPECT_EQ(g_awakes, 3);
    for (GameObject* enemy : firstEnemies) enemy->GetComponent<Enemy>()->StartDestroyWithoutReward();
    Runtime::RunFrames(3, kFrame);
    EXPECT_EQ(waveEnds, 1) << "the wave still sees its enemies go";
    EXPECT_EQ(pools->WaitingCopies(*raider), 8);
    // Five untouched copies were waiting as well. Getting the same three back shows that the pool
    // hands out the latest return first.
    EXPECT_EQ(spawnAll(), firstEnemies) << "the last ones back are the next ones out";
}

TEST_F(PooledEnemyTest, AnEndedWaveComesBackFromItsPoolAndSpawnsAgain) {
    engine::Prefabs::Register("RaiderWave", [this](GameObject& root) {
        auto* wave = root.AddComponent<OrganizedWave>();
        wave->enemy = raider;
        wave->Number = 2;
    });
    const GameObject& waveTemplate = *engine::Prefabs::Get("RaiderWave");
    GameObject* first = level->CreateWave(waveTemplate, 1);
    Runtime::RunFrames(4, kFrame);
    ASSERT_EQ(first->transform().childCount(), 2);
    for (engine::Transform* t : first->transform().children())
        t->gameObject().GetComponent<Enemy>()->StartDestroyWithoutReward();
    // The enemies go, then the wave sees it has none left and ends.
    Runtime::RunFrames(3, kFrame);
    // The wave and its enemies wait under separate templates, so an ended wave gives back one wave
    // object and two raiders.
    EXPECT_EQ(pools->WaitingCopies(waveTemplate), 1);
    EXPECT_EQ(pools->WaitingCopies(*raider), 2);

    GameObject* second = level->CreateWave(waveTemplate, 1);
    // The wave must come back as the same object, otherwise the spawn check below would only test
    // a new wave.
    EXPECT_EQ(second, first);
    Runtime::RunFrames(4, kFrame);
    EXPECT_EQ(second->transform().childCount(), 2) << "its spawn routine ran again from the start";
    // Both waiting raiders are used up by the second run, so no new copies had to be made for it.
    EXPECT_EQ(pools->WaitingCopies(*raider), 0);
}

}  // namespace
