#pragma once

#include <string_view>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/particles/ParticleSystem.h>

#include "corvane/weapons/WeaponStageData.h"

namespace Corvane {

class NormalWeapon;

// The rules that the path and radial guns share about their particle bullets.
namespace ParticleBullets {

// Script-only emission, world-space flight, bullets that die on any contact with the target layer and
// report it. `shaped` keeps the emission shape (and the sideways velocity module) switched on.
void SetUp(engine::ParticleSystem& system, std::string_view targetLayer, bool shaped);
// Player-side bullets hit enemies, and enemy missiles when the stage allows it.
void SetPlayerSideLayers(engine::ParticleSystem& system, const WeaponStageData& stage);
// Spin in degrees per second (none at 0 or less) and trails (when the stage has a trail look).
void SetLook(engine::ParticleSystem& system, float rotationSpeed, bool trails, float trailTime,
             float trailWidth);
// Raises the weapon's land event for the last contact of its bullets with `hitObject`; false when the
// system recorded none.
bool RaiseLand(NormalWeapon& weapon, const engine::ParticleSystem& system, engine::GameObject& hitObject,
               std::vector<engine::ParticleCollisionEvent>& events);
// The hit of an enemy bullet: the object's shield takes it first; otherwise its agent, unless friendly.
// False when the hit stops there (a friendly agent, or nothing that can be hit): no land event follows.
bool EnemyHit(NormalWeapon& weapon, const engine::ParticleSystem* system, engine::GameObject& hitObject);

}  // namespace ParticleBullets
}  // namespace Corvane
