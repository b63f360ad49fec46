/*
 * Fires volleys of particle bullets along an arc and decides what a hit does. SetToStage copies
 * the stage into fields, and Update turns the pattern before the base update runs. Fire works out
 * each bullet's position and velocity from those fields, so the system is set up without an
 * emission shape. The player kind picks its stage by index, and both the player and enemy kinds
 * handle their hits in OnParticleCollision.
 */
#include "corvane/weapons/RadialWeapon.h"

#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>

#include "corvane/agents/Agent.h"
#include "corvane/helpers/Math2D.h"
#include "corvane/weapons/ParticleBullets.h"

namespace Corvane {

// Four bullets on 360 degrees stand 90 apart; dividing by three would put the last on the first.
// Five on an open arc of 90 have four gaps of 22.5. Fewer than two bullets have no gap, and
// returning early avoids a division by zero.
float RadialWeapon::StepDegrees(int bulletNum, float arcLength) {
    if (bulletNum < 2) return 0.0f;
    const bool wholeRing = std::fmod(arcLength, 360.0f) == 0.0f;
    return wholeRing ? arcLength / static_cast<float>(bulletNum)
                     : arcLength / static_cast<float>(bulletNum - 1);
}

void RadialWeapon::Awake() {
    collisionEvents.clear();
    collisionEvents.reserve(8);
    NormalWeapon::Awake();
}

void RadialWeapon::Initialize() {
    if (!MyPS) MyPS = GetComponent<engine::ParticleSystem>();
    if (!MyPSR) MyPSR = GetComponent<engine::ParticleSystemRenderer>();
    if (engine::ParticleSystem* system = MyPS.get())
        ParticleBullets::SetUp(*system, TargetLayerName(), false);
    Initialized = true;
}

void RadialWeapon::SetToStage(WeaponStageData* stageData) {
    auto* stage = dynamic_cast<RadialWeaponStageData*>(stageData);
    if (!stage) return;
    SetRate(stage->Rate);
    // These fields are filled before the system check because Fire uses them to raise shot events
    // even without a particle system.
    bulletSpeed = stage->Speed;
    arcRadius = stage->ArcRadius;
    bulletCount = stage->BulletNum;
    arcShiftAngle = stage->ArcShiftAngle;
    arcRotationSpeed = stage->ArcRotationSpeed;
    bulletRotationOffset = stage->BulletRotationOffset;
    bulletSize = stage->Size;
    bulletStep = StepDegrees(stage->BulletNum, stage->ArcLength) * Math2D::Deg2Rad;

    engine::ParticleSystem* system = MyPS.get();
    if (!system) return;
    system->collision.radiusScale = stage->ColliderSize;
    if (FiringSide() != ShieldOwnerType::Enemy) ParticleBullets::SetPlayerSideLayers(*system, *stage);
    // A bullet lives as long as it takes to fly its distance.
    if (stage->Speed != 0.0f) system->main.startLifetime.SetMultiplier(stage->Distance / stage->Speed);
    // The radial stages carry no trail look of their own.
    ParticleBullets::SetLook(*system, stage->BulletRotationSpeed, false, stage->TrailTime, stage->TrailWidth);
}

void RadialWeapon::Update() {
    arcRotation += arcRotationSpeed * engine::Time::deltaTime();
    NormalWeapon::Update();
}

void RadialWeapon::Fire() {
    if (bulletCount < 1) return;
    const engine::Vector3 origin = transform().position();
    const float base = (arcRotation + arcShiftAngle + transform().eulerAngles().z) * Math2D::Deg2Rad;
    engine::ParticleSystem* system = MyPS.get();
    for (int i = 0; i < bulletCount; ++i) {
        const float a = base + static_cast<float>(i) * bulletStep;
        const engine::Vector3 heading{std::cos(a), std::sin(a), 0.0f};
        // Clears what the previous bullet set, as one object serves the whole volley.
        emitParams.Reset();
        emitParams.position = origin + heading * arcRadius;
        emitParams.velocity = heading * bulletSpeed;
        // With an offset of 90, a bullet heading at 120 degrees gets rotation -30, and the shot
        // event carries 30, its turn from straight up.
        const float rotation = bulletRotationOffset - a * Math2D::Rad2Deg;
        emitParams.rotation = rotation;
        emitParams.startSize = bulletSize;
        RaiseShotFire(ShotFireArgs(-rotation, *emitParams.position));
        if (system) system->Emit(emitParams, 1);
    }
}

WeaponStageData* PlayerRadialWeapon::CurrentStage() {
    // The pointer leads into Stages, so it must not be kept across a change of the vector's size.
    // SetToStage ignores the null given when there is no stage.
    if (stageIndex < 0 || stageIndex >= static_cast<int>(Stages.size())) return nullptr;
    return &Stages[static_cast<size_t>(stageIndex)];
}

void PlayerRadialWeapon::SetStageIndex(int index) {
    if (index < 0 || index >= static_cast<int>(Stages.size()) || index == stageIndex) return;
    stageIndex = index;
    SetToStage(CurrentStage());
    OnStageChanged.Raise(nullptr);
}

void PlayerRadialWeapon::Start() {
    // Applied directly, as SetStageIndex would ignore the initial index 0.
    SetToStage(CurrentStage());
}

void PlayerRadialWeapon::OnParticleCollision(engine::GameObject& other) {
    Agent* agent = other.GetComponent<Agent>();
    WeaponStageData* stage = CurrentStage();
    // IsFriendly has to return true for a null agent, because agent is dereferenced next.
    if (stage && !IsFriendly(agent)) {
        agent->TakeDamage(stage->Damage, *stage);
        OnDamageEnemy.Raise(nullptr);
    }
    if (engine::ParticleSystem* system = MyPS.get())
        ParticleBullets::RaiseLand(*this, *system, other, collisionEvents);
}

void EnemyRadialWeapon::OnParticleCollision(engine::GameObject& other) {
    if (!ParticleBullets::EnemyHit(*this, MyPS.get(), other)) return;
    if (engine::ParticleSystem* system = MyPS.get())
        ParticleBullets::RaiseLand(*this, *system, other, collisionEvents);
}

}  // namespace Corvane
