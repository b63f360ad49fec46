#pragma once

#include <memory>

#include <engine/animation/AnimationCurve.h>
#include <engine/assets/Json.h>
#include <engine/assets/Schema.h>
#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/render/Material.h>

#include "corvane/weapons/DamageType.h"

namespace Corvane {

// A weapon's numbers for one upgrade stage. The same record is the damage message of a hit: the target's
// TakeDamage writes the incoming damage into it and the damage calculation reads type and crit values
// from it. It is live state of its weapon (the damage road and the enemy level scaling write into it).
struct WeaponStageData {
    virtual ~WeaponStageData() = default;

    float Damage = 0.0f;        // one hit, before crit and resistance
    float Rate = 0.0f;          // shots per second; 0 or less: the weapon does not fire
    float Speed = 0.0f;         // bullet start speed, missile speed
    float Size = 0.0f;          // bullet start size, missile scale
    float bulletSpread = 0.0f;  // degrees of the path weapon's emission arc (player side)
    DamageType damageType = DamageType::Plain;
    float critChance = 0.0f;  // percent
    float critMulti = 0.0f;   // extra damage of a critical hit, percent of the damage
    int FireAngle = 0;        // rest aim of a path weapon, launch angle of a missile; degrees
    float HPGainedOnHit = 0.0f;
    bool CanHitMissiles = false;  // player-side bullets also hit enemy missiles

    // Authored stages name one of the eight damage types.
    engine::JsonResult OnAfterDeserialize() const {
        if (IsKnownDamageType(damageType)) return engine::JsonResult::Success();
        return engine::JsonResult::Failure("unknown damage type").InField("damageType");
    }
};
ENGINE_SERIALIZE(WeaponStageData, Damage, Rate, Speed, Size, bulletSpread, damageType, critChance, critMulti,
                 FireAngle, HPGainedOnHit, CanHitMissiles)
// Authored stages: a gun with a negative rate would never fire, a chance above 100 is no chance.
ENGINE_SCHEMA(WeaponStageData, .mandatory = {"Damage", "Rate"},
              .ranges = {{"Damage", 0},
                         {"Rate", 0},
                         {"Speed", 0},
                         {"Size", 0},
                         {"bulletSpread", 0, 360},
                         {"critChance", 0, 100},
                         {"critMulti", 0},
                         {"HPGainedOnHit", 0}})

// Stages of the path weapons.
struct PathWeaponStageData : WeaponStageData {
    float ColliderSize = 0.0f;  // collision radius factor of the bullets
    // Sideways velocity over the bullet's life; flat until a stage authors one.
    engine::AnimationCurve Curve{{engine::Keyframe{0.0f, 0.0f, 0.0f, 0.0f}}};
    float CurveRange = 1.0f;                           // factor of the sideways curve
    float Lifetime = 0.0f;                             // bullet life factor
    std::shared_ptr<engine::Material> BulletMaterial;  // none: the weapon's own
    std::shared_ptr<engine::Material> TrailMaterial;
    float TrailTime = 0.1f;
    float TrailWidth = 1.0f;
    float BulletRotationSpeed = 0.0f;   // degrees per second of spin
    float BulletRotationOffset = 0.0f;  // degrees
};
ENGINE_SERIALIZE_DERIVED(PathWeaponStageData, WeaponStageData, ColliderSize, Curve, CurveRange, Lifetime,
                         TrailTime, TrailWidth, BulletRotationSpeed, BulletRotationOffset)
ENGINE_SCHEMA_DERIVED(PathWeaponStageData, WeaponStageData,
                      .ranges = {{"ColliderSize", 0}, {"Lifetime", 0}, {"TrailTime", 0}, {"TrailWidth", 0}})

// Stages of the radial weapons: a volley of bullets on an arc.
struct RadialWeaponStageData : WeaponStageData {
    float ColliderSize = 0.0f;
    int BulletNum = 1;                                 // bullets per volley
    float ArcLength = 0.0f;                            // degrees covered by a volley
    float ArcRadius = 1.0f;                            // distance from the weapon at which bullets appear
    float ArcShiftAngle = 90.0f;                       // degrees
    float ArcRotationSpeed = 0.0f;                     // degrees per second the volley pattern turns
    float Distance = 10.0f;                            // how far a bullet flies
    std::shared_ptr<engine::Material> BulletMaterial;  // none: the weapon's own
    std::shared_ptr<engine::Material> TrailMaterial;
    float TrailTime = 0.1f;
    float TrailWidth = 1.0f;
    float BulletRotationSpeed = 0.0f;
    float BulletRotationOffset = 0.0f;
};
ENGINE_SERIALIZE_DERIVED(RadialWeaponStageData, WeaponStageData, ColliderSize, BulletNum, ArcLength,
                         ArcRadius, ArcShiftAngle, ArcRotationSpeed, Distance, TrailTime, TrailWidth,
                         BulletRotationSpeed, BulletRotationOffset)
ENGINE_SCHEMA_DERIVED(RadialWeaponStageData, WeaponStageData,
                      .ranges = {
                          {"ColliderSize", 0}, {"BulletNum", 1}, {"ArcLength", 0, 360}, {"Distance", 0}})

// Stages of the missile weapons.
struct MissileWeaponStageData : WeaponStageData {
    engine::Ref<engine::GameObject> MissileObject;  // the missile's template
    engine::Ref<engine::Component> MissileScript;   // the template's missile agent
    float LifeTime = 0.0f;                          // seconds before a launched missile is destroyed
    float TurnSpeed = 0.0f;
    bool RandomStartRotation = false;
    bool DestroyOnTargetLost = false;
    float Health = 0.0f;  // 0 or less: the missile cannot be shot down
};
ENGINE_SERIALIZE_DERIVED(MissileWeaponStageData, WeaponStageData, LifeTime, TurnSpeed, RandomStartRotation,
                         DestroyOnTargetLost, Health)
ENGINE_SCHEMA_DERIVED(MissileWeaponStageData, WeaponStageData, .ranges = {{"LifeTime", 0}, {"TurnSpeed", 0}})

}  // namespace Corvane
