// 20,000 live bullet particles against 200 enemy colliders: one frame of motion and collision
// through the particle system's grid, beside a brute-force loop over the same bullets and
// colliders, and beside a variant through Box2D's broad phase. Bullets live two seconds (30 units, half the
// field) like the game's, and every bullet that dies, of age or on a hit, is fired again from a fixed table,
// so the count stays at 20,000.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Layers.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/physics/Collider2D.h>
#include <engine/physics/Physics2D.h>
#include <engine/physics/detail/PhysicsWorld.h>

using namespace engine;

namespace {

constexpr int kBullets = 20000;
constexpr int kEnemies = 200;
constexpr float kField = 60;  // the play field, kField x kField
constexpr float kBulletSpeed = 15;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEnemyLayer = 9;
constexpr float kLifetime = 2;
constexpr int kWarmUpFrames = 120;

struct Shot {
    Vector3 position;
    Vector3 velocity;
};

// Where re-fired bullets start: a fixed table, so both loops do the same work.
std::vector<Shot> MakeShots(int count) {
    std::vector<Shot> shots;
    shots.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float a = Random::Range(0.0f, 2 * Mathf::PI);
        shots.push_back({{Random::Range(0.0f, kField), Random::Range(0.0f, kField), 0},
                         {std::cos(a) * kBulletSpeed, std::sin(a) * kBulletSpeed, 0}});
    }
    return shots;
}

// Enemies as the game builds them: capsule ships and circle asteroids on the "Enemy" layer.
void MakeEnemies() {
    LayerMask::SetLayerName(kEnemyLayer, "Enemy");
    for (int i = 0; i < kEnemies; ++i) {
        auto* go = GameObject::Create("enemy");
        go->SetLayer(kEnemyLayer);
        go->transform().SetPosition({Random::Range(0.0f, kField), Random::Range(0.0f, kField), 0});
        if (i % 2 == 0) {
            auto* capsule = go->AddComponent<CapsuleCollider2D>();
            capsule->SetSize({0.8f, 1.6f});
        } else {
            go->AddComponent<CircleCollider2D>()->SetRadius(0.6f);
        }
    }
}

// The gun's side of a hit: what a weapon does with the callback (fetch the events).
class Gun : public Component {
public:
    ParticleSystem* system = nullptr;
    std::vector<ParticleCollisionEvent> events;
    int64_t hits = 0;
    void OnParticleCollision(GameObject& other) override {
        hits += system->GetCollisionEvents(other, events);
    }
};

// state.range(0): 1 with collision, 0 for the motion alone.
void BM_BulletsThroughGrid(benchmark::State& state) {
    Log::SetQuiet(true);
    Runtime::Reset();
    Random::InitState(7);
    MakeEnemies();
    auto* go = GameObject::Create("gun");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->main.maxParticles = kBullets;
    ps->main.startLifetime = kLifetime;
    ps->main.startSize = 0.2f;
    ps->emission.enabled = false;
    ps->shape.enabled = false;
    ps->collision.enabled = state.range(0) != 0;
    ps->collision.collidesWith = LayerMask::GetMask({"Enemy"});
    ps->collision.maxKillSpeed = 0;
    ps->collision.sendCollisionMessages = true;
    auto* gun = go->AddComponent<Gun>();
    gun->system = ps;
    const std::vector<Shot> shots = MakeShots(kBullets * 4);
    size_t next = 0;
    EmitParams params;
    auto refill = [&] {
        while (ps->particleCount() < kBullets) {
            const Shot& s = shots[next++ % shots.size()];
            params.position = s.position;
            params.velocity = s.velocity;
            ps->Emit(params, 1);
        }
    };
    // Bullets of every age, so every frame sees the same mix from the start.
    std::vector<Particle> start(kBullets);
    for (int i = 0; i < kBullets; ++i) {
        const Shot& s = shots[next++ % shots.size()];
        start[static_cast<size_t>(i)].position = s.position;
        start[static_cast<size_t>(i)].velocity = s.velocity;
        start[static_cast<size_t>(i)].startLifetime = kLifetime;
        start[static_cast<size_t>(i)].remainingLifetime = kLifetime * static_cast<float>(i + 1) / kBullets;
        start[static_cast<size_t>(i)].startSize = 0.2f;
    }
    ps->SetParticles(start);
    Physics2D::SyncTransforms();
    for (int i = 0; i < kWarmUpFrames; ++i) {
        ParticleSystem::StepAll(kFrame);
        refill();
    }
    gun->hits = 0;
    for (auto _ : state) {
        refill();
        ParticleSystem::StepAll(kFrame);
    }
    state.counters["bullets"] = kBullets;
    state.counters["hits_per_frame"] =
        benchmark::Counter(static_cast<double>(gun->hits) / static_cast<double>(state.iterations()));
    Runtime::Reset();
}

// The same frame without the grid: every bullet against every collider piece.
void BM_BulletsBruteForce(benchmark::State& state) {
    Log::SetQuiet(true);
    Runtime::Reset();
    Random::InitState(7);
    MakeEnemies();
    std::vector<Shape2D> shapes;
    for (Collider2D* c : Physics2D::AllColliders()) c->GetWorldShapes(shapes);
    std::vector<Vector2> lo(shapes.size()), hi(shapes.size());
    for (size_t s = 0; s < shapes.size(); ++s) shapes[s].Bounds(lo[s], hi[s]);
    const std::vector<Shot> shots = MakeShots(kBullets * 4);
    size_t next = 0;
    std::vector<float> px(kBullets), py(kBullets), vx(kBullets), vy(kBullets), age(kBullets);
    auto fire = [&](size_t i) {
        const Shot& s = shots[next++ % shots.size()];
        age[i] = 0;
        px[i] = s.position.x;
        py[i] = s.position.y;
        vx[i] = s.velocity.x;
        vy[i] = s.velocity.y;
    };
    for (size_t i = 0; i < kBullets; ++i) {
        fire(i);
        age[i] = kLifetime * (1 - static_cast<float>(i + 1) / kBullets);
    }
    const float radius = 0.1f;
    int64_t hits = 0;
    auto frame = [&] {
        for (size_t i = 0; i < kBullets; ++i) {
            age[i] += kFrame;
            if (age[i] >= kLifetime) fire(i);
            const Vector2 from{px[i], py[i]};
            px[i] += vx[i] * kFrame;
            py[i] += vy[i] * kFrame;
            const Vector2 to{px[i], py[i]};
            const float minX = std::min(from.x, to.x) - radius, maxX = std::max(from.x, to.x) + radius;
            const float minY = std::min(from.y, to.y) - radius, maxY = std::max(from.y, to.y) + radius;
            const int samples =
                std::clamp(static_cast<int>(std::ceil((to - from).magnitude() / radius)), 1, 32);
            bool hit = false;
            for (size_t s = 0; s < shapes.size() && !hit; ++s) {
                if (hi[s].x < minX || lo[s].x > maxX || hi[s].y < minY || lo[s].y > maxY) continue;
                for (int k = 0; k <= samples && !hit; ++k) {
                    Vector2 closest, normal;
                    const Vector2 p =
                        from + (to - from) * (static_cast<float>(k) / static_cast<float>(samples));
                    hit = shapes[s].Distance(p, closest, normal) <= radius;
                }
            }
            if (hit) {
                ++hits;
                fire(i);
            }
        }
        benchmark::DoNotOptimize(px.data());
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    hits = 0;
    for (auto _ : state) frame();
    state.counters["bullets"] = kBullets;
    state.counters["hits_per_frame"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
    Runtime::Reset();
}

// The same frame through Box2D's broad phase instead of our grid: a tree query per bullet, then
// Box2D's own overlap test at the end of the move (cheaper than our sweep, so the comparison
// favours Box2D).
void BM_BulletsThroughBox2DBroadPhase(benchmark::State& state) {
    Log::SetQuiet(true);
    Runtime::Reset();
    Random::InitState(7);
    MakeEnemies();
    Physics2D::SyncTransforms();
    b2World& world = detail::PhysicsWorld::Get().world();
    const std::vector<Shot> shots = MakeShots(kBullets * 4);
    size_t next = 0;
    std::vector<float> px(kBullets), py(kBullets), vx(kBullets), vy(kBullets), age(kBullets);
    auto fire = [&](size_t i) {
        const Shot& s = shots[next++ % shots.size()];
        age[i] = 0;
        px[i] = s.position.x;
        py[i] = s.position.y;
        vx[i] = s.velocity.x;
        vy[i] = s.velocity.y;
    };
    for (size_t i = 0; i < kBullets; ++i) {
        fire(i);
        age[i] = kLifetime * (1 - static_cast<float>(i + 1) / kBullets);
    }
    const uint32_t mask = LayerMask::GetMask({"Enemy"});
    struct Query : b2QueryCallback {
        b2CircleShape bullet;
        b2Transform at;
        uint32_t mask = 0;
        bool hit = false;
        bool ReportFixture(b2Fixture* f) override {
            auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            if (!c || !(mask & (1u << c->gameObject().layer()))) return true;
            hit = b2TestOverlap(&bullet, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform());
            return !hit;
        }
    } query;
    query.bullet.m_radius = 0.1f;
    query.mask = mask;
    int64_t hits = 0;
    auto frame = [&] {
        for (size_t i = 0; i < kBullets; ++i) {
            age[i] += kFrame;
            if (age[i] >= kLifetime) fire(i);
            const float x0 = px[i], y0 = py[i];
            px[i] += vx[i] * kFrame;
            py[i] += vy[i] * kFrame;
            b2AABB box;
            box.lowerBound = {std::min(x0, px[i]) - 0.1f, std::min(y0, py[i]) - 0.1f};
            box.upperBound = {std::max(x0, px[i]) + 0.1f, std::max(y0, py[i]) + 0.1f};
            query.at.Set({px[i], py[i]}, 0);
            query.hit = false;
            world.QueryAABB(&query, box);
            if (query.hit) {
                ++hits;
                fire(i);
            }
        }
        benchmark::DoNotOptimize(px.data());
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    hits = 0;
    for (auto _ : state) frame();
    state.counters["bullets"] = kBullets;
    state.counters["hits_per_frame"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
    Runtime::Reset();
}

}  // namespace

BENCHMARK(BM_BulletsThroughGrid)->ArgName("collision")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulletsBruteForce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulletsThroughBox2DBroadPhase)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
