/*
 * Drives a gun that emits one particle per shot, with the bullets' look and flight held in a
 * particle system. Initialize must find that system before SetToStage runs, because the stage
 * numbers go straight into its modules and only the rate is applied without it. Fire then emits
 * with what was set, and an enemy gun's hits come back through OnParticleCollision.
 */
#include "corvane/weapons/PathWeapon.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

#include "corvane/helpers/Math2D.h"
#include "corvane/weapons/EnemyStageScaling.h"
#include "corvane/weapons/ParticleBullets.h"

namespace Corvane {

void PathWeapon::Awake() {
    collisionEvents.clear();
    collisionEvents.reserve(8);
    NormalWeapon::Awake();
}

void PathWeapon::Initialize() {
    if (!MyPS) MyPS = GetComponent<engine::ParticleSystem>();
    if (!MyPSR) MyPSR = GetComponent<engine::ParticleSystemRenderer>();
    if (engine::ParticleSystem* system = MyPS.get()) ParticleBullets::SetUp(*system, TargetLayerName(), true);
    Initialized = true;
}

void PathWeapon::SetToStage(WeaponStageData* stageData) {
    auto* stage = dynamic_cast<PathWeaponStageData*>(stageData);
    if (!stage) return;
    SetRate(stage->Rate);
    engine::ParticleSystem* system = MyPS.get();
    if (!system) return;
    system->collision.radiusScale = stage->ColliderSize;
    // Enemy guns skip this block and keep the arc already set on the system.
    if (FiringSide() != ShieldOwnerType::Enemy) {
        // The arc is centred on the weapon's forward direction (up).
        system->shape.arc = stage->bulletSpread;
        // A spread of 30 gives 90 - 15 = 75, so the arc runs from 75 to 105 degrees, evenly around
        // straight up.
        system->shape.rotation.z = 90.0f - stage->bulletSpread / 2.0f;
        ParticleBullets::SetPlayerSideLayers(*system, *stage);
    }
    system->main.startSize.SetMultiplier(stage->Size);
    system->main.startLifetime.SetMultiplier(stage->Lifetime);
    system->main.startSpeed.SetMultiplier(stage->Speed);
    system->main.startRotation = stage->BulletRotationOffset * Math2D::Deg2Rad;
    system->velocityOverLifetime.x = engine::MinMaxCurve(stage->CurveRange, Curve);
    system->velocityOverLifetime.y = 0.0f;
    system->velocityOverLifetime.z = 0.0f;
    ParticleBullets::SetLook(*system, stage->BulletRotationSpeed, stage->TrailMaterial != nullptr,
                             stage->TrailTime, stage->TrailWidth);
    if (engine::ParticleSystemRenderer* renderer = MyPSR.get()) {
        if (stage->TrailMaterial) renderer->SetTrailMaterial(stage->TrailMaterial);
        if (stage->BulletMaterial) renderer->SetMaterial(stage->BulletMaterial);
    }
}

void PathWeapon::Fire() {
    // Raised before the system check, so listeners hear of the shot even when there is nothing to
    // emit from.
    RaiseShotFire(ShotFireArgs(transform().eulerAngles().z, transform().position()));
    engine::ParticleSystem* system = MyPS.get();
    if (!system) return;
    engine::EmitParams params;
    params.randomSeed = ShotSeed;
    system->Emit(params, 1);
}

void EnemyPathWeapon::SetToStage(WeaponStageData* stage) {
    // Scaling has to come first, since the base call writes the numbers into the particle system.
    // A null stage passes through and is ignored there.
    if (stage) ScaleEnemyStageOnce(*this, *stage, stageScaled_);
    PathWeapon::SetToStage(stage);
}

void EnemyPathWeapon::OnParticleCollision(engine::GameObject& other) {
    if (!ParticleBullets::EnemyHit(*this, MyPS.get(), other)) return;
    if (engine::ParticleSystem* system = MyPS.get())
        ParticleBullets::RaiseLand(*this, *system, other, collisionEvents);
}

}  // namespace Corvane
