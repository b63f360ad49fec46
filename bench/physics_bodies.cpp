// The 2D physics step: 500 dynamic bodies bouncing in a closed box, and 200 kinematic colliders
// moved by their transforms every frame with their contacts reported. Each iteration is one frame
// of the runtime with exactly one fixed step (physics, contact search and callbacks).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/physics/Collider2D.h>
#include <engine/physics/Collision2D.h>
#include <engine/physics/Physics2D.h>
#include <engine/physics/Rigidbody2D.h>

using namespace engine;

namespace {

// Counts what the callbacks deliver, as a game component would receive them.
class ContactCounter : public Component {
public:
    // Static, so all bodies add to one total. It also outlives a runtime reset, which is why each
    // benchmark zeroes both counts after its warm-up.
    static inline int64_t enters = 0;
    static inline int64_t stays = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
};

// Walls get no ContactCounter, so a bounce off one can be counted only on the body's side.
void Wall(Vector2 at, Vector2 size) {
    auto* go = GameObject::Create("wall");
    go->transform().SetPosition({at.x, at.y, 0});
    go->AddComponent<BoxCollider2D>()->SetSize(size);
}

void BM_DynamicBodies(benchmark::State& state) {
    Log::SetQuiet(true);
    Runtime::Reset();
    // Seeded before the first draw, so every run gets the same layout and speeds.
    Random::InitState(3);
    Physics2D::SetGravity({0, 0});
    // The walls are centred 20 from the middle and 1 thick, so their inner faces lie at 19.5. Each
    // is 40 long and overlaps its neighbours at the corners, which leaves no gap. Bodies start
    // within 18 of the middle on both axes, clear of the walls.
    const float half = 20;
    Wall({0, -half}, {2 * half, 1});
    Wall({0, half}, {2 * half, 1});
    Wall({-half, 0}, {1, 2 * half});
    Wall({half, 0}, {1, 2 * half});
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* go = GameObject::Create("mine");
        go->transform().SetPosition(
            {Random::Range(-half + 2, half - 2), Random::Range(-half + 2, half - 2), 0});
        if (i % 2 == 0) {
            go->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
        } else {
            go->AddComponent<BoxCollider2D>()->SetSize({0.7f, 0.7f});
        }
        // Full bounce, no friction, no drag and no gravity keep the bodies moving. If they lost
        // speed they would come to rest, and the later frames would measure less work than the
        // first.
        go->GetComponent<Collider2D>()->SetBounciness(1);
        go->GetComponent<Collider2D>()->SetFriction(0);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetDrag(0);
        rb->SetVelocity({Random::Range(-6.0f, 6.0f), Random::Range(-6.0f, 6.0f)});
        rb->SetAngularVelocity(Random::Range(-90.0f, 90.0f));
        go->AddComponent<ContactCounter>();
    }
    // The frame has to be as long as the fixed step: a longer one could need several steps, and a
    // shorter one none.
    const double step = Time::fixedDeltaTime();
    Runtime::RunFrames(50, step);  // let the first overlaps resolve
    ContactCounter::enters = ContactCounter::stays = 0;
    for (auto _ : state) Runtime::Frame(step);
    state.counters["bodies"] = count;
    state.counters["enters_per_step"] = static_cast<double>(ContactCounter::enters) / state.iterations();
    Runtime::Reset();
}

// Kinematic colliders with full kinematic contacts, moved by their transforms on overlapping
// circles, so pairs keep entering, staying and leaving; every tenth is a trigger.
void BM_KinematicMovedByTransforms(benchmark::State& state) {
    Log::SetQuiet(true);
    Runtime::Reset();
    Random::InitState(5);
    Physics2D::SetGravity({0, 0});
    const int count = static_cast<int>(state.range(0));
    // One capsule's circular path. The raw transform pointer is good only while its object lives,
    // so nothing may destroy these objects before the final reset.
    struct Mover {
        Transform* transform;
        Vector2 center;
        float radius, speed, phase;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < count; ++i) {
        auto* go = GameObject::Create("enemy");
        auto* capsule = go->AddComponent<CapsuleCollider2D>();
        capsule->SetSize({0.8f, 1.6f});
        // With 200 colliders, i = 0, 10, ... 190 makes 20 triggers, so both the trigger and the
        // collision callbacks are exercised.
        capsule->SetIsTrigger(i % 10 == 0);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        // Box2D by itself makes no contacts between two kinematic bodies, and every body here is
        // kinematic.
        rb->SetUseFullKinematicContacts(true);
        go->AddComponent<ContactCounter>();
        movers.push_back({&go->transform(),
                          {Random::Range(-15.0f, 15.0f), Random::Range(-15.0f, 15.0f)},
                          Random::Range(1.0f, 4.0f),
                          Random::Range(0.5f, 2.0f),
                          Random::Range(0.0f, 6.28f)});
    }
    const double step = Time::fixedDeltaTime();
    float t = 0;
    auto move = [&] {
        // Time advances by the step and not by the clock, so the paths don't depend on the
        // machine's speed. It carries on from the warm-up into the timed loop.
        t += static_cast<float>(step);
        for (const Mover& m : movers) {
            const float a = m.phase + m.speed * t;
            m.transform->SetPosition(
                {m.center.x + std::cos(a) * m.radius, m.center.y + std::sin(a) * m.radius, 0});
            // Turns radians into degrees, so an angle of 1.5708 becomes 90. The capsule's long
            // side then points along its path.
            m.transform->SetEulerAngles({0, 0, a * 57.29578f});
        }
    };
    for (int i = 0; i < 10; ++i) {
        // Moving comes before the frame because the capsules have no position of their own until
        // the first move.
        move();
        Runtime::Frame(step);
    }
    ContactCounter::enters = ContactCounter::stays = 0;
    for (auto _ : state) {
        move();
        Runtime::Frame(step);
    }
    state.counters["colliders"] = count;
    state.counters["enters_per_step"] = static_cast<double>(ContactCounter::enters) / state.iterations();
    state.counters["stays_per_step"] = static_cast<double>(ContactCounter::stays) / state.iterations();
    Runtime::Reset();
}

}  // namespace

BENCHMARK(BM_DynamicBodies)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KinematicMovedByTransforms)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
