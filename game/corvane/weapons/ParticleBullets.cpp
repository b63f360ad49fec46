/*
 * Configures particle systems whose particles act as bullets, and turns their collisions into
 * landing events and damage. SetUp writes the collision mask, so SetPlayerSideLayers has to run
 * after it to take effect. On a hit, RaiseLand reports the place and EnemyHit applies the damage.
 */
#include "corvane/weapons/ParticleBullets.h"

#include <utility>

#include <engine/core/Layers.h>
#include <engine/core/Transform.h>

#include "corvane/agents/Agent.h"
#include "corvane/helpers/Math2D.h"
#include "corvane/weapons/NormalWeapon.h"
#include "ship/ShieldController.h"

namespace Corvane::ParticleBullets {

void SetUp(engine::ParticleSystem& system, std::string_view targetLayer, bool shaped) {
    // In world space, bullets already in flight do not move along with the gun.
    system.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    system.collision.enabled = true;
    system.collision.maxKillSpeed = 0.0f;  // a bullet dies on any contact
    // Without these messages the system would not report its hits to scripts.
    system.collision.sendCollisionMessages = true;
    system.collision.enableDynamicColliders = true;
    system.collision.collidesWith = engine::LayerMask::GetMask({targetLayer});
    system.emission.enabled = false;
    system.shape.enabled = shaped;
    // An unshaped system keeps its velocity module as it was.
    if (shaped) system.velocityOverLifetime.enabled = true;
}

void SetPlayerSideLayers(engine::ParticleSystem& system, const WeaponStageData& stage) {
    system.collision.collidesWith = stage.CanHitMissiles
                                        ? engine::LayerMask::GetMask({"Enemy", "EnemyMissile"})
                                        : engine::LayerMask::GetMask({"Enemy"});
}

void SetLook(engine::ParticleSystem& system, float rotationSpeed, bool trails, float trailTime,
             float trailWidth) {
    if (rotationSpeed > 0.0f) {
        system.rotationBySpeed.enabled = true;
        system.rotationBySpeed.separateAxes = true;
        // The speed is given in degrees and the module takes radians: 180 becomes about 3.14.
        system.rotationBySpeed.z = rotationSpeed * Math2D::Deg2Rad;
    } else {
        system.rotationBySpeed.enabled = false;
    }
    system.trails.enabled = trails;
    if (trails) {
        system.trails.lifetime = trailTime;
        // Full width at the bullet, thinning to nothing at the tail.
        engine::AnimationCurve thinning;
        // Both slopes are -1, which makes a straight line: with a trail width of 0.2, the middle
        // of the trail is 0.1 wide.
        thinning.SetKeys({{0.0f, 1.0f, -1.0f, -1.0f}, {1.0f, 0.0f, -1.0f, -1.0f}});
        system.trails.widthOverTrail = engine::MinMaxCurve(trailWidth, std::move(thinning));
    }
}

bool RaiseLand(NormalWeapon& weapon, const engine::ParticleSystem& system, engine::GameObject& hitObject,
               std::vector<engine::ParticleCollisionEvent>& events) {
    const int count = system.GetCollisionEvents(hitObject, events);
    if (count <= 0) return false;
    // Several contacts with one object give one landing event, made from the last: of three, index
    // 2.
    const engine::ParticleCollisionEvent& last = events[static_cast<size_t>(count - 1)];
    weapon.RaiseShotLand(ShotLandArgs(Math2D::VectorAngle(last.normal), last.intersection, &hitObject));
    return true;
}

bool EnemyHit(NormalWeapon& weapon, const engine::ParticleSystem* system, engine::GameObject& hitObject) {
    WeaponStageData* stage = weapon.CurrentStage();
    if (!stage) return false;
    // A shield on the hit object takes the hit instead of the agent, and the friendly check is not
    // reached.
    if (auto* shield = hitObject.GetComponent<ShieldController>()) {
        shield->TakeShieldDamage(*stage, system, engine::Vector2::zero);
        return true;
    }
    Agent* agent = hitObject.GetComponent<Agent>();
    // Also true for an object without an agent, so the pointer is valid below.
    if (weapon.IsFriendly(agent)) return false;
    agent->TakeDamage(stage->Damage, *stage);
    return true;
}

}  // namespace Corvane::ParticleBullets
