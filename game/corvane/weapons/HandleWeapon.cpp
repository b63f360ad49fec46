#include "corvane/weapons/HandleWeapon.h"

#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/agents/Agent.h"
#include "corvane/weapons/NormalWeapon.h"
#include "data/EnemyManager.h"
#include "flow/GameManager.h"
#include "flow/GameStates.h"

namespace Corvane {

void HandleWeapon::GatherWeapons() {
    weapons.clear();
    if (GameManager::CurrentStateIs<InfiniteLevelState>()) return;
    engine::GameObject* parent = WeaponParent.get();
    if (!parent) return;
    // A child without a weapon is left out, so that switching, firing and destroying reach real weapons only.
    for (engine::Transform* child : parent->transform().children()) {
        if (auto* weapon = child->gameObject().GetComponent<NormalWeapon>()) weapons.emplace_back(weapon);
    }
}

void HandleWeapon::Start() {
    GatherWeapons();
    StartCoroutine(StartDelayRoutine());
    if (!agent) agent = GetComponent<Agent>();
    if (Agent* owner = agent.get()) {
        owner->SubscribeOnDestroyStart(AgentEventListener(this, &HandleWeapon::HandleOwnerDestroyStart));
    }
}

engine::Routine HandleWeapon::StartDelayRoutine() {
    co_await engine::WaitForSeconds{WeaponStartDelay};
    SetIsFiring(true);
}

void HandleWeapon::HandleOwnerDestroyStart(const GameEventArgs* /*args*/) {
    DestroyWeapon();
    if (Agent* owner = agent.get()) {
        owner->UnsubscribeOnDestroyStart(AgentEventListener(this, &HandleWeapon::HandleOwnerDestroyStart));
    }
}

void HandleWeapon::SetIsFiring(bool firing) {
    if (firing != isFiring) {
        if (firing) {
            OnStartFire.Raise(nullptr);
            for (auto& weapon : weapons) {
                if (weapon) weapon->SetIsFiring(true);
            }
        } else {
            for (auto& weapon : weapons) {
                if (weapon) weapon->SetIsFiring(false);
            }
            OnStopFire.Raise(nullptr);
        }
    }
    isFiring = firing;
}

void HandleWeapon::Fire() {
    for (auto& weapon : weapons) {
        if (weapon) weapon->Fire();
    }
}

void HandleWeapon::DestroyWeapon() {
    // The enemy's death reaches this both through its own destruction and through its destroy event;
    // the weapon parent is detached and scheduled once.
    if (weaponDestroyed_) return;
    weaponDestroyed_ = true;
    engine::GameObject* parent = WeaponParent.get();
    if (parent) parent->transform().SetParent(nullptr);
    if (isFiring) SetIsFiring(false);
    isFiring = false;
    for (auto& weapon : weapons) {
        if (weapon) weapon->StartDestroy();
    }
    if (!parent) return;
    // The detached guns wait under the enemy manager, so that they go with the level.
    if (EnemyManager* enemies = EnemyManager::Instance()) {
        parent->transform().SetParent(&enemies->transform());
    } else {
        engine::Log::Warning("EnemyManager missing: a detached weapon parent stays at the scene root");
    }
    // Bullets in flight belong to the weapons' particle systems: they stay harmful until the detached
    // parent goes.
    engine::Destroy(parent, BulletRemainTime);
}

}  // namespace Corvane
