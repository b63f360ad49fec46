#pragma once

#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "corvane/agents/Missile.h"
#include "corvane/helpers/TargetTag.h"
#include "corvane/weapons/NormalWeapon.h"

namespace Corvane {

// A gun that launches guided missiles: real objects with their own agent, collider and mover. Each stage
// names a missile template, which the weapon makes complete and inert once; setting a stage writes its
// numbers into the template, and a shot launches a copy under the container of the firing side, destroyed
// after the stage's lifetime.
class MissileWeapon : public NormalWeapon {
public:
    engine::Ref<engine::GameObject> missileTemplate;  // of the current stage
    engine::Ref<Missile> missileScript;
    float missileScale = 0.0f;  // 0 keeps the template's scale
    bool randomStartRotation = false;
    float missileLifetime = 0.0f;  // seconds

    // Makes the stage's template usable: object, collider, missile and mover; left inactive.
    virtual void PrepareMissile(int number, MissileWeaponStageData& stage);
    void SetToStage(WeaponStageData* stage) override;
    void Fire() override { FireMissile(); }
    // The launched copy, or none without a template.
    engine::GameObject* FireMissile();

protected:
    // The side's missile layer and what the missiles home on.
    virtual void PrepareForSide(engine::GameObject& templateObject, Missile& missile) = 0;
};

// The missile launcher of the player's ship: stages by index, missiles homing on a random enemy.
class PlayerMissileWeapon : public MissileWeapon, public IPlayerWeapon {
public:
    std::vector<MissileWeaponStageData> Stages;
    AgentEventHandler OnDamageEnemy;  // declared for the weapon role; missiles report landings instead
    AgentEventHandler OnStageChanged;

    WeaponStageData* CurrentStage() override;
    ShieldOwnerType FiringSide() const override { return ShieldOwnerType::Player; }
    void Initialize() override;

    void SubscribeOnStageChanged(const AgentEventListener& l) override { l.AddTo(OnStageChanged); }
    void UnsubscribeOnStageChanged(const AgentEventListener& l) override { l.RemoveFrom(OnStageChanged); }
    int StageIndex() const override { return stageIndex; }
    void SetStageIndex(int index) override;
    void Upgrade() override { SetStageIndex(StageIndex() + 1); }
    void Downgrade() override { SetStageIndex(StageIndex() - 1); }

    void Start() override;

protected:
    void PrepareForSide(engine::GameObject& templateObject, Missile& missile) override;

private:
    int stageIndex = 0;
};

// An enemy's missile launcher: one authored stage, scaled once to the enemy level; missiles home on the
// player.
class EnemyMissileWeapon : public MissileWeapon, public IEnemyWeapon {
public:
    MissileWeaponStageData Settings;

    WeaponStageData* CurrentStage() override { return &Settings; }
    ShieldOwnerType FiringSide() const override { return ShieldOwnerType::Enemy; }
    void Initialize() override;
    void SetToStage(WeaponStageData* stage) override;
    // The player's agent; none without a player.
    Agent* Target() const;

    bool StageScaledToEnemyLevel() const { return stageScaled_; }

protected:
    void PrepareForSide(engine::GameObject& templateObject, Missile& missile) override;

private:
    bool stageScaled_ = false;
};

}  // namespace Corvane
