/*
 * Runs the player's ship as an agent: damage, immunity, weapons, and hiding on death. Health is
 * not held here but in the active ship's record, so switching ships switches the health too. Death
 * does not destroy the object: StartDestroy refills the health and hides the ship, and the event
 * for the return to the infinite level brings it back through a timed routine. Weapons, drones and
 * shields are driven from here, and each manager is looked up when it is needed.
 */
#include "corvane/agents/Player.h"

#include <algorithm>
#include <typeinfo>

#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/physics/Collider2D.h>

#include "corvane/background/BackgroundManager.h"
#include "corvane/movement/PlayerMover.h"
#include "corvane/weapons/NormalWeapon.h"
#include "data/ShipManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "foundation/EventManager.h"
#include "ship/AddressableManager.h"
#include "ship/AutopilotManager.h"
#include "ship/DroneManager.h"
#include "ship/PlayerManager.h"
#include "ship/ShieldManager.h"
#include "ship/ShipModelSwitcher.h"

namespace Corvane {

namespace {
// Looked up on every call, so no pointer to a ship's record is kept across a ship switch. Null
// when there is no manager or no active ship; the health getters then return 0 and the setters do
// nothing.
ShipIngameData* ActiveShip() {
    ShipManager* ships = ShipManager::Instance();
    return ships ? ships->GetCurrenActiveShip() : nullptr;
}
// The shield sphere's scale per unit of the model's larger collider side.
constexpr float ShieldSphereDivisor = 7.0f;
}  // namespace

float Player::CurrentHealth() const {
    const ShipIngameData* ship = ActiveShip();
    return ship ? ship->currHP : 0.0f;
}

void Player::SetCurrentHealth(float health) {
    if (ShipIngameData* ship = ActiveShip()) ship->currHP = health;
}

float Player::MaxHealth() const {
    const ShipIngameData* ship = ActiveShip();
    return ship ? ship->maxHP : 0.0f;
}

void Player::SetMaxHealth(float health) {
    if (ShipIngameData* ship = ActiveShip()) ship->maxHP = health;
}

Agent::DefenderKind Player::DefenderRecordKind() const {
    // Compares the exact type, so a class derived from Player is given the Enemy kind.
    return typeid(*this) == typeid(Player) ? DefenderKind::Player : DefenderKind::Enemy;
}

void Player::Awake() {
    collisionCooldown = TimeBetweenCollision;
    if (!mover_) mover_ = GetComponent<PlayerMover>();
    // Gives the ship a spell of invincibility when it comes into being, by the same routine that
    // ActiveImmunity uses later.
    StartCoroutine(ImmunityRoutine(InvincibilityTime));
    // Never unsubscribed: the player lives as long as the scene, and a destroyed listener is skipped.
    if (EventManager* hub = EventManager::Instance()) {
        hub->SwitchBackToInfiniteLevel.Subscribe(this, &Player::HandleSwitchBackToInfiniteLevel);
        hub->PlayerShipSwitched.Subscribe(this, &Player::HandleShipChanged);
        hub->PlayerInstanced.Subscribe(this, &Player::HandleShipChanged);
    }
}

void Player::HandleSwitchBackToInfiniteLevel(engine::Object* /*sender*/, const EventArgs& /*e*/) {
    // The event may arrive while the ship is in view; without this test the return flight would
    // start for a ship that never left.
    if (hidden_) UnHidePlayer();
}

void Player::HandleShipChanged(engine::Object* /*sender*/, const EventArgs& /*e*/) {
    FitShieldSphere();
}

// Hits are dropped during timed immunity, under the immunity ability, in the infinite level and
// under the debug switch. Only what passes all four reaches the agent's own damage handling.
void Player::TakeDamage(float damage, WeaponStageData& stage) {
    if (immunity_ || ImmunityAbility) return;
    if (GameManager::CurrentStateIs<InfiniteLevelState>()) return;
    if (const PlayerManager* players = PlayerManager::Instance(); players && players->DebugPlayerImmunity())
        return;
    Agent::TakeDamage(damage, stage);
}

void Player::TakeDegenDamage(float amount) {
    WeaponStageData stage;
    stage.damageType = DamageType::Degeneration;
    stage.Damage = amount;
    // Calls the agent's version directly and so skips the checks in Player::TakeDamage:
    // degeneration drains health even while the ship is immune.
    Agent::TakeDamage(amount, stage);
}

engine::Routine Player::ImmunityRoutine(float duration) {
    // The flag goes up one frame after the start, so a hit in the starting frame still counts.
    // Listeners that subscribe during that frame still hear the activation event.
    co_await engine::NextFrame{};
    immunity_ = true;
    const ImmunityArgs started(duration);
    OnImmunityActivate.Raise(&started);
    co_await engine::WaitForSeconds{duration};
    const ImmunityArgs ended(duration);
    // Raised while the flag is still set: a listener that deals damage from this event finds the
    // ship immune.
    OnImmunityDisabled.Raise(&ended);
    immunity_ = false;
}

engine::Routine Player::ActiveImmunity(float duration) {
    return ImmunityRoutine(duration);
}

// Weapons are touched only when the value changes, so repeating the same value each frame raises
// no events. StartFire and StopFire do not update isFiring_ themselves.
void Player::SetIsFiring(bool firing) {
    if (firing != isFiring_) {
        if (firing) {
            StartFire();
        } else {
            StopFire();
        }
    }
    isFiring_ = firing;
}

void Player::StartFire() {
    OnStartFire.Raise(nullptr);
    for (const auto& weapon : Weapons) {
        if (weapon) weapon->SetIsFiring(true);
    }
    if (DroneManager* drones = DroneManager::Instance()) drones->SetFirePlayerDrones(true);
}

void Player::StopFire() {
    for (const auto& weapon : Weapons) {
        if (weapon) weapon->SetIsFiring(false);
    }
    if (DroneManager* drones = DroneManager::Instance()) drones->SetFirePlayerDrones(false);
    // Raised after the weapons and drones have been told to stop, whereas OnStartFire comes before
    // they start.
    OnStopFire.Raise(nullptr);
}

void Player::Fire() {
    for (const auto& weapon : Weapons) {
        if (weapon) weapon->Fire();
    }
}

void Player::DestroyWeapon() {
    // Firing is stopped first, while the weapons can still be told and listeners still get
    // OnStopFire.
    if (isFiring_) StopFire();
    isFiring_ = false;
    for (const auto& weapon : Weapons) {
        if (weapon) weapon->StartDestroy();
    }
    if (!WeaponParent) return;
    // Taken off the ship so that the weapon parent no longer shares its fate, then destroyed after
    // BulletRemainTime.
    if (WeaponParent->transform().parent()) WeaponParent->transform().SetParent(nullptr, true);
    engine::Destroy(WeaponParent.get(), BulletRemainTime);
}

void Player::SetWeaponsStage(int stage) {
    if (stage < 0) return;
    for (const auto& weapon : Weapons) {
        // The cast gives null for an empty slot as well as for a weapon without stages, so both
        // are passed over. The stage is recorded below even if no weapon took it.
        if (auto* stages = dynamic_cast<IStageUpgradable*>(weapon.get())) stages->SetStageIndex(stage);
    }
    currentStage_ = stage;
}

void Player::WeaponsUpgrade() {
    // Raised before any weapon changes, so listeners still find the old stage.
    OnWeaponUpgrade.Raise(nullptr);
    for (const auto& weapon : Weapons) {
        if (auto* stages = dynamic_cast<IStageUpgradable*>(weapon.get())) stages->Upgrade();
    }
    ++currentStage_;
}

void Player::WeaponsDowngrade() {
    OnWeaponDowngrade.Raise(nullptr);
    for (const auto& weapon : Weapons) {
        if (auto* stages = dynamic_cast<IStageUpgradable*>(weapon.get())) stages->Downgrade();
    }
    // The counter stops at 0, but the weapons have been asked to step down even then.
    if (currentStage_ > 0) --currentStage_;
}

// The uid is the name of the weapon's game object. With duplicate names the first in the list
// wins; null means no match.
NormalWeapon* Player::GetWeaponWithUID(std::string_view uid) const {
    for (const auto& weapon : Weapons) {
        if (weapon && weapon->gameObject().name() == uid) return weapon.get();
    }
    return nullptr;
}

void Player::RemoveWeaponWithUID(std::string_view uid) {
    auto it = std::find_if(Weapons.begin(), Weapons.end(), [uid](const engine::Ref<NormalWeapon>& w) {
        return w && w->gameObject().name() == uid;
    });
    if (it == Weapons.end()) return;
    // Destroyed before the erase, which invalidates the iterator that leads to the object.
    engine::Destroy(&(*it)->gameObject());
    Weapons.erase(it);
}

void Player::RiseOnPickUp(PickUpKind kind) {
    // Spares building the arguments when nobody listens.
    if (OnPick.empty()) return;
    const PickUpArgs args(kind);
    OnPick.Raise(&args);
}

// Components are sought on the manager's player object, which need not be the one this agent sits
// on; without it the agent's own object serves.
engine::GameObject& Player::PlayerObject() const {
    const PlayerManager* players = PlayerManager::Instance();
    return players && players->PlayerObject ? *players->PlayerObject : gameObject();
}

void Player::SetCapsuleEnabled(bool enabled) const {
    if (auto* capsule = PlayerObject().GetComponent<engine::CapsuleCollider2D>())
        capsule->SetEnabled(enabled);
}

void Player::SetMovementBlocked(bool blocked) const {
    if (auto* playerMover = PlayerObject().GetComponent<PlayerMover>())
        playerMover->SetPlayerMovementBlocked(blocked);
}

// The order matters: the explosion needs the ship's position, and hiding the ship teleports it
// away. The refill leaves the ship's record at full health for its return.
void Player::StartDestroy() {
    if (GameManager::CurrentStateIs<GalaxyLevelState>()) {
        if (LevelManager* level = LevelManager::Instance()) level->PlayerDeadStopGalaxyLevel();
    }
    if (AddressableManager* addressables = AddressableManager::Instance()) {
        addressables->CreateRandomSmallExplosionAtPosition(transform().position(), 1.0f);
    }
    engine::Log::Info("palyer destroyed");
    if (ShipIngameData* ship = ActiveShip()) ship->RestoreFullHealth();
    HidePlayerShip();
}

// Leaves the ship out of play until UnhideRoutine reverses it: unseen, without drones or shields,
// unable to move or collide, and parked at the autopilot's hidden position.
void Player::HidePlayerShip() {
    if (auto* models = PlayerObject().GetComponent<ShipModelSwitcher>()) models->SetActiveShipVisible(false);
    if (DroneManager* drones = DroneManager::Instance()) drones->SetDronesVisibility(false);
    if (ShieldManager* shields = ShieldManager::Instance()) shields->DisalbeAllPlayerShields();
    SetMovementBlocked(true);
    if (AutopilotManager* autopilot = AutopilotManager::Instance()) {
        autopilot->TeleportShipTo(autopilot->ShipHiddenPosition);
        autopilot->SetAutopilotState(AutopilotManager::HiddenShipState);
    }
    SetCapsuleEnabled(false);
    StopFire();
    hidden_ = true;
}

void Player::UnHidePlayer() {
    StartCoroutine(UnhideRoutine());
}

// Works in two steps. The ship is shown at once and flies to the centre spot, but control,
// collider, shields and fire come back only after UnhideFlightTime, so it cannot be steered or
// touched through its capsule on the way in.
engine::Routine Player::UnhideRoutine() {
    if (auto* models = PlayerObject().GetComponent<ShipModelSwitcher>()) models->SetActiveShipVisible(true);
    if (DroneManager* drones = DroneManager::Instance()) drones->SetDronesVisibility(true);
    // Cleared before the wait, so a second switch-back event during the flight does not start
    // another routine.
    hidden_ = false;
    if (AutopilotManager* autopilot = AutopilotManager::Instance()) {
        autopilot->MoveShipTo(autopilot->CenterSpot, autopilot->patrolSpeedFactor);
    }
    co_await engine::WaitForSeconds{UnhideFlightTime};
    if (AutopilotManager* autopilot = AutopilotManager::Instance()) autopilot->ContinueAutopilot();
    BackgroundManager::Instance()->ResetBackgroundScrollSpeedFactor();
    SetMovementBlocked(false);
    SetCapsuleEnabled(true);
    if (ShieldManager* shields = ShieldManager::Instance()) shields->EnableAllPlayerShields();
    StartFire();
}

void Player::FitShieldSphere() {
    if (!ShieldSphere) return;
    const ShipManager* ships = ShipManager::Instance();
    const ShipIngameData* ship = ActiveShip();
    const ShipStatsSO* stats = ships && ship ? ships->GetShipStatsWithType(ship->shipType) : nullptr;
    if (!stats) return;
    // The larger side sets one scale for all three axes, so the sphere stays round: a collider of
    // 14 by 21 gives 21 / 7 = 3. If the sphere or the ship's stats are missing, the old scale
    // stays.
    const float s =
        std::max(stats->shipModelData.collderSizeX, stats->shipModelData.colliderSizeY) / ShieldSphereDivisor;
    ShieldSphere->transform().SetLocalScale({s, s, s});
}

IMover* Player::mover() const {
    return mover_.get();
}

void Player::SetMover(PlayerMover* mover) {
    mover_ = mover;
}

// True means the listener was added. Kinds not listed here are left to the agent, whose answer is
// passed on.
bool Player::Subscribe(const AgentEventListener& listener, AgentEvent kind) {
    switch (kind) {
        case AgentEvent::OnImmunityActivate:
            listener.AddTo(OnImmunityActivate);
            return true;
        case AgentEvent::OnImmunityDisabled:
            listener.AddTo(OnImmunityDisabled);
            return true;
        case AgentEvent::OnStartFire:
            listener.AddTo(OnStartFire);
            return true;
        case AgentEvent::OnStopFire:
            listener.AddTo(OnStopFire);
            return true;
        case AgentEvent::OnWeaponUpgrade:
            listener.AddTo(OnWeaponUpgrade);
            return true;
        case AgentEvent::OnWeaponDowngrade:
            listener.AddTo(OnWeaponDowngrade);
            return true;
        case AgentEvent::OnPick:
            listener.AddTo(OnPick);
            return true;
        case AgentEvent::OnWarpDriveActivate:
            listener.AddTo(OnWarpDriveActivate);
            return true;
        default:
            return Agent::Subscribe(listener, kind);
    }
}

}  // namespace Corvane
