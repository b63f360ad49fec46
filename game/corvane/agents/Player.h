#pragma once

#include <string_view>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Routine.h>
#include <engine/physics/Rigidbody2D.h>

#include "corvane/agents/Agent.h"
#include "corvane/agents/AgentRoles.h"
#include "corvane/movement/PlayerMover.h"
#include "corvane/pickups/PickUpKind.h"
#include "corvane/weapons/NormalWeapon.h"

struct EventArgs;
namespace engine {
class Object;
}

namespace Corvane {

// The agent of the player's ship. Its health is the active ship record's, so damage taken in a level is
// damage to the ship. It fires all its weapons and the player's drones, switches the weapons' stages,
// runs timed immunity, reports pick-ups, and when its health runs out it is never destroyed: it hides,
// heals in full and waits to be shown again.
class Player : public Agent, public virtual IPlayerAgent {
public:
    // Authored values that the health does not use (the health-upgrade pick-up adds to maxHealth).
    float maxHealth = 10.0f;
    float Health = 10.0f;
    float maxShield = 10.0f;
    float Shield = 10.0f;
    float TimeBetweenCollision = 0.0f;  // collision cooldown seconds
    float InvincibilityTime = 0.0f;     // seconds of immunity after creation
    engine::Ref<engine::GameObject> WeaponParent;
    std::vector<engine::Ref<NormalWeapon>> Weapons;
    float BulletRemainTime = 10.0f;  // the weapon parent outlives its weapons so their shots stay visible
    engine::Ref<engine::GameObject> ShieldSphere;
    engine::Ref<engine::GameObject> tutorialFinger;

    // Set while the immunity ability runs.
    bool ImmunityAbility = false;

    AgentEventHandler OnImmunityActivate;  // payload: ImmunityArgs
    AgentEventHandler OnImmunityDisabled;  // payload: ImmunityArgs
    AgentEventHandler OnStartFire;
    AgentEventHandler OnStopFire;
    AgentEventHandler OnWeaponUpgrade;
    AgentEventHandler OnWeaponDowngrade;
    AgentEventHandler OnWarpDriveActivate;
    AgentEventHandler OnPick;  // payload: PickUpArgs

    // The active ship's currHP and maxHP; 0 without an active ship.
    float CurrentHealth() const override;
    void SetCurrentHealth(float health) override;
    float MaxHealth() const override;
    void SetMaxHealth(float health) override;
    ShieldOwnerType Side() const override { return ShieldOwnerType::Player; }

    bool Immunity() const override { return immunity_; }
    // Ignored while immune, in the endless stage or under the debug immunity.
    void TakeDamage(float damage, WeaponStageData& stage) override;
    // Degeneration: the damage road without any of TakeDamage's guards.
    void TakeDegenDamage(float amount);
    // The death sequence: fails a galaxy level, explodes, heals in full and hides.
    void StartDestroy() override;

    bool IsFiring() const override { return isFiring_; }
    void SetIsFiring(bool firing) override;
    void StartFire();
    void StopFire();
    void Fire() override;
    void DestroyWeapon() override;
    int CurrentStage() const override { return currentStage_; }
    void SetWeaponsStage(int stage) override;
    void WeaponsUpgrade() override;
    void WeaponsDowngrade() override;
    void AddWeaponToList(NormalWeapon* weapon) { Weapons.emplace_back(weapon); }
    void ClearWeaponList() { Weapons.clear(); }
    NormalWeapon* GetWeaponWithUID(std::string_view uid) const;
    void RemoveWeaponWithUID(std::string_view uid);

    engine::Routine ActiveImmunity(float duration) override;
    void RiseOnPickUp(PickUpKind kind) override;
    void StartWarpDriveSound() { OnWarpDriveActivate.Raise(nullptr); }

    void HidePlayerShip();
    // Starts the unhide routine.
    void UnHidePlayer();
    bool IsPlayerHidden() const { return hidden_; }
    // Scales the shield sphere to the active ship's model.
    void FitShieldSphere();

    IMover* mover() const override;
    PlayerMover* playerMover() const { return mover_.get(); }
    void SetMover(PlayerMover* mover);

    bool Subscribe(const AgentEventListener& listener, AgentEvent kind) override;
    void SubscribeOnImmunityActivate(const AgentEventListener& l) override { l.AddTo(OnImmunityActivate); }
    void UnsubscribeOnImmunityActivate(const AgentEventListener& l) override {
        l.RemoveFrom(OnImmunityActivate);
    }
    void SubscribeOnImmunityDisabled(const AgentEventListener& l) override { l.AddTo(OnImmunityDisabled); }
    void UnsubscribeOnImmunityDisabled(const AgentEventListener& l) override {
        l.RemoveFrom(OnImmunityDisabled);
    }
    void SubscribeOnStartFire(const AgentEventListener& l) override { l.AddTo(OnStartFire); }
    void UnsubscribeOnStartFire(const AgentEventListener& l) override { l.RemoveFrom(OnStartFire); }
    void SubscribeOnStopFire(const AgentEventListener& l) override { l.AddTo(OnStopFire); }
    void UnsubscribeOnStopFire(const AgentEventListener& l) override { l.RemoveFrom(OnStopFire); }
    void SubscribeOnWeaponUpgrade(const AgentEventListener& l) override { l.AddTo(OnWeaponUpgrade); }
    void UnsubscribeOnWeaponUpgrade(const AgentEventListener& l) override { l.RemoveFrom(OnWeaponUpgrade); }
    void SubscribeOnWeaponDowngrade(const AgentEventListener& l) override { l.AddTo(OnWeaponDowngrade); }
    void UnsubscribeOnWeaponDowngrade(const AgentEventListener& l) override {
        l.RemoveFrom(OnWeaponDowngrade);
    }
    void SubscribeOnPick(const AgentEventListener& l) override { l.AddTo(OnPick); }
    void UnsubscribeOnPick(const AgentEventListener& l) override { l.RemoveFrom(OnPick); }

    void Awake() override;

    // Seconds between showing the ship again and handing back control.
    static constexpr float UnhideFlightTime = 2.0f;

protected:
    // The player's own class defends with the active ship's record; derived classes do not.
    DefenderKind DefenderRecordKind() const override;

private:
    engine::Routine ImmunityRoutine(float duration);
    engine::Routine UnhideRoutine();
    engine::GameObject& PlayerObject() const;
    void SetCapsuleEnabled(bool enabled) const;
    void SetMovementBlocked(bool blocked) const;
    void HandleSwitchBackToInfiniteLevel(engine::Object* sender, const EventArgs& e);
    void HandleShipChanged(engine::Object* sender, const EventArgs& e);

    engine::Ref<PlayerMover> mover_;
    bool immunity_ = false;
    bool hidden_ = false;
    bool isFiring_ = false;
    int currentStage_ = 0;
};

}  // namespace Corvane
