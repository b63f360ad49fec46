/*
 * Runs an enemy from entering play to its removal. Each Update first settles immunity from the
 * camera region, then checks the destroy region, so an enemy that drifts away ends without reward.
 * Hits pass the immunity gate before reaching Agent::TakeDamage, and a destruction by damage comes
 * back through StartDestroy, which pays out while the object still stands at its place and leaves
 * the base teardown for last. DestroyGameObject then decides between pool and real destruction.
 * OnEnable resets the region flag, so a reused enemy has to enter the play area again.
 */
#include "corvane/agents/Enemy.h"

#include <engine/audio/AudioManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/agents/TrackableRegistry.h"
#include "corvane/camera/OrthographicCamera.h"
#include "corvane/pickups/PickUp.h"
#include "corvane/pickups/PickUpMover.h"
#include "data/BalanceValueManager.h"
#include "data/ShipManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/OfflineProgressManager.h"
#include "foundation/EventManager.h"
#include "ship/AsteoridController.h"
#include "ship/AutopilotManager.h"
#include "ship/ObjectPoolerManager.h"
#include "ship/PlayerManager.h"

namespace Corvane {

namespace {
// The collection event kind of a destroyed enemy.
constexpr int EnemyDestroyedCollectionEvent = 17;
// The share of the stream's enemies whose destruction meets the kill goal.
constexpr float KillGoalShare = 0.8f;
}  // namespace

// RandomRange is static, so a scripted generator serves all enemies at once. The scatter offset in
// SpawnDrop does not pass through here and stays random even then.
int Enemy::Draw(int min, int max) {
    return RandomRange ? RandomRange(min, max) : engine::Random::Range(min, max);
}

void Enemy::Awake() {
    // The authored Health doubles as the maximum, so it has to be read before any hit lowers it.
    SetMaxHealth(CurrentHealth());
    ShieldMultiplicator = 1.0f;
    // The first component with the fire role wins; further ones are ignored.
    for (const auto& c : gameObject().components()) {
        if (dynamic_cast<IFireControl*>(c.get())) {
            fireControl = c.get();
            break;
        }
    }
}

void Enemy::OnEnable() {
    TrackableRegistry::Register<Enemy>(this);
    wasInPlayfieldRegion_ = false;
}

void Enemy::OnDisable() {
    // The event depends on what Unregister answers, not on how the enemy ended: leaving the region
    // or being switched off counts as much as being shot.
    if (TrackableRegistry::Unregister<Enemy>(this)) AllEnemyDestroyed().Raise(nullptr);
}

void Enemy::Update() {
    ImmunityByRegion(OrthographicCamera::Instance()->CameraRect(), true);
    DestroyOutsideRegion();
}

void Enemy::TakeDamage(float damage, WeaponStageData& stage) {
    // An immune enemy drops the hit whole: no health change, no damage event, and the attacker's
    // stage is left unwritten.
    if (immunity_) return;
    Agent::TakeDamage(damage, stage);
}

void Enemy::SetImmunity(bool value) {
    // Events mark real changes only, so calling this every frame with the same value stays silent.
    // They are raised before the field is written, so a handler that reads Immunity() still gets
    // the old value.
    if (value != immunity_) {
        if (value) {
            OnImmunityActivate.Raise(nullptr);
        } else {
            OnImmunityDisabled.Raise(nullptr);
        }
    }
    immunity_ = value;
}

void Enemy::ImmunityByRegion(const engine::Rect& region, bool immuneOutside) {
    // Having been inside once is final until the next OnEnable: immunity stays off even if the
    // enemy leaves the view again, and the position is no longer tested.
    if (wasInPlayfieldRegion_) {
        if (immunity_) OnImmunityDisabled.Raise(nullptr);
        immunity_ = false;
        return;
    }
    const engine::Vector3 p = transform().position();
    // The margin widens the region on all four sides with strict comparisons. With xMax 5, an
    // enemy at x 5.1 is inside and one at 5.3 is not.
    const bool inside = p.x > region.xMin() - PlayfieldMargin && p.x < region.xMax() + PlayfieldMargin &&
                        p.y > region.yMin() - PlayfieldMargin && p.y < region.yMax() + PlayfieldMargin;
    if (inside) {
        wasInPlayfieldRegion_ = true;
        SetImmunity(!immuneOutside);
    } else {
        SetImmunity(immuneOutside);
    }
}

void Enemy::DestroyOutsideRegion() {
    // Without a player manager there is no region to leave.
    const PlayerManager* players = PlayerManager::Instance();
    if (!players) return;
    const engine::Rect& region = players->DestroyRegionRect;
    const engine::Vector3 p = transform().position();
    if (region.Contains(p)) return;
    // The weapon is told to go first, while the enemy's fire control can still be reached.
    DestroyWeapon();
    StartDestroyWithoutEvents();
}

void Enemy::DoCollisionDamage(Agent& target) {
    if (target.Side() == Side()) return;
    OnCollide.Raise(nullptr);
    // A fresh stage for each contact, because the target writes the damage into it.
    WeaponStageData stage;
    stage.damageType = DamageType::Collision;
    target.TakeDamage(collisionDamage, stage);
}

void Enemy::StartDestroy() {
    Drop();
    if (ShipManager* ships = ShipManager::Instance()) ships->AddExperience(XPGiven);

    LevelManager* level = LevelManager::Instance();
    const AutopilotManager* autopilot = AutopilotManager::Instance();
    // Clears the flag at the first kill made in a galaxy level without an active autopilot. Once
    // false it skips this block, so the log line is not repeated for later kills.
    if (level && GameManager::CurrentStateIs<GalaxyLevelState>() && level->AutopilotKills &&
        !(autopilot && autopilot->IsActive)) {
        level->AutopilotKills = false;
        engine::Log::Info("autopilotkills disabled");
    }

    engine::AudioManager::PlaySound("ExplosionSmall", 1.0f, 0.0f);
    EventManager* hub = EventManager::Instance();
    if (hub) hub->OnCollectionEvent(EnemyDestroyedCollectionEvent, 1);

    if (level) {
        // The counter stops at the total. The same test keeps a total of 0 away from the division
        // below, since 0 < 0 fails.
        if (DoesCountAsKilledEnemy && level->DestroyedEnemiesinStream < level->TotalEnemiesInStream) {
            ++level->DestroyedEnemiesinStream;
            if (level->GetCurrentLevelCompletionGoal() == LevelCompletionGoal::DestroyEnemies &&
                static_cast<float>(level->DestroyedEnemiesinStream) /
                        static_cast<float>(level->TotalEnemiesInStream) >=
                    KillGoalShare) {
                level->LevelCompletionGoalReached = true;
            }
            if (hub) hub->OnUpdatePlayerInfo();
        }
        // Counted apart from the block above, so a boss can raise both counters. Killing the last
        // boss reaches the goal whatever the level's completion goal is.
        if (IsBoss && level->DestroyedBossEnemiesinStream < level->TotalBossEnemiesInStream) {
            ++level->DestroyedBossEnemiesinStream;
            if (level->DestroyedBossEnemiesinStream == level->TotalBossEnemiesInStream) {
                level->LevelCompletionGoalReached = true;
            }
            if (hub) hub->OnUpdatePlayerInfo();
        }
    }

    if (auto* asteroid = GetComponent<AsteoridController>()) asteroid->OnDestroyedByPlayer();

    Agent::StartDestroy();
}

void Enemy::DestroyGameObject() {
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
    // Both are needed for a return to the pool: the manager and the template that tells it which
    // pool the copy belongs to.
    if (pools && PoolTemplate) {
        pools->ReturnCopy(gameObject(), *PoolTemplate);
    } else {
        Agent::DestroyGameObject();
    }
}

void Enemy::DestroyWeapon() {
    if (IFireControl* control = FireControl()) control->DestroyWeapon();
}

IFireControl* Enemy::FireControl() const {
    // The reference is stored as a Component, so the role is recovered by a cast across the
    // hierarchy; an empty reference yields null.
    return dynamic_cast<IFireControl*>(fireControl.get());
}

float Enemy::GetIndividualDamageFactor(int level) const {
    const BalanceValueManager* balance = BalanceValueManager::Instance();
    const EnemyProgression* progression = balance ? balance->enemyProgression.get() : nullptr;
    // Without a progression table (or an empty one) there is no relative level to speak of: level 0.
    if (!progression || progression->MaxLevel <= 0) return DamageLevelCurve.Evaluate(0.0f);
    // The curve is read at the share of the top level: level 15 of 60 gives 0.25. The share is not
    // clamped, so a level above MaxLevel reads beyond 1.
    return DamageLevelCurve.Evaluate(static_cast<float>(level) / static_cast<float>(progression->MaxLevel));
}

bool Enemy::Subscribe(const AgentEventListener& listener, AgentEvent kind) {
    switch (kind) {
        case AgentEvent::OnCollide:
            listener.AddTo(OnCollide);
            return true;
        case AgentEvent::OnImmunityActivate:
            listener.AddTo(OnImmunityActivate);
            return true;
        case AgentEvent::OnImmunityDisabled:
            listener.AddTo(OnImmunityDisabled);
            return true;
        case AgentEvent::OnDrop:
            listener.AddTo(OnDrop);
            return true;
        case AgentEvent::OnStartFire:
        case AgentEvent::OnStopFire: {
            // An enemy without fire control has no fire events to offer.
            IFireControl* control = FireControl();
            if (!control) return false;
            if (kind == AgentEvent::OnStartFire) {
                // The listener joins the component's own event, not one held by the enemy.
                control->SubscribeOnStartFire(listener);
            } else {
                control->SubscribeOnStopFire(listener);
            }
            return true;
        }
        default:
            return Agent::Subscribe(listener, kind);
    }
}

void Enemy::Drop() {
    OfflineProgressManager* idle = OfflineProgressManager::Instance();
    // A pending energy drop replaces the whole drop list for this enemy, and each destroyed enemy
    // settles one of them. The chance of 100 is not drawn against, since SpawnDrop ignores it.
    if (idle && idle->pendingEnergyDrops > 0) {
        Corvane::Drop energy;
        energy.DropChance = 100;
        energy.DropObject = idle->energyDropPrefab;
        SpawnDrop(energy);
        idle->EnergyDropped();
        return;
    }
    for (const Corvane::Drop& entry : drops) {
        // Entries form a chain. With chances 100, 50, 50 the first always passes, the second
        // passes for r from 0 to 50, and the third is reached only after that, so it succeeds in
        // about 26 of 100 cases.
        const int r = Draw(0, 100);
        // A failed entry ends the list: the entries after it are not drawn at all.
        if (entry.DropChance < r) return;
        if (entry.DropObject && entry.DropObject->name() == "Gold") {
            // A count of 0 spawns no gold, yet the list goes on to the next entry.
            const int count = Draw(0, GoldDropCountLimit);
            for (int i = 0; i < count; ++i) SpawnDrop(entry);
        } else {
            SpawnDrop(entry);
        }
    }
}

void Enemy::SpawnDrop(const Corvane::Drop& entry) {
    if (!entry.DropObject) {
        engine::Log::Error("enemy drop without an object");
        return;
    }
    const engine::Vector3 p = transform().position();
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
    // Pooled gold is recognised by the name of the pool's own pick-up, separately from the "Gold"
    // test that sets the count.
    const bool isGold = pools && pools->GoldPickup && pools->GoldPickupPool &&
                        entry.DropObject->name() == pools->GoldPickup->name();
    engine::GameObject* spawned = nullptr;
    if (isGold) {
        spawned = pools->TakeGoldPickup();
        // When the pool hands out nothing, this drop is skipped without an event.
        if (!spawned) return;
        spawned->transform().SetPosition(p);
        if (pools->GoldPickupParent)
            spawned->transform().SetParent(&pools->GoldPickupParent->transform(), true);
    } else {
        LevelManager* level = LevelManager::Instance();
        engine::Transform* parent =
            level && level->PickUpParent ? &level->PickUpParent->transform() : nullptr;
        spawned = engine::Instantiate(*entry.DropObject, parent);
        spawned->transform().SetPosition(p);
    }

    PickUp* pickUp = spawned->GetComponent<PickUp>();
    if (!pickUp) {
        engine::Log::Error(
            "You have added an item to enemy drop which does not have a PickUp Script attached.");
        return;
    }
    if (isGold) pickUp->PoolRef = pools->GoldPickupPool;

    // A random point in a circle of dropRadius: with radius 2, a draw of (0.5, -0.5) gives an
    // offset of (1, -1).
    const engine::Vector2 d = engine::Random::insideUnitCircle() * dropRadius;
    PickUpMover* mover = pickUp->mover ? pickUp->mover.get() : spawned->GetComponent<PickUpMover>();
    if (mover) {
        // The mover gets its start point and offset before it is enabled and before the object is
        // activated, so it does not start with old values.
        mover->SpawnPosition = p;
        mover->MoveAfterSpawnPosition = {d.x, d.y, 0.0f};
        mover->SetEnabled(true);
    }
    spawned->SetActive(true);

    // The payload lives on the stack, so a handler that needs it later has to copy it.
    const DropArgs args(p, {d.x, d.y, 0.0f});
    OnDrop.Raise(&args);
}

}  // namespace Corvane
