#pragma once

#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "corvane/agents/Agent.h"
#include "corvane/weapons/NormalWeapon.h"
#include "ship/WingmanState.h"

class AnotherPlayerData;

// Interim: the hired wingman's agent in a level, as far as the hit arithmetic and the wingman manager need
// it: health from the hired wingman ship's record, the player's side, the lists of its guns, drones and
// shields, visibility and the flight state it is told. Flying those states, its explosion and its mover
// come with the in-level wingman, which replaces this class in place.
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

    // Authored: the objects under which the wingman's guns and shields are placed.
    engine::Ref<engine::GameObject> WeaponParent;
    engine::Ref<engine::GameObject> ShieldParent;

    // Binds the hired ship (its health is read from the game data's record) and lets it deal collision
    // damage.
    void InitWingmanAgent(const AnotherPlayerData& ship);
    // Shows or hides every renderer of the ship.
    void SetWingmanVisible(bool visible);
    void SetWingmanState(WingmanState state) { state_ = state; }
    WingmanState State() const { return state_; }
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
    WingmanState state_ = WingmanState::FlyIn;
    std::vector<engine::Ref<Corvane::NormalWeapon>> weapons_;
    std::vector<engine::Ref<Corvane::NormalWeapon>> drones_;
};
