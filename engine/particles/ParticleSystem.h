#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <engine/core/Color.h>
#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Vector3.h>
#include <engine/particles/ParticleSystemModules.h>
#include <engine/physics/Collider2D.h>

namespace engine {

class Collider2D;
class ParticleSystem;
class ParticleSystemRenderer;
namespace detail {
class ParticleCollisionGrid;
class ParticleSystems;
}  // namespace detail

// One particle as game code reads and writes it (GetParticles / SetParticles). Positions and
// velocities are in the system's simulation space; rotation is in degrees about z.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 1;
    float remainingLifetime = 1;
    float startSize = 1;
    float rotation = 0;
    float angularVelocity = 0;  // degrees a second
    Color32 startColor{255, 255, 255, 255};
    uint32_t randomSeed = 0;

    float GetCurrentSize(const ParticleSystem& system) const;
    Color32 GetCurrentColor(const ParticleSystem& system) const;
};

// Values that override the system's own for one Emit call; unset ones come from the modules.
// A given position replaces the shape's (or is added to it with applyShapeToPosition), a given
// velocity replaces direction times start speed. With a fixed random seed every random start
// value (the direction within the arc included) comes out the same on every call.
struct EmitParams {
    std::optional<Vector3> position;
    std::optional<Vector3> velocity;
    std::optional<float> rotation;  // degrees
    std::optional<float> angularVelocity;
    std::optional<float> startSize;
    std::optional<float> startLifetime;
    std::optional<Color32> startColor;
    std::optional<uint32_t> randomSeed;
    bool applyShapeToPosition = false;

    void ResetPosition() { position.reset(); }
    void ResetVelocity() { velocity.reset(); }
    void ResetRotation() { rotation.reset(); }
    void ResetStartSize() { startSize.reset(); }
    void ResetRandomSeed() { randomSeed.reset(); }
    void Reset() { *this = EmitParams{}; }
};

// One contact of a particle with a collider during the last simulation step.
struct ParticleCollisionEvent {
    Vector3 intersection;  // the point on the collider's outline
    Vector3 normal;        // the outline's normal there, pointing out of the collider
    Vector3 velocity;      // the particle's velocity when it hit
    Ref<Collider2D> colliderComponent;
};

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

// Emits and simulates particles; the game's bullets, star fields and effects. Particles are not
// objects: they live in the system's arrays (structure of arrays), move once a frame after
// LateUpdate, and collide with 2D colliders through a spatial grid rebuilt every frame.
//
// Collision callbacks: after every system has moved, each object hit during the frame receives
// one OnParticleCollision(system's object) per system, and the system's object receives one
// OnParticleCollision(hit object) per object hit, however many particles hit it. The hit
// object is the collider's own object. GetCollisionEvents answers the contacts behind a call.
class ParticleSystem : public Component {
public:
    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleVelocityOverLifetimeModule velocityOverLifetime;
    ParticleColorOverLifetimeModule colorOverLifetime;
    ParticleSizeOverLifetimeModule sizeOverLifetime;
    ParticleRotationBySpeedModule rotationBySpeed;
    ParticleTrailModule trails;
    ParticleCollisionModule collision;
    // With useAutoRandomSeed the system draws its seed from engine::Random when it starts playing;
    // otherwise every start from the beginning replays the same particles from randomSeed.
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;

    ParticleSystem() = default;
    // A copy takes the settings, not the particles or the play state.
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    void Play();
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear();
    // Playing: emitting, or stopped from emitting while particles are still alive.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isStopped() const { return !playing_ && particleCount() == 0; }
    int particleCount() const { return static_cast<int>(data_.count); }
    // Seconds since the system started playing, within the current loop.
    float time() const { return time_; }

    void Emit(int count);
    void Emit(const EmitParams& params, int count);

    // Copies up to `out.size()` live particles into `out` (all of them when it is empty, resizing
    // it) and answers how many were copied.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the live particles with the first `size` of `particles` (all when size < 0);
    // particles with no lifetime left are dropped, as are those beyond maxParticles.
    void SetParticles(const std::vector<Particle>& particles, int size = -1);

    // The contacts of the last step with the hit object `other` (a behaviour on the hit object
    // passes its own object); fills `out` and answers the count.
    int GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const;
    int GetSafeCollisionEventSize() const { return static_cast<int>(hits_.size()); }

    // Trail points of particle `index`, newest first, in simulation space.
    int GetTrail(int index, Vector3* out, int capacity) const;

    // Moves this system on by `deltaTime` seconds without collisions or callbacks (the frame's
    // step does those for all systems); for tools and tests that need a system on its own.
    void Simulate(float deltaTime);

    // The frame's particle phase for every enabled system (emission, motion, collision, then the
    // collision callbacks); the runtime runs it after LateUpdate, benchmarks call it directly.
    static void StepAll(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::ParticleSystems;
    friend class ParticleSystemRenderer;
    friend struct Particle;

    // The live particles, one array per value; index i in every array is one particle.
    struct Data {
        size_t count = 0;
        std::vector<float> px, py, pz, vx, vy, vz;
        std::vector<float> startLifetime, remaining, startSize, rotation, angularVelocity;
        std::vector<Color32> color;
        std::vector<uint32_t> seed;
        // Trails: kMaxPoints slots per particle (x, y, z, birth time), a ring of `trailCount` points.
        std::vector<float> trailX, trailY, trailZ, trailBirth;
        std::vector<uint8_t> trailHead, trailCount;

        Data() = default;
        Data(const Data&) {}  // a copied system starts empty
        Data& operator=(const Data&) { return *this; }
        void Reserve(size_t n, bool withTrails);
        void RemoveAt(size_t i, bool withTrails);
    };
    struct Hit {
        const GameObject* object;
        ObjectId objectId;
        ParticleCollisionEvent event;
    };

    void Step(float deltaTime);
    void StepEmission(float deltaTime);
    void EmitOne(const EmitParams* params);
    void Move(float deltaTime);
    void Collide(detail::ParticleCollisionGrid& grid);
    void RecordTrails();
    uint32_t NextSeed();
    void StartFromBeginning();
    float LifeFraction(size_t i) const;

    bool playing_ = false;
    bool emitting_ = false;
    bool autoPlayPending_ = false;
    bool explicitlyControlled_ = false;
    bool spinning_ = false;
    float stepReach_ = 0;  // the largest move plus radius of the last step  // some particle has an angular
                           // velocity of its own
    float time_ = 0;
    float simulatedTime_ = 0;
    float emitAccumulator_ = 0;
    std::vector<int> burstCycles_;
    uint32_t rng_ = 0x9E3779B9u;
    Data data_;
    std::vector<float> prevX_, prevY_, prevZ_;  // positions before this frame's move, for swept collision
    std::vector<uint32_t> killed_;
    std::vector<uint32_t> candidates_;
    std::vector<float> collideRadius_;
    std::vector<float> worldMove_;
    std::vector<Hit> hits_;
    // The hits grouped by object: `groups_` sorted by object for lookups, `hitOrder_` the same
    // groups in the order of each object's first hit, for the callbacks.
    struct HitGroup {
        const GameObject* object;
        ObjectId objectId;
        uint32_t first;  // into groupedHits_
        uint32_t count;
        uint32_t firstHit;
    };
    void GroupHits();
    std::vector<uint32_t> hitIndex_;
    std::vector<ParticleCollisionEvent> groupedHits_;
    std::vector<HitGroup> groups_;
    std::vector<HitGroup> hitOrder_;
};

}  // namespace engine
