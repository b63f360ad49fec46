#pragma once

#include <string_view>
#include <vector>

#include <engine/core/Object.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/particles/ParticleSystemRenderer.h>

#include "corvane/helpers/TargetTag.h"
#include "corvane/weapons/NormalWeapon.h"

namespace Corvane {

// A gun that fires a volley of particle bullets at equal angles on an arc around itself; the pattern can
// turn over time. Angles count from +x, counter-clockwise: with the default shift of 90 an unturned
// weapon's first bullet flies straight up.
class RadialWeapon : public NormalWeapon {
public:
    engine::Ref<engine::ParticleSystem> MyPS;                     // taken from the own object when empty
    engine::Ref<engine::ParticleSystemRenderer> MyPSR;            // likewise
    std::vector<engine::ParticleCollisionEvent> collisionEvents;  // reused for every hit
    int bulletCount = 0;
    float arcShiftAngle = 0.0f;
    float arcRotationSpeed = 0.0f;  // degrees per second
    float arcRotation = 0.0f;       // accumulated turn of the pattern
    float bulletSpeed = 0.0f;
    float bulletSize = 0.0f;
    float arcRadius = 0.0f;
    float bulletStep = 0.0f;  // radians between two bullets
    float bulletRotationOffset = 0.0f;
    engine::EmitParams emitParams;  // reused for every bullet

    // The angle between two bullets of a volley, in degrees: an arc that is not a whole ring puts a
    // bullet on both of its ends, a whole ring does not double its first bullet.
    static float StepDegrees(int bulletNum, float arcLength);

    void Initialize() override;
    void SetToStage(WeaponStageData* stage) override;
    void Fire() override;
    virtual std::string_view TargetLayerName() const { return {}; }

    void Awake() override;
    void Update() override;
};

// The radial gun of the player's ship: stages by index; no shield lookup, and a land event for every hit,
// even on a friend or on something that cannot be hurt.
class PlayerRadialWeapon : public RadialWeapon, public IPlayerWeapon {
public:
    std::vector<RadialWeaponStageData> Stages;
    AgentEventHandler OnDamageEnemy;
    AgentEventHandler OnStageChanged;

    // None without stages.
    WeaponStageData* CurrentStage() override;
    ShieldOwnerType FiringSide() const override { return ShieldOwnerType::Player; }
    std::string_view TargetLayerName() const override {
        return TargetTag::Of(static_cast<const IPlayerWeapon&>(*this));
    }

    void SubscribeOnStageChanged(const AgentEventListener& l) override { l.AddTo(OnStageChanged); }
    void UnsubscribeOnStageChanged(const AgentEventListener& l) override { l.RemoveFrom(OnStageChanged); }
    int StageIndex() const override { return stageIndex; }
    void SetStageIndex(int index) override;
    void Upgrade() override { SetStageIndex(StageIndex() + 1); }
    void Downgrade() override { SetStageIndex(StageIndex() - 1); }

    void OnParticleCollision(engine::GameObject& other) override;
    void Start() override;

private:
    int stageIndex = 0;
};

// An enemy's radial gun: one authored stage.
class EnemyRadialWeapon : public RadialWeapon, public IEnemyWeapon {
public:
    RadialWeaponStageData Settings;

    WeaponStageData* CurrentStage() override { return &Settings; }
    ShieldOwnerType FiringSide() const override { return ShieldOwnerType::Enemy; }
    std::string_view TargetLayerName() const override {
        return TargetTag::Of(static_cast<const IEnemyWeapon&>(*this));
    }
    void OnParticleCollision(engine::GameObject& other) override;
};

}  // namespace Corvane
