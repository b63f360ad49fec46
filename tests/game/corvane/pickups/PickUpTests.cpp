/*
 * Runs pick-ups through the engine's frame loop and checks what a collected one changes: the
 * ship's health, the gold and energy counts, the player's stage and the recorded pick events. A
 * mover carries each pick-up from spawning through drifting to the magnet, and its arrival event
 * makes the pick-up apply itself. Some tests call ApplyPickUp or raise that event directly; the
 * others place the pick-up at a chosen distance and count frames. The gold tests add a pool and an
 * enemy that drops from it, because pooled gold is returned and reused instead of destroyed.
 */
#include "corvane/pickups/PickUp.h"

#include <gtest/gtest.h>

#include <engine/audio/AudioManager.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "../LevelFixture.h"
#include "corvane/agents/Player.h"
#include "corvane/pickups/PickUpMover.h"
#include "corvane/tracking/TrackerDetector.h"
#include "data/BalanceValueManager.h"
#include "data/CollectableManager.h"
#include "flow/CollectionAnimationManager.h"
#include "ship/ObjectPoolerManager.h"

using namespace Corvane;
using engine::GameObject;
using engine::Runtime;

namespace {

// Keeps the kinds in the order they arrive, so comparing the whole list also catches a pick that
// was reported twice.
struct Picks {
    std::vector<PickUpKind> kinds;
    // The event must carry PickUpArgs, since the result of the cast is dereferenced directly.
    void Pick(const GameEventArgs* e) { kinds.push_back(dynamic_cast<const PickUpArgs*>(e)->Kind); }
};

class PickUpTest : public LevelFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the players object filled in below comes from
        // it.
        LevelFixture::SetUp();
        collectables = Make<CollectableManager>("Collectables");
        animations = Make<CollectionAnimationManager>("Animations");
        // At 60 frames a second this flight lasts 12 frames, which the frame counts in the gold
        // tests have to cover.
        animations->SpawnAnimationDuration = 0.2f;
        animations->goldCollectionTarget = &GameObject::Create("Gold counter")->transform();
        animations->goldCollectionTarget->SetPosition({10, 10, 0});
        balance = Make<BalanceValueManager>("Balance");
        balance->enemyProgression = GameObject::Create("Enemy progression")->AddComponent<EnemyProgression>();
        playerObject = GameObject::Create("Player");
        player = playerObject->AddComponent<Player>();
        players->PlayerObject = playerObject;
        players->PlayerComponent = player;
        player->SubscribeOnPick(AgentEventListener(&picks, &Picks::Pick));
        Runtime::RunFrames(3);  // the player's creation immunity passes, the managers start
    }

    // A pick-up as its template is authored, made active at the point.
    template <class P>
    P* MakePickUp(PickUpKind kind, engine::Vector3 at) {
        GameObject* go = GameObject::Create("PickUp");
        // The object stays inactive while it is filled in, because activation already reads these
        // values, as the zero magnet radius test shows.
        go->SetActive(false);
        go->transform().SetPosition(at);
        auto* mover = go->AddComponent<PickUpMover>();
        mover->NormalSpeed = 1.0f;
        // Beyond 3 units the pick-up drifts at speed 1, within 3 it is pulled at speed 10, and
        // within 1 it is collected.
        mover->MagnetRadius = 3.0f;
        mover->MagnetSpeed = 10.0f;
        mover->PickRadius = 1.0f;
        auto* pickUp = go->AddComponent<P>();
        pickUp->PickUpType = kind;
        go->SetActive(true);
        return pickUp;
    }

    CollectableManager* collectables = nullptr;
    CollectionAnimationManager* animations = nullptr;
    BalanceValueManager* balance = nullptr;
    GameObject* playerObject = nullptr;
    Player* player = nullptr;
    Picks picks;
};

TEST_F(PickUpTest, HealAddsItsAmountAndShareUpToTheMaximum) {
    struct Case {
        // With a gain of 15, 50 becomes 65, 85 lands exactly on the maximum of 100, and 90 would
        // reach 105 but is cut to 100.
        float before, after;
    };
    // 5 + 10 % of 100 = 15.
    for (const Case c : {Case{50, 65}, Case{85, 100}, Case{90, 100}}) {
        ActiveShip().currHP = c.before;
        auto* heal = MakePickUp<PickUpHeal>(PickUpKind::Heal, {0, 0, 0});
        heal->HealAmount = 5.0f;
        heal->HealPercentage = 10.0f;
        heal->ApplyPickUp();
        EXPECT_FLOAT_EQ(ActiveShip().currHP, c.after) << c.before;
    }
    // The recorder is not cleared between cases, so one event per case makes three.
    EXPECT_EQ(picks.kinds, (std::vector<PickUpKind>(3, PickUpKind::Heal)));
}

TEST_F(PickUpTest, PointGivesTheLevelsGoldFactorNotTheAuthoredGold) {
    balance->enemyProgression->GoldIncreaseFactorPerLevel = 0.5f;
    data->gameData->SetInfiniteLevelIndex(4);  // the endless stage: (0.5 x 4 + 1) = 3
    auto* point = MakePickUp<PickUpPoint>(PickUpKind::Point, {0, 0, 0});
    // This value is overwritten when the pick-up is applied, so both the field and the gold count
    // end at 3.
    point->GoldAmount = 50;
    point->EnergyAmount = 0;
    point->ApplyPickUp();
    EXPECT_EQ(point->GoldAmount, 3);
    EXPECT_EQ(collectables->GetItemCountofType(CollectableType::Gold), 3);
    EXPECT_EQ(collectables->GetItemCountofType(CollectableType::Energy), 0);
    EXPECT_EQ(picks.kinds, (std::vector<PickUpKind>{PickUpKind::Point}));
}

TEST_F(PickUpTest, EnergyStartsOneIconPerUnitUpToThirty) {
    // The shared set-up supplies only a gold target, so the energy target and icon are made here.
    animations->energyCollectionTarget = &GameObject::Create("Energy counter")->transform();
    animations->energyIcon = GameObject::Create("Energy icon");
    EXPECT_EQ(animations->CreateEnergyCollectionAnimation(4, {0, 0, 0}), 4);
    // The return value is the number of icons started, so 45 units are capped at 30 while 4 units
    // give 4.
    EXPECT_EQ(animations->CreateEnergyCollectionAnimation(45, {0, 0, 0}), 30);
    EXPECT_EQ(animations->CreateEnergyCollectionAnimation(0, {0, 0, 0}), 0);
}

TEST_F(PickUpTest, EveryKindIsAppliedOnceWhenItsMoverReachesTheShip) {
    auto* life = MakePickUp<PickUpAddLife>(PickUpKind::AddLife, {0, 0, 0});
    auto* upgrade = MakePickUp<PickUpWeaponUpgrade>(PickUpKind::WeaponUpgrade, {0, 0, 0});
    auto* growth = MakePickUp<PickUpHealthUpgrade>(PickUpKind::HealthUpgrade, {0, 0, 0});
    growth->HealthUpgradeAmount = 5.0f;
    growth->RefillHealth = true;
    ActiveShip().currHP = 40.0f;
    // The reference turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<GameObject> lifeObject = &life->gameObject();
    for (PickUp* p : std::initializer_list<PickUp*>{life, upgrade, growth}) {
        // Raising the arrival event by hand runs the same path as a real arrival without waiting
        // for the movement.
        p->mover->OnReachTarget.Raise(nullptr);
        p->mover->OnReachTarget.Raise(nullptr);  // a second arrival applies nothing more
    }
    EXPECT_EQ(picks.kinds, (std::vector<PickUpKind>{PickUpKind::AddLife, PickUpKind::WeaponUpgrade,
                                                    PickUpKind::HealthUpgrade}));
    EXPECT_EQ(player->CurrentStage(), 1);
    EXPECT_FLOAT_EQ(player->maxHealth, 15.0f);  // the authored value; the ship's maximum stays
    // RefillHealth lifts the ship from 40 to its own maximum of 100, not to 105, as the upgrade
    // leaves that maximum alone.
    EXPECT_FLOAT_EQ(ActiveShip().currHP, 100.0f);
    // Destruction takes effect at the end of a frame, so one has to pass before the reference is
    // checked.
    Runtime::RunFrames(1);
    EXPECT_FALSE(lifeObject);  // an instantiated pick-up is destroyed after use
}

TEST_F(PickUpTest, TheMagnetPullsWithinItsRadiusAndTheShipCollectsWithinPickRadius) {
    // A distance of 2.5 lies inside the magnet radius of 3 but outside the pick radius of 1.
    auto* heal = MakePickUp<PickUpHeal>(PickUpKind::Heal, {0, 2.5f, 0});
    engine::Ref<GameObject> object = &heal->gameObject();
    PickUpMover* mover = heal->mover.get();
    Runtime::RunFrames(1);
    EXPECT_EQ(mover->MoveStateOfPickUp(), PickUpMoveState::Drifting);  // the spawn point is reached at once
    Runtime::RunFrames(1);
    EXPECT_EQ(mover->MoveStateOfPickUp(), PickUpMoveState::Magnet);
    EXPECT_FLOAT_EQ(mover->speed(), 10.0f);
    const float y = heal->transform().position().y;
    Runtime::RunFrames(1);
    // Speed 10 at 60 frames a second moves the pick-up about 0.167 units towards the ship in one
    // frame.
    EXPECT_NEAR(heal->transform().position().y, y - 10.0f / 60.0f, 1e-4f);
    // Closing from 2.5 to 1 takes about nine magnet frames, so 15 more cover the arrival and the
    // destruction.
    Runtime::RunFrames(15);
    EXPECT_EQ(picks.kinds, (std::vector<PickUpKind>{PickUpKind::Heal}));
    EXPECT_FALSE(object);
}

TEST_F(PickUpTest, OutsideTheMagnetRadiusAPickUpDriftsWithTheLevel) {
    struct Case {
        LevelView view;
        engine::Vector2 direction;
    };
    for (const Case c : {Case{LevelView::Vertical, {0, -1}}, Case{LevelView::Horizontal, {-1, 0}}}) {
        // The view is set before the pick-up exists, since it decides the drift: down in the
        // vertical view, left in the horizontal one.
        players->View = c.view;
        auto* heal = MakePickUp<PickUpHeal>(PickUpKind::Heal, {8, 8, 0});
        Runtime::RunFrames(3);
        EXPECT_EQ(heal->mover->MoveStateOfPickUp(), PickUpMoveState::Drifting);
        EXPECT_EQ(heal->mover->GetMoveDirection(), c.direction);
        EXPECT_FLOAT_EQ(heal->mover->speed(), 1.0f);
    }
}

TEST_F(PickUpTest, AZeroMagnetRadiusActsAsOne) {
    GameObject* go = GameObject::Create("PickUp");
    go->SetActive(false);
    // MakePickUp would set a radius of 3, so the object is built by hand. No frame runs before the
    // checks: the radius is replaced during activation, in both the field and the tracker.
    go->AddComponent<PickUpMover>()->MagnetRadius = 0.0f;
    go->AddComponent<PickUpHeal>();
    go->SetActive(true);
    auto* mover = go->GetComponent<PickUpMover>();
    EXPECT_FLOAT_EQ(mover->MagnetRadius, 1.0f);
    EXPECT_FLOAT_EQ(mover->Tracker()->DetectRadius(), 1.0f);
}

TEST_F(PickUpTest, WhileTheShipIsHiddenPickUpsAreNotCollected) {
    player->HidePlayerShip();
    // Placing the player after hiding it fixes the distance at 0.5, inside the pick radius, so
    // only the hiding can prevent the pick.
    playerObject->transform().SetPosition({0, 0, 0});
    auto* heal = MakePickUp<PickUpHeal>(PickUpKind::Heal, {0, 0.5f, 0});
    Runtime::RunFrames(30);
    EXPECT_TRUE(picks.kinds.empty());
    // The mover does not even leave its first state while the ship is hidden.
    EXPECT_EQ(heal->mover->MoveStateOfPickUp(), PickUpMoveState::Spawning);
}

class GoldPickUpTest : public PickUpTest {
protected:
    void SetUp() override {
        PickUpTest::SetUp();
        pools = Make<ObjectPoolerManager>("Pools");
        GameObject* gold = GameObject::Create("Gold");
        // This object is only the template for the pool, so it stays inactive and is never
        // collected itself.
        gold->SetActive(false);
        auto* mover = gold->AddComponent<PickUpMover>();
        mover->NormalSpeed = 1.0f;
        mover->MagnetRadius = 3.0f;
        mover->MagnetSpeed = 10.0f;
        mover->PickRadius = 1.0f;
        gold->AddComponent<PickUpPoint>()->PickUpType = PickUpKind::Gold;
        pools->GoldPickup = gold;
        pools->GoldPickupParent = GameObject::Create("Gold parent");
        // Two units from the ship is inside the magnet radius but outside the pick radius, so
        // dropped gold has to travel before it arrives.
        dropper = MakeEnemy({0, 2, 0});
        Corvane::Drop entry;
        entry.DropChance = 100;
        entry.DropObject = gold;
        dropper->drops = {entry};
        Runtime::RunFrames(1);
    }

    // One gold pick-up from the pool, dropped by the enemy.
    PickUpPoint* DropOneGold() {
        // The scripted source answers the lowest value first and 1 afterwards. Its counter lives
        // in the lambda, so each drop starts the script again.
        Enemy::RandomRange = [n = 0](int min, int) mutable { return n++ == 0 ? min : 1; };
        dropper->Drop();
        // The source is static and would outlive this test, so it is reset right after the drop.
        Enemy::RandomRange = {};
        // Returned gold stays under the parent but inactive, so the active child is the one just
        // dropped. This relies on one piece being out at a time.
        for (auto* child : pools->GoldPickupParent->transform().children()) {
            if (child->gameObject().activeSelf()) return child->gameObject().GetComponent<PickUpPoint>();
        }
        return nullptr;
    }

    ObjectPoolerManager* pools = nullptr;
    Enemy* dropper = nullptr;
};

TEST_F(GoldPickUpTest, GoldFliesToTheCounterBeforeItIsCollectedAndReturnsToItsPool) {
    PickUpPoint* gold = DropOneGold();
    ASSERT_NE(gold, nullptr);
    // Going from 2 units to 1 takes six magnet frames, and the other two leave room for spawning
    // and detection.
    Runtime::RunFrames(8);
    // Within reach of the ship: on its way to the counter, not yet collected.
    EXPECT_FALSE(gold->mover->enabled());
    EXPECT_EQ(engine::AudioManager::PlayedCount("CoinCollect"), 0);  // played after its random delay
    EXPECT_EQ(collectables->GetItemCountofType(CollectableType::Gold), 0);
    // Twenty frames cover the 12 frames of flight to the counter.
    Runtime::RunFrames(20);
    EXPECT_EQ(collectables->GetItemCountofType(CollectableType::Gold), 1);
    EXPECT_FALSE(gold->gameObject().activeSelf());
    EXPECT_EQ(pools->GoldPickupPool->CountInactive(), 1);
    // The event reports Point even though the template's type is Gold.
    EXPECT_EQ(picks.kinds, (std::vector<PickUpKind>{PickUpKind::Point}));
}

TEST_F(GoldPickUpTest, PooledGoldIsCollectedAgainEachTimeItIsDropped) {
    for (int round = 1; round <= 2; ++round) {
        PickUpPoint* gold = DropOneGold();
        ASSERT_NE(gold, nullptr);
        Runtime::RunFrames(40);
        EXPECT_EQ(collectables->GetItemCountofType(CollectableType::Gold), round);
    }
    // One object in total after two rounds proves that the second drop reused the first one.
    EXPECT_EQ(pools->GoldPickupPool->CountAll(), 1);
}

TEST_F(GoldPickUpTest, GoldTakenAgainInTheFrameOfItsReturnSteersByAFreshTracker) {
    PickUpPoint* gold = DropOneGold();
    ASSERT_NE(gold, nullptr);
    Runtime::RunFrames(2);
    // A checked reference to the first tracker lets the test see when its delayed destruction has
    // happened.
    engine::Ref<TrackerDetector> old = gold->mover->Tracker();
    ASSERT_TRUE(old);
    // Collected and dropped again before the frame ends: the old tracker is still being destroyed.
    gold->Collect(nullptr);
    // The pool hands back the same object within the same frame, while its old tracker still
    // exists.
    PickUpPoint* again = DropOneGold();
    ASSERT_EQ(again, gold);
    TrackerDetector* fresh = again->mover->Tracker();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old.get());
    // A tracker already marked for destruction would vanish at the end of the frame and leave the
    // mover without one.
    EXPECT_FALSE(fresh->engineState().destroyPending);
    // The end of this frame removes the old tracker, and the new one must remain as the only one
    // on the object.
    Runtime::RunFrames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(again->mover->Tracker(), fresh);
    EXPECT_EQ(again->gameObject().GetComponents<TrackerDetector>().size(), 1u);
    // It still reaches the ship and is collected a second time.
    Runtime::RunFrames(40);
    EXPECT_EQ(collectables->GetItemCountofType(CollectableType::Gold), 2);
}

}  // namespace
