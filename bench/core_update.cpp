// One frame of the core loop with 10,000 objects, each with one component that updates.
#include <benchmark/benchmark.h>

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>
#include <engine/core/World.h>

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;
    // Scaled by the frame's delta, so the turn rate is 90 a second: a delta of 1/60 adds 1.5.
    void Update() override { angle += 90.0f * engine::Time::deltaTime(); }
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Runtime::Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    engine::Runtime::Frame(1.0 / 60.0);  // runs every Start once
    for (auto _ : state) engine::Runtime::Frame(1.0 / 60.0);
    // The rate divides the updates by the elapsed time and the inversion turns that into seconds
    // per update: 100 frames of 10,000 in 0.02 s give 2e-8, printed as 20n. The frame's other work
    // is spread over the updates too.
    state.counters["ns_per_update"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
