// One frame of the level scene with 200 enemies on the field, headless (simulation only) and drawn with
// the software renderer at 1280 x 720. The scene has no guns yet, so there are no bullets in it: the
// heavy-stage case with 5,000 bullets waits for the ship's weapons.
#include <benchmark/benchmark.h>

#include <engine/core/GameObject.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/core/Scene.h>
#include <engine/core/Transform.h>
#include <engine/render/Graphics.h>
#include <engine/render/Screen.h>

#include "app/MainScene.h"
#include "corvane/movement/DirectionalMover.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

void BootWithEnemies(int enemies, bool draw) {
    engine::Runtime::Reset();
    engine::Prefabs::Clear();
    engine::Screen::SetVirtualSize(kWidth, kHeight);
    if (draw) engine::Graphics::CreateSoftwareDevice(kWidth, kHeight);
    engine::Random::InitState(5);
    engine::SceneManager::RegisterScene(0, "Main", starwake::BuildMainScene);
    engine::SceneManager::LoadScene(0);
    engine::Runtime::RunFrames(3);
    const char* kinds[] = {"enemy_scout", "enemy_fighter", "enemy_bomber", "enemy_gunship"};
    for (int i = 0; i < enemies; ++i) {
        engine::GameObject* enemy = engine::Prefabs::Instantiate(kinds[i % 4]);
        // Still, spread over the field, so the count stays the same over the run.
        enemy->transform().SetPosition({engine::Random::Range(-4.5f, 4.5f), engine::Random::Range(1.0f, 17.0f), 2.0f});
        enemy->GetComponent<Corvane::DirectionalMover>()->Speed = 0.0f;
    }
    engine::Runtime::RunFrames(2);
}

void BM_LevelFrameHeadless(benchmark::State& state) {
    BootWithEnemies(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        engine::Runtime::Frame(1.0 / 60.0);
        benchmark::ClobberMemory();
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_LevelFrameHeadless)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_LevelFrameDrawn(benchmark::State& state) {
    BootWithEnemies(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        engine::Runtime::Frame(1.0 / 60.0);
        benchmark::ClobberMemory();
    }
    state.counters["draw_calls"] = engine::Graphics::lastDrawCalls();
    engine::Graphics::DestroyDevice();
    engine::Runtime::Reset();
}
BENCHMARK(BM_LevelFrameDrawn)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
