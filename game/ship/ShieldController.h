#pragma once

#include <array>
#include <optional>
#include <string>

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Vector2.h>

#include "corvane/agents/AgentRoles.h"
#include "corvane/weapons/WeaponStageData.h"
#include "data/ShieldIngameData.h"

namespace Corvane {
class Agent;
}

// Interim: an in-level shield as far as an agent's area hits and the shield inventory need it: the bound
// record, whether it covers a direction and how it takes a hit. The full shield (charge and regeneration,
// hit waves, popups, the force-field look) replaces this class in place.
class ShieldController : public engine::Component, public virtual Corvane::ICollisionTarget {
public:
    // The bound record's values.
    int ShieldAngle = 0;  // degrees, 0 up, counter-clockwise
    int AngleSize = 0;    // degrees covered, centred on ShieldAngle
    float currentHP = 0.0f;
    std::array<int, 8> GlobalBlockChances{};  // percent by damage type
    // The agent whose health takes what a breaking shield does not absorb.
    engine::Ref<Corvane::Agent> owner;
    Corvane::ShieldOwnerType side = Corvane::ShieldOwnerType::Player;
    Corvane::AgentEventHandler OnTakeCollision;

    bool AllowCollisionDamage() const override { return false; }
    Corvane::ShieldOwnerType Side() const override { return side; }
    void SubscribeOnTakeCollision(const Corvane::AgentEventListener& l) override { l.AddTo(OnTakeCollision); }
    void UnsubscribeOnTakeCollision(const Corvane::AgentEventListener& l) override {
        l.RemoveFrom(OnTakeCollision);
    }

    // Binds the record and the owner: the record's global numbers and current hit points are taken over and
    // the object turns about z by -ShieldAngle degrees. A player's record is looked up by its UID in the
    // shield inventory whenever it is written (the inventory may move its records); any other owner's is
    // kept as a copy.
    void SetData(const ShieldIngameData& data, Corvane::ShieldOwnerType shieldOwner);
    // The bound record; none before SetData, or when the player's record has left the inventory.
    ShieldIngameData* BoundRecord();
    // The current hit points, here and in the bound record.
    void SetCurrentHP(float value);

    // False while the shield's collider is disabled (or missing).
    bool DoesShieldCoverDirection(engine::Vector2 direction) const;
    // One hit: a block roll, then the damage against the owner's resistances; a breaking shield passes
    // the rest to its owner. `particles` is the firing weapon's particle system, or none.
    void TakeShieldDamage(Corvane::WeaponStageData& stage, const engine::Component* particles,
                          engine::Vector2 direction);
    void DisableShield();
    // A missile that starts touching the shield hits the shield instead of its owner (mines excepted:
    // they deal their damage by their blast).
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void HandleContactBegin(engine::GameObject& other);
    // Does nothing while the player's ship is hidden; otherwise enables the shield's collider.
    void EnableShield(bool immediate);

private:
    std::string boundUID_;
    std::optional<ShieldIngameData> ownRecord_;  // owners other than the player
    void ReportHealthLost(float lost, const Corvane::WeaponStageData& stage, bool isCrit);
};
