// Cost of a raise on the event hub: with nobody listening (most events in a level frame) and with
// a handful of listeners (UserDataLoaded, ShipStatsOfTypeCalculated).
#include <vector>

#include <benchmark/benchmark.h>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>

#include "foundation/EventManager.h"

namespace {

// A component because listeners subscribe as an object with a member function. The totals give the
// handlers a side effect that the compiler has to keep.
class Counter : public engine::Component {
public:
    long calls = 0;
    void OnPlain(engine::Object*, const EventArgs&) { ++calls; }
    void OnShipType(engine::Object*, const EventManager::ShipTypeEventArgs& e) { calls += e.ShipType; }
};

// Google Benchmark may call a benchmark function several times while it settles the iteration
// count, so the reset here keeps hubs and listeners of an earlier call from piling up.
EventManager* MakeHub() {
    engine::Runtime::Reset();
    return engine::GameObject::Create("Events")->AddComponent<EventManager>();
}

void BM_RaiseNobodyListening(benchmark::State& state) {
    EventManager* hub = MakeHub();
    for (auto _ : state) {
        hub->OnUpdatePlayerInfo();
        hub->OnPlayerTakesDamage(10, 4, false);
        benchmark::ClobberMemory();
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_RaiseNobodyListening);

void BM_RaiseToListeners(benchmark::State& state) {
    EventManager* hub = MakeHub();
    std::vector<Counter*> counters;
    for (int i = 0; i < state.range(0); ++i) {
        auto* c = engine::GameObject::Create("listener")->AddComponent<Counter>();
        // Each listener joins both events, so Arg(8) means 16 subscriptions.
        hub->UserDataLoaded.Subscribe(c, &Counter::OnPlain);
        hub->ShipStatsOfTypeCalculated.Subscribe(c, &Counter::OnShipType);
        counters.push_back(c);
    }
    for (auto _ : state) {
        hub->OnUserDataLoaded();
        hub->OnShipStatsOfTypeCalculated(1);
    }
    // Needs at least one listener, as front() on an empty vector is undefined. Read before the
    // reset tears down the world.
    benchmark::DoNotOptimize(counters.front()->calls);
    engine::Runtime::Reset();
}
BENCHMARK(BM_RaiseToListeners)->Arg(1)->Arg(8)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
