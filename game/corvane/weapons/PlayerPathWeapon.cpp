/*
 * Lets a player-side path gun follow a locked target and settles what its bullets do on contact.
 * Start applies the stage and subscribes to the target events of the gun's side; those set or
 * clear aimTarget, which Aim reads in Update to turn the gun or steer its drone. Hits arrive
 * separately in OnParticleCollision, which goes from damage to the land event to the popup.
 * OnDisable undoes the subscriptions.
 */
#include "corvane/weapons/PlayerPathWeapon.h"

#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Quaternion.h>
#include <engine/core/Transform.h>

#include "corvane/agents/Agent.h"
#include "corvane/weapons/EnemyAim.h"
#include "corvane/weapons/ParticleBullets.h"
#include "foundation/MathHelper.h"
#include "items/OnHitCalculationManager.h"
#include "screens/DamagePopup.h"
#include "ship/DroneController.h"
#include "ship/ShieldController.h"
#include "ship/TargetIconControl.h"

namespace Corvane {

namespace {
ItemType ItemTypeOf(int value) {
    return static_cast<ItemType>(value);
}
}  // namespace

// A negative index is dropped, so Downgrade at stage 0 changes nothing. There is no upper bound,
// because CurrentStage returns the same record for every index. The stage is applied before the
// event, so listeners find it in place.
void PlayerPathWeapon::SetStageIndex(int index) {
    if (index < 0 || index == stageIndex) return;
    stageIndex = index;
    SetToStage(CurrentStage());
    OnStageChanged.Raise(nullptr);
}

bool PlayerPathWeapon::ListensAsWingman() const {
    const ShieldOwnerType side = FiringSide();
    return side == ShieldOwnerType::Wingman || side == ShieldOwnerType::WingmanDrone;
}

void PlayerPathWeapon::Start() {
    // Called directly because SetStageIndex returns early when asked for the index already held.
    SetToStage(CurrentStage());
    EventManager* hub = EventManager::Instance();
    if (!hub) return;
    const ShieldOwnerType side = FiringSide();
    if (side == ShieldOwnerType::Player || side == ShieldOwnerType::PlayerDrone) {
        hub->EnemyTargetLost.Subscribe(this, &PlayerPathWeapon::HandleTargetLost);
        hub->NewEnemyTarget.Subscribe(this, &PlayerPathWeapon::HandleNewTarget);
        subscribed_ = true;
        subscribedAsWingman_ = false;
    } else if (ListensAsWingman()) {
        hub->WingmanEnemyTargetLost.Subscribe(this, &PlayerPathWeapon::HandleTargetLost);
        hub->NewWingmanEnemyTarget.Subscribe(this, &PlayerPathWeapon::HandleNewTarget);
        subscribed_ = true;
        subscribedAsWingman_ = true;
    }
}

void PlayerPathWeapon::OnDisable() {
    // subscribed_ stays false when Start found no hub or the side has no target events.
    // IsInitialized is asked because the hub is used below without a null check.
    if (!subscribed_ || !EventManager::IsInitialized()) return;
    EventManager* hub = EventManager::Instance();
    // The choice stored by Start is used instead of FiringSide, so the removal matches the
    // subscription even if the side has changed since.
    if (subscribedAsWingman_) {
        hub->WingmanEnemyTargetLost.Unsubscribe(this, &PlayerPathWeapon::HandleTargetLost);
        hub->NewWingmanEnemyTarget.Unsubscribe(this, &PlayerPathWeapon::HandleNewTarget);
    } else {
        hub->EnemyTargetLost.Unsubscribe(this, &PlayerPathWeapon::HandleTargetLost);
        hub->NewEnemyTarget.Unsubscribe(this, &PlayerPathWeapon::HandleNewTarget);
    }
    subscribed_ = false;
}

// Guns and attack drones listen to the same hub events, so each takes only those of its own
// targeting drone: item 0 with drone kind 15, item 3 with 16. An item of another kind gets no
// target from them.
bool PlayerPathWeapon::CountsFor(const EventManager::EnemyTargetEventArgs& e) const {
    return (itemType == ItemTypeOf(ProjectileGunItemType) && e.DroneType == GunTargetingDroneType) ||
           (itemType == ItemTypeOf(AttackDroneItemType) && e.DroneType == DroneTargetingDroneType);
}

void PlayerPathWeapon::HandleNewTarget(engine::Object* /*sender*/,
                                       const EventManager::EnemyTargetEventArgs& e) {
    if (CountsFor(e)) aimTarget = EnemyAim::TargetOf(e);
}

void PlayerPathWeapon::HandleTargetLost(engine::Object* /*sender*/,
                                        const EventManager::EnemyTargetEventArgs& e) {
    if (CountsFor(e)) aimTarget.reset();
}

// Without a usable target a drone is handed its own fireAngle again, while a gun gets the stage's
// FireAngle as its goal and turns there step by step in Aim.
void PlayerPathWeapon::ResetAim() {
    if (itemType == ItemTypeOf(AttackDroneItemType)) {
        engine::Transform* parent = transform().parent();
        engine::Transform* grandparent = parent ? parent->parent() : nullptr;
        if (grandparent) {
            if (auto* drone = grandparent->gameObject().GetComponent<DroneController>()) {
                drone->SetFireAngle(drone->fireAngle);
            }
        }
    } else if (itemType == ItemTypeOf(ProjectileGunItemType)) {
        desiredAngle = static_cast<float>(Stages.FireAngle);
    }
}

void PlayerPathWeapon::Aim() {
    const TargetIconControl* icons = EnemyAim::IconsOf(aimTarget.get());
    // Without its icon control a target cannot be aimed at: the lead point lives there.
    if (icons) {
        const ShieldOwnerType side = FiringSide();
        const bool playerSide = side == ShieldOwnerType::Player || side == ShieldOwnerType::PlayerDrone;
        const bool gun = itemType == ItemTypeOf(ProjectileGunItemType);
        const engine::Vector2 lead =
            playerSide ? (gun ? icons->WeaponLeadTargetOffset : icons->DroneLeadTargetOffset)
                       : (gun ? icons->WingmanWeaponLeadTargetOffset : icons->WingmanDroneLeadTargetOffset);
        const engine::Vector3 p = transform().position();
        desiredAngle = MathHelper::AngleBetweenPoints(engine::Vector2{p.x, p.y}, lead);
        if (gun) {
            // A ship's gun never turns to aim behind the ship.
            if (desiredAngle > 90.0f && desiredAngle < 270.0f)
                desiredAngle = static_cast<float>(Stages.FireAngle);
        } else if (itemType == ItemTypeOf(AttackDroneItemType)) {
            engine::Transform* parent = transform().parent();
            engine::Transform* grandparent = parent ? parent->parent() : nullptr;
            if (grandparent) {
                if (auto* drone = grandparent->gameObject().GetComponent<DroneController>()) {
                    drone->SetFireAngle(desiredAngle);
                }
            }
        }
    } else {
        ResetAim();
    }

    if (itemType != ItemTypeOf(ProjectileGunItemType)) return;
    float a = MathHelper::NormalizeAngle(transform().eulerAngles().z);
    // Adding 360 keeps the remainder from going negative for angles within 0 to 360, so d is the
    // counter-clockwise way to the goal. From 350 to 10 it is 20 and the gun turns on past 360;
    // from 10 to 350 it is 340 and the gun turns back.
    const float d = std::fmod(desiredAngle - a + 360.0f, 360.0f);
    // One step a frame towards the goal; at the goal the gun swings one step around it.
    a = d < 180.0f ? a + static_cast<float>(turnStep) : a - static_cast<float>(turnStep);
    currentAngle = a;
    transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, a));
}

void PlayerPathWeapon::Update() {
    Aim();
    NormalWeapon::Update();
}

void PlayerPathWeapon::OnParticleCollision(engine::GameObject& other) {
    engine::ParticleSystem* system = MyPS.get();
    Agent* agent = other.GetComponent<Agent>();
    if (auto* shield = other.GetComponent<ShieldController>()) {
        // A shield takes the hit alone: no on-hit effects and no OnDamageEnemy, though the land
        // event is still tried.
        shield->TakeShieldDamage(Stages, system, engine::Vector2::zero);
    } else {
        // agent is null when the object has no Agent, so the call below relies on IsFriendly
        // returning true for null. A friendly hit ends here, with no land event and no number.
        if (IsFriendly(agent)) return;
        agent->TakeDamage(Stages.Damage, Stages);
        // The drone sides match neither branch, so their hits deal damage without on-hit effects.
        if (FiringSide() == ShieldOwnerType::Player) {
            OnHitCalculationManager::ApplyOnHitEffectsofWeaponPlayer(Stages);
        } else if (FiringSide() == ShieldOwnerType::Wingman) {
            OnHitCalculationManager::ApplyOnHitEffectsofWeaponWingman(Stages);
        }
        OnDamageEnemy.Raise(nullptr);
    }
    const bool landed = system && ParticleBullets::RaiseLand(*this, *system, other, collisionEvents);
    // The hit's number, where the bullet struck, in front of the ships.
    if (const EnemyDamageData* record =
            agent && !other.GetComponent<ShieldController>() ? agent->EnemyDamageRecord() : nullptr) {
        // back() may be read only when RaiseLand reported a contact, since the list can be empty
        // otherwise.
        engine::Vector3 at = landed ? collisionEvents.back().intersection : other.transform().position();
        at.z = -1.0f;
        if (DamagePopup* popup = DamagePopup::Spawn(at)) {
            popup->Setup(static_cast<int>(record->damageValueforPopup), static_cast<int>(record->source),
                         record->isCritForPopup);
        }
    }
}

}  // namespace Corvane
