/*
 * Applies a pick-up's effect and then disposes of the object. The mover's OnReachTarget event
 * leads to Collect, which calls the virtual ApplyPickUp unless picked is already set, then
 * destroys the object or hands it back to its pool. The subclasses supply the effect; they look up
 * the player and the managers at that moment and pass over those that are absent.
 */
#include "corvane/pickups/PickUp.h"

#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/agents/Player.h"
#include "corvane/pickups/PickUpMover.h"
#include "corvane/tracking/TrackerDetector.h"
#include "data/BalanceValueManager.h"
#include "data/DataManager.h"
#include "data/ShipManager.h"
#include "flow/CollectionAnimationManager.h"
#include "flow/LevelManager.h"
#include "ship/PlayerManager.h"

namespace Corvane {

namespace {
// Null without a player manager, so callers test the result before use.
Player* ThePlayer() {
    const PlayerManager* players = PlayerManager::Instance();
    return players ? players->PlayerAgent() : nullptr;
}
// The gold stars show from this graphics quality up.
constexpr int GoldStarsMinQuality = 3;
}  // namespace

void PickUp::Awake() {
    mover = GetComponent<PickUpMover>();
    if (mover) mover->OnReachTarget.Subscribe(this, &PickUp::Collect);
}

void PickUp::ApplyPickUp() {
    engine::Log::Info("Picking");
}

void PickUp::Collect(const GameEventArgs* /*args*/) {
    if (!picked) {
        ApplyPickUp();
        // Set after the effect, so Picked() still reads false inside ApplyPickUp.
        picked = true;
    }
    // A reference that was never set or whose pool is gone locks to null, and the pick-up is then
    // destroyed.
    std::shared_ptr<GameObjectPool> pool = PoolRef.lock();
    if (!pool) {
        engine::Destroy(&gameObject());
        return;
    }
    // The tracker goes (a fresh one is added at the next enable); it stops steering this pick-up now,
    // not only at the end of the frame.
    if (mover) {
        mover->ReleaseTracker();
    } else if (auto* tracker = GetComponent<TrackerDetector>()) {
        engine::Destroy(tracker);
    }
    // Whoever takes the object out of the pool has to set PoolRef again, or the next collection
    // destroys the object instead of returning it.
    PoolRef.reset();
    pool->Release(engine::Ref<engine::GameObject>(&gameObject()));
}

void PickUpAddLife::ApplyPickUp() {
    if (Player* player = ThePlayer()) player->RiseOnPickUp(PickUpKind::AddLife);
}

void PickUpHeal::ApplyPickUp() {
    Player* player = ThePlayer();
    if (!player) return;
    // With a maximum of 200, HealAmount 10 and HealPercentage 25 this gives 10 + 50 = 60. From 150
    // health the sum of 210 passes the maximum, so health is set to 200.
    const float amount = HealAmount + HealPercentage / 100.0f * player->MaxHealth();
    if (player->MaxHealth() <= amount + player->CurrentHealth()) {
        player->SetCurrentHealth(player->MaxHealth());
    } else {
        player->SetCurrentHealth(player->CurrentHealth() + amount);
    }
    // Reported after the change, so listeners read the new health.
    player->RiseOnPickUp(PickUpKind::Heal);
}

void PickUpHealthUpgrade::ApplyPickUp() {
    Player* player = ThePlayer();
    if (!player) return;
    const float oldMax = player->MaxHealth();
    float amount = HealthUpgradeAmount + HealthUpgradePercentage / 100.0f * oldMax;
    // An upgrade that would reach or pass the limit is dropped whole, not trimmed: with a limit of
    // 100, 90 + 10 adds nothing.
    if (MaxHealthLimit != 0.0f && MaxHealthLimit <= amount + oldMax) amount = 0.0f;
    // The authored value grows; the player's maximum health is the active ship's and stays.
    player->maxHealth += amount;
    if (RescaleHealth && oldMax > 0.0f)
        player->SetCurrentHealth(player->CurrentHealth() * player->MaxHealth() / oldMax);
    if (RefillHealth) player->SetCurrentHealth(player->MaxHealth());
    player->RiseOnPickUp(PickUpKind::HealthUpgrade);
}

void PickUpPoint::Start() {
    if (!GoldStarsVisuals) return;
    const DataManager* data = DataManager::Instance();
    // Missing game data counts as quality 0, which keeps the stars hidden.
    const int quality = data && data->gameData ? data->gameData->GraphicQuality() : 0;
    GoldStarsVisuals->SetActive(PickUpType == PickUpKind::Gold && quality >= GoldStarsMinQuality);
}

void PickUpPoint::ApplyPickUp() {
    const EnemyProgression* progression = BalanceValueManager::RequireEnemyProgression("PickUpPoint");
    const LevelManager* level = LevelManager::Instance();
    if (progression) {
        // The progression replaces the authored GoldAmount, and the cast drops the fraction: a
        // factor of 7.9 pays 7 gold. Without a progression the current amount is paid.
        GoldAmount =
            static_cast<int>(progression->GetGoldFactorAtLevel(level ? level->GetCurrentEnemyLevel() : 0));
    }
    if (ShipManager* ships = ShipManager::Instance()) ships->AddExperience(PointAmount);
    if (PlayerManager* players = PlayerManager::Instance()) {
        players->AddGold(GoldAmount);
        players->AddEnergy(EnergyAmount);
    }
    if (EnergyAmount > 0) {
        if (CollectionAnimationManager* animations = CollectionAnimationManager::Instance()) {
            animations->CreateEnergyCollectionAnimation(EnergyAmount, transform().position());
        }
    }
    // Reported as Point whatever PickUpType says, gold included.
    if (Player* player = ThePlayer()) player->RiseOnPickUp(PickUpKind::Point);
}

void PickUpWeaponUpgrade::ApplyPickUp() {
    Player* player = ThePlayer();
    if (!player) return;
    // Listeners hear of the pick-up before the weapons change.
    player->RiseOnPickUp(PickUpKind::WeaponUpgrade);
    player->WeaponsUpgrade();
}

}  // namespace Corvane
