// Rich-text parsing of hostile and ordinary texts: a run of "<" without a tag must cost time in proportion
// to its length, like an ordinary label does.
#include <benchmark/benchmark.h>

#include <string>

#include <engine/ui/RichText.h>

namespace {

void BM_RunOfOpeningBrackets(benchmark::State& state) {
    const std::string markup = std::string(static_cast<size_t>(state.range(0)), '<') + ">";
    for (auto _ : state) benchmark::DoNotOptimize(engine::RichText::Parse(markup));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RunOfOpeningBrackets)->RangeMultiplier(4)->Range(1250, 80000)->Complexity();

void BM_StyledLabel(benchmark::State& state) {
    std::string markup;
    for (int i = 0; i < state.range(0); ++i) markup += "Damage <color=#FF8000><b>12</b></color> <sprite=3>\n";
    for (auto _ : state) benchmark::DoNotOptimize(engine::RichText::Parse(markup));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StyledLabel)->RangeMultiplier(4)->Range(16, 4096)->Complexity();

}  // namespace

BENCHMARK_MAIN();
