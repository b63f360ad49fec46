#pragma once

#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "corvane/agents/Agent.h"
#include "corvane/weapons/NormalWeapon.h"
#include "ship/WingmanMover.h"
#include "ship/WingmanState.h"

class AnotherPlayerData;

// The hired wingman's agent in a level, on the wingman template beside its mover: health from the hired
// wingman ship's record, the player's side, its guns, drones and shields (placed by WingmanManager), the
// flight state it is told, which also decides whether it fires, and its destruction.
class WingmanAgent : public Corvane::Agent {
public:
    Corvane::ShieldOwnerType Side() const override { return Corvane::ShieldOwnerType::Player; }
    // The hired ship's currHP; without a hired ship 0. Written unchanged: no limit, no event.
    float CurrentHealth() const override;
    void SetCurrentHealth(float health) override;
    float MaxHealth() const override;
    void SetMaxHealth(float health) override;
    // Hits count only while a wingman is hired.
    void TakeDamage(float damage, Corvane::WeaponStageData& stage) override;
    // Shot down: a small explosion, its guns, drones and shields go, then the agent's own destruction.
    void StartDestroy() override;

    // Authored: the objects under which the wingman's guns and shields are placed.
    engine::Ref<engine::GameObject> WeaponParent;
    engine::Ref<engine::GameObject> ShieldParent;
    // The mover on the same object, taken at InitWingmanAgent.
    engine::Ref<WingmanMover> Mover;

    // Binds the hired ship (its record stays in the game data, where the hit arithmetic reads it): the
    // collider takes the ship type's shape, the mover its manoeuvrability, and the ship enters at full
    // health. Collision damage is switched on.
    void InitWingmanAgent(const AnotherPlayerData& ship);
    // Shows or hides every renderer of the ship.
    void SetWingmanVisible(bool visible);
    // Stores and applies the state: on patrol the guns fire and the ship flies at half its manoeuvrability;
    // in every other state they hold fire and it flies at full manoeuvrability.
    void SetWingmanState(WingmanState state);
    WingmanState State() const { return state_; }
    // Every gun, then every drone gun, starts (or stops) firing.
    void StartFire();
    void StopFire();
    bool IsFiring() const { return isFiring_; }
    // Starts or stops the guns only when the value changes.
    void SetIsFiring(bool firing);
    void ClearWeaponList() { weapons_.clear(); }
    void AddWeaponToList(Corvane::NormalWeapon* weapon);
    void AddDroneToList(Corvane::NormalWeapon* weapon);
    const std::vector<engine::Ref<Corvane::NormalWeapon>>& Weapons() const { return weapons_; }
    const std::vector<engine::Ref<Corvane::NormalWeapon>>& DroneWeapons() const { return drones_; }
    // Destroys every wingman drone (the children of the drone manager's wingman parent).
    void ClearDrones();
    // Destroys every shield under ShieldParent.
    void ClearShields();

protected:
    DefenderKind DefenderRecordKind() const override { return DefenderKind::Wingman; }

private:
    WingmanState state_ = WingmanState::None;
    bool isFiring_ = false;
    // Kept from the hire: the dismissal clears the game data's record before the wingman flies away.
    float maneuverability_ = 0.0f;
    std::vector<engine::Ref<Corvane::NormalWeapon>> weapons_;
    std::vector<engine::Ref<Corvane::NormalWeapon>> drones_;

    void SetGunsFiring(bool firing);
};
