/*
 * Emits, moves, ages and collides particles held as parallel arrays, in which one index across
 * every array is one particle. A step runs emission, then motion, and leaves behind the positions
 * from before the move; the collision pass sweeps from those to the new positions, so it has to
 * follow the step that filled them. Contacts gathered there are grouped by hit object and stay
 * readable until the next step clears them. Random values are hashed from a seed stored with the
 * particle instead of being stored themselves, so a later pass can recompute a draw and get the
 * same answer. Removal swaps the last particle into the gap, so an index names a particle only
 * until the next removal.
 */
#include <engine/particles/ParticleSystem.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include <engine/core/GameObject.h>
#include <engine/core/Mathf.h>
#include <engine/core/Quaternion.h>
#include <engine/core/Random.h>
#include <engine/core/Transform.h>
#include <engine/particles/detail/ParticleCollisionGrid.h>
#include <engine/particles/detail/ParticleSystems.h>

namespace engine {
namespace {

// Which random value of a particle a draw is for; each particle's values come from its seed.
enum Channel : uint32_t {
    // The numbers feed the hash, so reordering these or inserting one in the middle changes what a
    // fixed random seed replays.
    kShapeA = 1,
    kShapeB,
    kShapeC,
    kSpeed,
    kLifetime,
    kSize,
    kRotation,
    kColor,
    kSizeOverLife,
    kColorOverLife,
    kVelocityX,
    kVelocityY,
    kVelocityZ,
    kSpin,
    kTrail,
};

// A stateless hash of (seed, channel) to [0, 1]: the same particle always gets the same values.
float Rand01(uint32_t seed, uint32_t channel) {
    uint32_t h = seed * 0x9E3779B1u ^ (channel * 0x85EBCA77u + 0x165667B1u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The top 24 bits fit a float exactly, and dividing by 2^24 - 1 makes the largest draw exactly
    // 1. Both ends can occur, so code that scales a draw into an index must allow for 1.
    return static_cast<float>(h >> 8) * (1.0f / 16777215.0f);
}

const Vector3 kGravity{0, -9.81f, 0};

}  // namespace

// --- particles ----------------------------------------------------------------------------------------

float Particle::GetCurrentSize(const ParticleSystem& system) const {
    // The curve is read at the fraction of life used up: with a start lifetime of 2 and 0.5 left,
    // at 0.75. Collide evaluates the same curve with the same channel, so the size reported here
    // matches the size that collides.
    if (!system.sizeOverLifetime.enabled) return startSize;
    const float life = startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1;
    return startSize * system.sizeOverLifetime.size.Evaluate(life, Rand01(randomSeed, kSizeOverLife));
}

Color32 Particle::GetCurrentColor(const ParticleSystem& system) const {
    if (!system.colorOverLifetime.enabled) return startColor;
    // A particle without a positive start lifetime counts as being at its end, which also avoids
    // dividing by zero.
    const float life = startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1;
    return Color(startColor) *
           system.colorOverLifetime.color.Evaluate(life, Rand01(randomSeed, kColorOverLife));
}

// Only ever grows, and resizes instead of reserving capacity, so slots up to n can be written by
// index. Every per-particle array has the length of px, which other methods use as the allocated
// size; count alone says how many are live.
void ParticleSystem::Data::Reserve(size_t n, bool withTrails) {
    if (px.size() < n) {
        for (auto* v : {&px, &py, &pz, &vx, &vy, &vz, &startLifetime, &remaining, &startSize, &rotation,
                        &angularVelocity}) {
            v->resize(n);
        }
        color.resize(n);
        seed.resize(n);
    }
    // Trail storage is checked separately because trails can be switched on after the main arrays
    // have reached full size.
    if (withTrails && trailHead.size() < n) {
        const size_t slots = n * ParticleTrailModule::kMaxPoints;
        for (auto* v : {&trailX, &trailY, &trailZ, &trailBirth}) v->resize(slots);
        trailHead.resize(n);
        trailCount.resize(n);
    }
}

// Fills the gap with the last particle, so the cost doesn't depend on i but the order changes:
// with 5 live, removing 1 moves particle 4 into slot 1. Needs i < count; with count at 0 the
// decrement would wrap around.
void ParticleSystem::Data::RemoveAt(size_t i, bool withTrails) {
    const size_t last = --count;
    if (i == last) return;
    for (auto* v : {&px, &py, &pz, &vx, &vy, &vz, &startLifetime, &remaining, &startSize, &rotation,
                    &angularVelocity}) {
        (*v)[i] = (*v)[last];
    }
    color[i] = color[last];
    seed[i] = seed[last];
    if (withTrails && last < trailHead.size()) {
        constexpr size_t k = ParticleTrailModule::kMaxPoints;
        // The whole ring is copied, used slots or not, because trailHead is a position within it
        // and must still point at the same slot after the move.
        std::copy_n(trailX.begin() + last * k, k, trailX.begin() + i * k);
        std::copy_n(trailY.begin() + last * k, k, trailY.begin() + i * k);
        std::copy_n(trailZ.begin() + last * k, k, trailZ.begin() + i * k);
        std::copy_n(trailBirth.begin() + last * k, k, trailBirth.begin() + i * k);
        trailHead[i] = trailHead[last];
        trailCount[i] = trailCount[last];
    }
}

// --- lifecycle ----------------------------------------------------------------------------------------

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      main(other.main),
      emission(other.emission),
      shape(other.shape),
      velocityOverLifetime(other.velocityOverLifetime),
      colorOverLifetime(other.colorOverLifetime),
      sizeOverLifetime(other.sizeOverLifetime),
      rotationBySpeed(other.rotationBySpeed),
      trails(other.trails),
      collision(other.collision),
      useAutoRandomSeed(other.useAutoRandomSeed),
      randomSeed(other.randomSeed) {}

// StepAll works through this shared list, so a system has to leave it before its memory goes away.
ParticleSystem::~ParticleSystem() {
    detail::ParticleSystems::Get().Remove(*this);
}

// Play and Stop both set explicitlyControlled_, and play-on-awake itself goes through Play. Once
// any of them has run, enabling the component again keeps the earlier play state instead of
// starting over.
void ParticleSystem::OnEnable() {
    // Play-on-awake waits for the first step, so settings made right after AddComponent count.
    if (!explicitlyControlled_) autoPlayPending_ = true;
    detail::ParticleSystems::Get().Add(*this);
}

void ParticleSystem::OnDisable() {
    detail::ParticleSystems::Get().Remove(*this);
}

// Resets the clock, the fractional emission and the burst counters, and reseeds. Live particles
// are left alone, and so is simulatedTime_, against which trail points are aged.
void ParticleSystem::StartFromBeginning() {
    time_ = 0;
    emitAccumulator_ = 0;
    burstCycles_.assign(emission.bursts.size(), 0);
    const uint32_t seed = useAutoRandomSeed ? Random::NextUInt() : randomSeed;
    rng_ = seed ^ 0x9E3779B9u;
    if (rng_ == 0) rng_ = 1;  // xorshift never leaves zero
}

// Starts from the beginning only if the system was not playing. After a Stop that left particles
// alive playing_ is still true, so Play resumes emission with the clock, bursts and random
// sequence where they were.
void ParticleSystem::Play() {
    explicitlyControlled_ = true;
    autoPlayPending_ = false;
    if (!playing_) StartFromBeginning();
    playing_ = true;
    emitting_ = true;
}

// Live particles keep the system playing until they have died; Step then clears playing_. With
// none left, whether cleared here or already gone, it stops at once.
void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    explicitlyControlled_ = true;
    autoPlayPending_ = false;
    emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) Clear();
    if (data_.count == 0) playing_ = false;
}

void ParticleSystem::Clear() {
    // Dropping the count is enough: slots beyond it are never read as particles, and the storage
    // stays for reuse.
    data_.count = 0;
}

// One xorshift step; the new state is also the result. A nonzero state never leads to zero, which
// is why StartFromBeginning replaces a zero seed.
uint32_t ParticleSystem::NextSeed() {
    uint32_t x = rng_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rng_ = x;
    return x;
}

float ParticleSystem::LifeFraction(size_t i) const {
    const float start = data_.startLifetime[i];
    return start > 0 ? 1 - data_.remaining[i] / start : 1;
}

// --- emission -----------------------------------------------------------------------------------------

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne(nullptr);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    for (int i = 0; i < count; ++i) EmitOne(&params);
}

// Adds one particle, or none when maxParticles is reached. It doesn't look at playing_, so Emit
// also works on a system that was never started.
void ParticleSystem::EmitOne(const EmitParams* params) {
    const size_t capacity = static_cast<size_t>(std::max(0, main.maxParticles));
    if (data_.count >= capacity) return;
    // Sized for the full capacity on the first emission, so later ones don't reallocate unless
    // maxParticles is raised or trails are switched on.
    data_.Reserve(capacity, trails.enabled);
    // A seed given by the caller leaves the system's own sequence where it was, so the particles
    // emitted afterwards are not affected.
    const uint32_t seed = params && params->randomSeed ? *params->randomSeed : NextSeed();
    const float systemLife = main.duration > 0 ? time_ / main.duration : 0;

    Vector3 position;
    // Without a shape, particles start at the origin of the emitter and fly along +z. The box
    // branch below keeps this direction too and only spreads the positions.
    Vector3 direction{0, 0, 1};
    if (shape.enabled) {
        if (shape.shapeType == ParticleSystemShapeType::Circle) {
            const float angle = shape.arc * Rand01(seed, kShapeA) * Mathf::Deg2Rad;
            direction = {std::cos(angle), std::sin(angle), 0};
            const float t = std::clamp(shape.radiusThickness, 0.0f, 1.0f);
            // The square root spreads points evenly over the area of a disc instead of crowding
            // the centre. Thickness 0 puts them all on the rim; with radius 2, thickness 0.5 and a
            // draw of 0.25 the distance is 2 * (0.5 + 0.5 * 0.5) = 1.5.
            const float distance = shape.radius * ((1 - t) + t * std::sqrt(Rand01(seed, kShapeB)));
            position = direction * distance;
        } else {
            position = {(Rand01(seed, kShapeA) - 0.5f) * shape.scale.x,
                        (Rand01(seed, kShapeB) - 0.5f) * shape.scale.y,
                        (Rand01(seed, kShapeC) - 0.5f) * shape.scale.z};
        }
        const Quaternion q = Quaternion::Euler(shape.rotation);
        position = q * position + shape.position;
        direction = q * direction;
    }
    Vector3 velocity = direction * main.startSpeed.Evaluate(systemLife, Rand01(seed, kSpeed));
    // World-space particles are detached from the emitter here, once; local ones keep emitter
    // coordinates and are transformed when needed, as in Collide.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        position = transform().TransformPoint(position);
        velocity = transform().TransformDirection(velocity);
    }
    // Applied after the transform, so a given position is taken in simulation space as it stands.
    // In World space the shape's point already includes the emitter's position, so
    // applyShapeToPosition adds the given one on top of that. The same order makes a given
    // velocity a simulation-space one.
    if (params && params->position) {
        position = params->applyShapeToPosition ? position + *params->position : *params->position;
    }
    if (params && params->velocity) velocity = *params->velocity;

    const size_t i = data_.count++;
    data_.px[i] = position.x;
    data_.py[i] = position.y;
    data_.pz[i] = position.z;
    data_.vx[i] = velocity.x;
    data_.vy[i] = velocity.y;
    data_.vz[i] = velocity.z;
    const float lifetime = params && params->startLifetime
                               ? *params->startLifetime
                               : main.startLifetime.Evaluate(systemLife, Rand01(seed, kLifetime));
    data_.startLifetime[i] = lifetime;
    data_.remaining[i] = lifetime;
    data_.startSize[i] = params && params->startSize
                             ? *params->startSize
                             : main.startSize.Evaluate(systemLife, Rand01(seed, kSize));
    // The module's rotation is in radians and the stored one in degrees; an override is taken as
    // degrees already.
    data_.rotation[i] =
        params && params->rotation
            ? *params->rotation
            : main.startRotation.Evaluate(systemLife, Rand01(seed, kRotation)) * Mathf::Rad2Deg;
    data_.angularVelocity[i] = params && params->angularVelocity ? *params->angularVelocity : 0;
    // Lets Move skip its rotation pass while no particle spins by itself. The flag stays set once
    // raised, which costs time but changes no result.
    if (data_.angularVelocity[i] != 0) spinning_ = true;
    data_.color[i] =
        params && params->startColor
            ? *params->startColor
            : static_cast<Color32>(main.startColor.Evaluate(Rand01(seed, kColor), Rand01(seed, kColor)));
    data_.seed[i] = seed;
    if (trails.enabled && i < data_.trailHead.size()) {
        data_.trailHead[i] = 0;
        data_.trailCount[i] = 0;
    }
    // The new particle is the last one, so this just takes the count back and nothing is copied.
    if (lifetime <= 0) data_.RemoveAt(i, trails.enabled);
}

// Advances the clock and emits what the step owes: first the continuous rate, then the bursts.
void ParticleSystem::StepEmission(float dt) {
    const float duration = std::max(0.0001f, main.duration);
    // The burst list can change while playing; added entries start with no cycles fired.
    if (burstCycles_.size() != emission.bursts.size()) burstCycles_.resize(emission.bursts.size(), 0);
    const float before = time_;
    time_ += dt;
    if (emission.enabled) {
        emitAccumulator_ += emission.rateOverTime.Evaluate(std::min(time_, duration) / duration, 1) * dt;
        // Only whole particles are emitted and the rest is carried over, so the rate holds at any
        // frame length. At 10 a second and steps of 0.25 the accumulator reaches 2.5, emits 2 and
        // keeps 0.5; the next step reaches 3 and emits 3.
        const int n = static_cast<int>(emitAccumulator_);
        emitAccumulator_ -= static_cast<float>(n);
        Emit(n);
    }
    // Fires each cycle due by `until` that hasn't fired in this loop, so a long step catches up on
    // several. A burst at 1 with interval 0.5 and 3 cycles fires at 1, 1.5 and 2.
    auto fireBursts = [this, duration](float until) {
        if (!emission.enabled) return;
        for (size_t b = 0; b < emission.bursts.size(); ++b) {
            const ParticleSystemBurst& burst = emission.bursts[b];
            const float interval = std::max(0.0001f, burst.repeatInterval);
            // A cycleCount of 0 repeats without limit. The duration check below then ends the
            // loop, and the lower bound on the interval keeps the time advancing.
            while (burst.cycleCount == 0 || burstCycles_[b] < burst.cycleCount) {
                const float at = burst.time + static_cast<float>(burstCycles_[b]) * interval;
                if (at > until || at >= duration) break;
                // Counted before the probability is tried, so a failed roll uses up its cycle and
                // isn't tried again on the next step.
                ++burstCycles_[b];
                const uint32_t roll = NextSeed();
                if (burst.probability < 1 && Rand01(roll, 0) > burst.probability) continue;
                Emit(static_cast<int>(std::lround(burst.count.Evaluate(at / duration, Rand01(roll, 1)))));
            }
        }
    };
    // Runs before the clock wraps, so bursts near the end of the loop still fire in the step that
    // crosses it.
    fireBursts(time_);
    (void)before;
    if (time_ >= duration) {
        if (main.loop) {
            // The overshoot carries into the next loop: 5.2 with a duration of 5 continues at 0.2.
            // With the counters back at zero, the second call fires bursts that fall within those
            // 0.2 seconds, including one at time 0.
            time_ = std::fmod(time_, duration);
            std::fill(burstCycles_.begin(), burstCycles_.end(), 0);
            fireBursts(time_);
        } else {
            time_ = duration;
            // Only emission ends here. Particles already out live on, and Step ends the playing
            // state when none are left.
            emitting_ = false;
        }
    }
}

// --- simulation ---------------------------------------------------------------------------------------

void ParticleSystem::Simulate(float deltaTime) {
    Step(deltaTime);
    if (trails.enabled) RecordTrails();
}

void ParticleSystem::StepAll(float deltaTime) {
    detail::ParticleSystems::Get().Step(deltaTime);
}

void ParticleSystem::Step(float dt) {
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (main.playOnAwake && !explicitlyControlled_) Play();
    }
    // The contact lists are emptied even if nothing collides this time, so GetCollisionEvents
    // can't answer with contacts from an earlier step.
    hits_.clear();
    groups_.clear();
    hitOrder_.clear();
    groupedHits_.clear();
    // Emission comes before motion, so a new particle is aged and moved by the full step it was
    // born in.
    if (playing_ && emitting_) StepEmission(dt);
    Move(dt);
    simulatedTime_ += dt;
    if (playing_ && !emitting_ && data_.count == 0) playing_ = false;
}

// Ages, removes and moves the particles, and leaves in prevX_ and its companions the positions
// that Collide sweeps from.
void ParticleSystem::Move(float dt) {
    const bool withTrails = trails.enabled;
    for (size_t i = 0; i < data_.count;) {
        data_.remaining[i] -= dt;
        if (data_.remaining[i] <= 0) {
            // The index stays put, because the slot now holds the former last particle, which
            // hasn't been aged yet.
            data_.RemoveAt(i, withTrails);
        } else {
            ++i;
        }
    }
    const size_t n = data_.count;
    if (prevX_.size() < data_.px.size()) {
        prevX_.resize(data_.px.size());
        prevY_.resize(data_.px.size());
        prevZ_.resize(data_.px.size());
    }
    // Saved after the removals, so the indices match those Collide will use, and before any
    // motion. Depth is needed only in Local space, where turning a point into world space can mix
    // z into x and y.
    if (collision.enabled) {
        std::copy_n(data_.px.begin(), n, prevX_.begin());
        std::copy_n(data_.py.begin(), n, prevY_.begin());
        if (main.simulationSpace == ParticleSystemSimulationSpace::Local)
            std::copy_n(data_.pz.begin(), n, prevZ_.begin());
    }

    const Vector3 g = kGravity * main.gravityModifier * dt;
    if (g.x != 0 || g.y != 0 || g.z != 0) {
        for (size_t i = 0; i < n; ++i) {
            data_.vx[i] += g.x;
            data_.vy[i] += g.y;
            data_.vz[i] += g.z;
        }
    }

    if (!velocityOverLifetime.enabled) {
        // The bullets' path: a straight line, vectorisable.
        float* px = data_.px.data();
        float* py = data_.py.data();
        float* pz = data_.pz.data();
        const float* vx = data_.vx.data();
        const float* vy = data_.vy.data();
        const float* vz = data_.vz.data();
        float fastest = 0;
        for (size_t i = 0; i < n; ++i) {
            px[i] += vx[i] * dt;
            py[i] += vy[i] * dt;
            pz[i] += vz[i] * dt;
            fastest = std::max(fastest, std::abs(vx[i]) + std::abs(vy[i]));
        }
        // Half of |x| + |y| is never less than half the straight distance and needs no square
        // root.
        stepReach_ = 0.5f * fastest * dt;
    } else {
        // The added velocity is in the module's space; turn it into the simulation's.
        const bool sameSpace = velocityOverLifetime.space == main.simulationSpace;
        const Quaternion toWorld = transform().rotation();
        // Local module velocities in a World simulation are rotated by the emitter; World ones in
        // a Local simulation by the inverse. Only rotation applies, not position or scale.
        const Quaternion q = sameSpace ? Quaternion::identity
                             : velocityOverLifetime.space == ParticleSystemSimulationSpace::Local
                                 ? toWorld
                                 : Quaternion::Inverse(toWorld);
        const float k = velocityOverLifetime.speedModifier;
        stepReach_ = 0;
        for (size_t i = 0; i < n; ++i) {
            const float life = LifeFraction(i);
            const uint32_t seed = data_.seed[i];
            Vector3 extra{velocityOverLifetime.x.Evaluate(life, Rand01(seed, kVelocityX)),
                          velocityOverLifetime.y.Evaluate(life, Rand01(seed, kVelocityY)),
                          velocityOverLifetime.z.Evaluate(life, Rand01(seed, kVelocityZ))};
            if (!sameSpace) extra = q * extra;
            // The extra velocity goes into the position and never into the stored velocity, so it
            // is evaluated afresh each step and doesn't pile up. Rotation by speed and collisions
            // therefore see the stored velocity alone.
            data_.px[i] += (data_.vx[i] + extra.x * k) * dt;
            data_.py[i] += (data_.vy[i] + extra.y * k) * dt;
            data_.pz[i] += (data_.vz[i] + extra.z * k) * dt;
            stepReach_ = std::max(
                stepReach_,
                0.5f * dt * (std::abs(data_.vx[i] + extra.x * k) + std::abs(data_.vy[i] + extra.y * k)));
        }
    }

    if (collision.enabled) {
        float largest = 0;
        for (size_t i = 0; i < n; ++i) largest = std::max(largest, std::abs(data_.startSize[i]));
        stepReach_ += largest * collision.radiusScale * 0.5f;
    }

    const bool spinBySpeed = rotationBySpeed.enabled;
    // Rotation is the last part of the method; work that every step needs has to go above this
    // return.
    if (!spinBySpeed && !spinning_) return;
    const float lo = rotationBySpeed.range.x;
    const float span = rotationBySpeed.range.y - lo;
    for (size_t i = 0; i < n; ++i) {
        float spin = data_.angularVelocity[i];
        if (spinBySpeed) {
            const float speed =
                std::sqrt(data_.vx[i] * data_.vx[i] + data_.vy[i] * data_.vy[i] + data_.vz[i] * data_.vz[i]);
            // Maps speed onto the curve: with a range of 2 to 6, a speed of 5 reads it at 0.75,
            // and speeds outside use the nearer end. An empty range reads it at 0.
            const float at = span != 0 ? std::clamp((speed - lo) / span, 0.0f, 1.0f) : 0.0f;
            spin += rotationBySpeed.z.Evaluate(at, Rand01(data_.seed[i], kSpin)) * Mathf::Rad2Deg;
        }
        if (spin != 0) data_.rotation[i] += spin * dt;
    }
}

// Sweeps each particle from its position before the last Move to its present one, records the
// contact, then kills or bounces it. Expects that Move ran with collision enabled and that no
// particle was added or removed since, as the saved positions are matched by index.
void ParticleSystem::Collide(detail::ParticleCollisionGrid& grid) {
    if (grid.empty()) return;
    const size_t n = data_.count;
    const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Transform& t = transform();
    const uint32_t mask = collision.collidesWith.value;
    // Sizes are diameters, so the factor carries the half: size 0.4 with a radiusScale of 1
    // collides as a circle of radius 0.2. collideRadius_ likewise holds full sizes, not radii.
    const float radiusScale = collision.radiusScale * 0.5f;
    // Sizes as they are now: the start sizes themselves unless a curve changes them over life.
    const float* sizes = data_.startSize.data();
    if (sizeOverLifetime.enabled) {
        if (collideRadius_.size() < n) collideRadius_.resize(data_.px.size());
        for (size_t i = 0; i < n; ++i) {
            collideRadius_[i] =
                data_.startSize[i] *
                sizeOverLifetime.size.Evaluate(LifeFraction(i), Rand01(data_.seed[i], kSizeOverLife));
        }
        sizes = collideRadius_.data();
    }
    // World-space moves: the arrays themselves, or their images under the emitter's transform.
    const float* fromX = prevX_.data();
    const float* fromY = prevY_.data();
    const float* toX = data_.px.data();
    const float* toY = data_.py.data();
    if (local) {
        // One buffer holds four runs of n floats: from x, from y, to x, to y. Both ends use the
        // emitter's present transform, so the sweep covers the particle's motion relative to the
        // emitter and not the emitter's own.
        if (worldMove_.size() < 4 * n) worldMove_.resize(4 * data_.px.size());
        float* w = worldMove_.data();
        for (size_t i = 0; i < n; ++i) {
            const Vector3 a = t.TransformPoint(Vector3{prevX_[i], prevY_[i], prevZ_[i]});
            const Vector3 b = t.TransformPoint(Vector3{data_.px[i], data_.py[i], data_.pz[i]});
            w[i] = a.x;
            w[n + i] = a.y;
            w[2 * n + i] = b.x;
            w[3 * n + i] = b.y;
        }
        fromX = w;
        fromY = w + n;
        toX = w + 2 * n;
        toY = w + 3 * n;
    }
    grid.Candidates(fromX, fromY, toX, toY, sizes, radiusScale, n, mask, candidates_);

    killed_.clear();
    for (const uint32_t i : candidates_) {
        const Vector3 to{toX[i], toY[i], data_.pz[i]};
        detail::ParticleCollisionGrid::Contact contact;
        if (!grid.SweepCircle({fromX[i], fromY[i]}, {to.x, to.y}, std::abs(sizes[i]) * radiusScale, mask,
                              collision.enableDynamicColliders, contact)) {
            continue;
        }
        Vector3 velocity{data_.vx[i], data_.vy[i], data_.vz[i]};
        if (local) velocity = t.TransformDirection(velocity);
        Collider2D* collider = contact.item->collider;
        const GameObject& hitObject = collider->gameObject();
        // Recorded before the particle's fate is settled, so a contact that kills it is reported
        // too, with the world-space velocity it had before the bounce.
        hits_.push_back(
            {&hitObject, hitObject.id(),
             ParticleCollisionEvent{Vector3{contact.point.x, contact.point.y, to.z},
                                    Vector3{contact.normal.x, contact.normal.y, 0}, velocity, collider}});

        const float speed = velocity.magnitude();
        bool dies =
            collision.lifetimeLoss >= 1 || speed < collision.minKillSpeed || speed > collision.maxKillSpeed;
        if (!dies) {
            // The loss is a share of the start lifetime, not of what remains: at 0.25 a particle
            // born with 4 seconds loses 1 second per hit.
            data_.remaining[i] -= data_.startLifetime[i] * collision.lifetimeLoss;
            dies = data_.remaining[i] <= 0;
        }
        if (dies) {
            // Removal has to wait: candidates_ and the position arrays are still being read by
            // index. The pass from the back below relies on candidates_ being in ascending order.
            killed_.push_back(static_cast<uint32_t>(i));
            continue;
        }
        // Survivors bounce off the outline where they touched it.
        const Vector3 n{contact.normal.x, contact.normal.y, 0};
        const float into = Vector3::Dot(velocity, n);
        // Only a velocity pointing into the surface is reflected. With (3, -4), normal (0, 1) and
        // bounce 0.5, `into` is -4 and the result is (3, 2); dampen then scales both parts. A
        // bounce of 0 leaves just the sliding part.
        if (into < 0) velocity = velocity - n * ((1 + collision.bounce) * into);
        velocity = velocity * (1 - std::clamp(collision.dampen, 0.0f, 1.0f));
        Vector3 at{contact.center.x, contact.center.y, to.z};
        if (local) {
            // The contact was worked out in world space, while the arrays of a Local system hold
            // emitter coordinates.
            at = t.InverseTransformPoint(at);
            velocity = t.InverseTransformDirection(velocity);
        }
        data_.px[i] = at.x;
        data_.py[i] = at.y;
        data_.pz[i] = at.z;
        data_.vx[i] = velocity.x;
        data_.vy[i] = velocity.y;
        data_.vz[i] = velocity.z;
    }
    // From the back, so the swap-with-last removal never moves a particle still to be removed.
    for (auto it = killed_.rbegin(); it != killed_.rend(); ++it) data_.RemoveAt(*it, trails.enabled);
    GroupHits();
}

// Sorts hit indices by object and lays the events out so that each object's contacts are one run
// of groupedHits_. For hits A, B, A with B at the lower address, the events become B, A, A;
// groups_ lists B then A, and hitOrder_ lists A then B.
void ParticleSystem::GroupHits() {
    groups_.clear();
    hitOrder_.clear();
    groupedHits_.clear();
    if (hits_.empty()) return;
    // Sorting indices in place allocates nothing once the buffers have grown.
    hitIndex_.resize(hits_.size());
    for (uint32_t i = 0; i < hitIndex_.size(); ++i) hitIndex_[i] = i;
    std::sort(hitIndex_.begin(), hitIndex_.end(), [this](uint32_t a, uint32_t b) {
        // std::less gives unrelated pointers a total order, which a plain < doesn't promise. Ties
        // go by index, so contacts keep their order within a group and the first entry of a group
        // is its earliest hit.
        return hits_[a].object != hits_[b].object ? std::less<>()(hits_[a].object, hits_[b].object) : a < b;
    });
    for (uint32_t k = 0; k < hitIndex_.size(); ++k) {
        const Hit& h = hits_[hitIndex_[k]];
        if (groups_.empty() || groups_.back().object != h.object) {
            groups_.push_back({h.object, h.objectId, k, 0, hitIndex_[k]});
        }
        ++groups_.back().count;
        groupedHits_.push_back(h.event);
    }
    hitOrder_.assign(groups_.begin(), groups_.end());
    std::sort(hitOrder_.begin(), hitOrder_.end(),
              [](const HitGroup& a, const HitGroup& b) { return a.firstHit < b.firstHit; });
}

void ParticleSystem::RecordTrails() {
    constexpr int k = ParticleTrailModule::kMaxPoints;
    // Covers trails switched on while particles were already alive: their rings appear here with a
    // count of zero.
    data_.Reserve(data_.px.size(), true);
    const float minDistance2 = trails.minVertexDistance * trails.minVertexDistance;
    for (size_t i = 0; i < data_.count; ++i) {
        float* xs = &data_.trailX[i * k];
        float* ys = &data_.trailY[i * k];
        float* zs = &data_.trailZ[i * k];
        float* born = &data_.trailBirth[i * k];
        uint8_t& head = data_.trailHead[i];
        uint8_t& count = data_.trailCount[i];
        // Forget points older than the trail's lifetime (the oldest are at the tail of the ring).
        const float life =
            trails.lifetime.Evaluate(LifeFraction(i), Rand01(data_.seed[i], kTrail)) * data_.startLifetime[i];
        while (count > 0) {
            // Adding k keeps the remainder from going negative. If k were 8, head 2 and count 5
            // would give tail 6, the ring running 6, 7, 0, 1, 2.
            const int tail = (head - count + 1 + k) % k;
            if (simulatedTime_ - born[tail] <= life) break;
            --count;
        }
        const float dx = count ? data_.px[i] - xs[head] : 0;
        const float dy = count ? data_.py[i] - ys[head] : 0;
        const float dz = count ? data_.pz[i] - zs[head] : 0;
        // A point is added only after enough movement since the newest one, compared squared to
        // avoid a root. An empty ring always takes one; a full ring overwrites its oldest point
        // while count stays at k.
        if (count == 0 || dx * dx + dy * dy + dz * dz >= minDistance2) {
            head = static_cast<uint8_t>(count == 0 ? 0 : (head + 1) % k);
            xs[head] = data_.px[i];
            ys[head] = data_.py[i];
            zs[head] = data_.pz[i];
            born[head] = simulatedTime_;
            if (count < k) ++count;
        }
    }
}

int ParticleSystem::GetTrail(int index, Vector3* out, int capacity) const {
    if (index < 0 || static_cast<size_t>(index) >= data_.count || !trails.enabled ||
        static_cast<size_t>(index) >= data_.trailHead.size()) {
        return 0;
    }
    constexpr int k = ParticleTrailModule::kMaxPoints;
    const size_t base = static_cast<size_t>(index) * k;
    const int count = std::min<int>(data_.trailCount[index], capacity);
    for (int j = 0; j < count; ++j) {
        // Walks back from the head, so a capacity smaller than the trail cuts off the oldest
        // points.
        const size_t slot = base + static_cast<size_t>((data_.trailHead[index] - j + k) % k);
        out[j] = {data_.trailX[slot], data_.trailY[slot], data_.trailZ[slot]};
    }
    return count;
}

// --- particle access ----------------------------------------------------------------------------------

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    // A list that isn't empty keeps its size, so entries beyond the returned count still hold
    // their old contents and must not be read as live particles.
    if (out.empty()) out.resize(data_.count);
    const size_t n = std::min(out.size(), data_.count);
    for (size_t i = 0; i < n; ++i) {
        Particle& p = out[i];
        p.position = {data_.px[i], data_.py[i], data_.pz[i]};
        p.velocity = {data_.vx[i], data_.vy[i], data_.vz[i]};
        p.startLifetime = data_.startLifetime[i];
        p.remainingLifetime = data_.remaining[i];
        p.startSize = data_.startSize[i];
        p.rotation = data_.rotation[i];
        p.angularVelocity = data_.angularVelocity[i];
        p.startColor = data_.color[i];
        p.randomSeed = data_.seed[i];
    }
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int size) {
    // A size larger than the list is cut to the list's length.
    const size_t wanted = size < 0 ? particles.size() : std::min(particles.size(), static_cast<size_t>(size));
    const size_t capacity = static_cast<size_t>(std::max(0, main.maxParticles));
    data_.Reserve(std::min(wanted, capacity), trails.enabled);
    data_.count = 0;
    for (size_t j = 0; j < wanted && data_.count < capacity; ++j) {
        const Particle& p = particles[j];
        // Skipped entries take no slot, so the index in the system can fall behind the index in
        // the list.
        if (p.remainingLifetime <= 0) continue;
        const size_t i = data_.count++;
        data_.px[i] = p.position.x;
        data_.py[i] = p.position.y;
        data_.pz[i] = p.position.z;
        data_.vx[i] = p.velocity.x;
        data_.vy[i] = p.velocity.y;
        data_.vz[i] = p.velocity.z;
        data_.startLifetime[i] = p.startLifetime;
        data_.remaining[i] = p.remainingLifetime;
        data_.startSize[i] = p.startSize;
        data_.rotation[i] = p.rotation;
        data_.angularVelocity[i] = p.angularVelocity;
        if (p.angularVelocity != 0) spinning_ = true;
        data_.color[i] = p.startColor;
        data_.seed[i] = p.randomSeed;
        // Old trails belong to the particles being replaced. Zeroing the count is enough, as
        // RecordTrails restarts the head of an empty ring.
        if (trails.enabled && i < data_.trailHead.size()) data_.trailCount[i] = 0;
    }
}

int ParticleSystem::GetCollisionEvents(const GameObject& other,
                                       std::vector<ParticleCollisionEvent>& out) const {
    out.clear();
    // As large as this system's own list of hits at once, so a caller's reused list stops growing when
    // the system's does.
    if (out.capacity() < groupedHits_.capacity()) out.reserve(groupedHits_.capacity());
    // The binary search needs the same pointer order that GroupHits sorted by.
    auto it =
        std::lower_bound(groups_.begin(), groups_.end(), &other,
                         [](const HitGroup& g, const GameObject* o) { return std::less<>()(g.object, o); });
    // Groups are keyed by address, and a new object can occupy the address of a destroyed one. The
    // recorded id tells them apart, so contacts of the old object aren't handed to the new one.
    if (it == groups_.end() || it->object != &other || !Object::IsAlive(it->objectId)) return 0;
    out.assign(groupedHits_.begin() + it->first, groupedHits_.begin() + it->first + it->count);
    return static_cast<int>(out.size());
}

}  // namespace engine
