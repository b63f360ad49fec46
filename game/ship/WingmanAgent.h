#pragma once

#include "corvane/agents/Agent.h"

// Interim: the hired wingman's agent in a level, as far as the hit arithmetic needs it. Its health is
// the hired wingman ship's record; it stands on the player's side. The full agent (set-up from the hired
// ship, flight states, equipment, its explosion) replaces this class in place.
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

protected:
    DefenderKind DefenderRecordKind() const override { return DefenderKind::Wingman; }
};
