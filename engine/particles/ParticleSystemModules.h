#pragma once

#include <vector>

#include <engine/core/Layers.h>
#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>
#include <engine/particles/MinMaxCurve.h>

namespace engine {

// The settings of a ParticleSystem, one plain struct per module. Game code writes their fields
// directly; the system reads them every frame, so a change applies to the next emission or step.

enum class ParticleSystemSimulationSpace { Local, World };

struct ParticleMainModule {
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    MinMaxCurve startLifetime = 5;
    MinMaxCurve startSpeed = 5;
    MinMaxCurve startSize = 1;
    MinMaxCurve startRotation = 0;  // radians, about z
    MinMaxGradient startColor;
    float gravityModifier = 0;  // times (0, -9.81, 0)
    float simulationSpeed = 1;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    int maxParticles = 1000;
};

struct ParticleSystemBurst {
    float time = 0;
    MinMaxCurve count = 30;
    int cycleCount = 1;  // 0 repeats for as long as the system plays
    float repeatInterval = 0.01f;
    float probability = 1;
};

struct ParticleEmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10;  // particles a second, over the system's duration
    std::vector<ParticleSystemBurst> bursts;
};

enum class ParticleSystemShapeType { Circle, Box };

// Where new particles start and which way they fly, in the system's own space. Circle: on the x/y
// plane inside `radius`, flying outwards, within `arc` degrees counter-clockwise from +x. Box:
// anywhere inside `scale`, flying along +z. Disabled: from the origin along +z.
struct ParticleShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Circle;
    float radius = 1;
    float radiusThickness = 1;  // 0 starts on the rim, 1 anywhere inside
    float arc = 360;
    Vector3 position;
    Vector3 rotation;  // Euler degrees applied to positions and directions
    Vector3 scale{1, 1, 1};
};

// Added to each particle's own velocity over its life; `x`, `y` and `z` are evaluated at the
// fraction of life lived and times `speedModifier`.
struct ParticleVelocityOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve x = 0;
    MinMaxCurve y = 0;
    MinMaxCurve z = 0;
    float speedModifier = 1;
    ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::Local;
};

struct ParticleColorOverLifetimeModule {
    bool enabled = false;
    MinMaxGradient color;
};

struct ParticleSizeOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve size = 1;  // a factor on the start size
};

// Spin from the particle's speed: `z` (radians a second) is evaluated at where the speed lies
// within `range`.
struct ParticleRotationBySpeedModule {
    bool enabled = false;
    bool separateAxes = false;
    MinMaxCurve z = 0;
    Vector2 range{0, 1};
};

// A ribbon behind each particle. `lifetime` is a fraction of the particle's start lifetime;
// `widthOverTrail` runs from the head (0) to the tail (1) and multiplies the particle's size.
struct ParticleTrailModule {
    static constexpr int kMaxPoints = 16;
    bool enabled = false;
    MinMaxCurve lifetime = 1;
    MinMaxCurve widthOverTrail = 1;
    float minVertexDistance = 0.2f;
};

// Collision with 2D colliders on `collidesWith` (triggers are never hit). A particle's radius is
// half its size times `radiusScale`. On contact it loses `lifetimeLoss` of its start lifetime
// and dies when its speed is below `minKillSpeed` or above `maxKillSpeed` (0 kills every moving
// particle on contact); otherwise it bounces.
struct ParticleCollisionModule {
    bool enabled = false;
    LayerMask collidesWith{0xFFFFFFFFu};
    float radiusScale = 1;
    float lifetimeLoss = 0;
    float minKillSpeed = 0;
    float maxKillSpeed = 10000;
    float bounce = 1;
    float dampen = 0;
    bool enableDynamicColliders = true;
    bool sendCollisionMessages = false;
};

}  // namespace engine
