#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <engine/animation/AnimationCurve.h>
#include <engine/core/Object.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/particles/ParticleSystemRenderer.h>

#include "corvane/helpers/TargetTag.h"
#include "corvane/weapons/NormalWeapon.h"

namespace Corvane {

// A gun whose bullets are particles of one particle system on its object: a shot emits a single particle
// inside the shape's arc, a curve over the bullet's life bends its flight sideways, and a hit arrives as
// the particle-collision callback on the weapon. The kinds decide where the stage comes from and what a
// hit does.
class PathWeapon : public NormalWeapon {
public:
    // Every shot of a weapon emits with this seed, so direction and start values repeat shot after shot.
    static constexpr uint32_t ShotSeed = 9999;

    engine::Ref<engine::ParticleSystem> MyPS;                     // taken from the own object when empty
    engine::Ref<engine::ParticleSystemRenderer> MyPSR;            // likewise
    std::vector<engine::ParticleCollisionEvent> collisionEvents;  // reused for every hit

    void Initialize() override;
    void SetToStage(WeaponStageData* stage) override;
    void Fire() override;
    // The collision layer the bullets may hit; none for the base.
    virtual std::string_view TargetLayerName() const { return {}; }

    void Awake() override;
};

// An enemy's path gun: one authored stage, scaled once to the enemy level.
class EnemyPathWeapon : public PathWeapon, public IEnemyWeapon {
public:
    PathWeaponStageData Settings;

    WeaponStageData* CurrentStage() override { return &Settings; }
    ShieldOwnerType FiringSide() const override { return ShieldOwnerType::Enemy; }
    std::string_view TargetLayerName() const override {
        return TargetTag::Of(static_cast<const IEnemyWeapon&>(*this));
    }
    void SetToStage(WeaponStageData* stage) override;
    void OnParticleCollision(engine::GameObject& other) override;

    bool StageScaledToEnemyLevel() const { return stageScaled_; }

private:
    bool stageScaled_ = false;
};

}  // namespace Corvane
