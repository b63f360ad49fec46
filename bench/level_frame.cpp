// One frame of the level scene with 200 enemies on the field, headless (simulation only) and drawn with
// the software renderer at 1280 x 720: once with only the ship's own gun firing, and once as a heavy stage
// with 5,000 live particle bullets in the ship gun's system, topped up every frame as bullets hit or expire.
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
#include "corvane/agents/Enemy.h"
#include "corvane/agents/Player.h"
#include "corvane/movement/DirectionalMover.h"
#include "corvane/weapons/PathWeapon.h"
#include "ship/PlayerManager.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The ship gun's particle system, made big enough for the heavy stage.
engine::ParticleSystem* ShipBullets() {
    Corvane::Player* player = PlayerManager::Instance()->PlayerAgent();
    auto* gun = dynamic_cast<Corvane::PathWeapon*>(player->Weapons.at(0).get());
    engine::ParticleSystem* system = gun->MyPS.get();
    system->main.maxParticles = 6000;
    return system;
}

// Shots fired all over the field below the enemies, flying up, until `bullets` are alive.
void TopUpBullets(engine::ParticleSystem& system, int bullets) {
    const int missing = bullets - system.particleCount();
    if (missing <= 0) return;
    engine::EmitParams params;
    params.velocity = engine::Vector3{0.0f, 14.0f, 0.0f};
    params.startLifetime = 0.8f;
    params.startSize = 0.35f;
    for (int i = 0; i < missing; ++i) {
        params.position =
            engine::Vector3{engine::Random::Range(-5.0f, 5.0f), engine::Random::Range(0.0f, 11.0f), 0.0f};
        system.Emit(params, 1);
    }
}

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
        // Still, a wall across the top of the field, so the count stays the same over the run and the
        // bullets fired below it fly a while before they hit.
        enemy->transform().SetPosition(
            {engine::Random::Range(-4.5f, 4.5f), engine::Random::Range(12.0f, 17.5f), 2.0f});
        enemy->GetComponent<Corvane::DirectionalMover>()->Speed = 0.0f;
        // Never killed by the bullets, so the count stays the same over the run.
        enemy->GetComponent<Corvane::Enemy>()->Health = 1e12f;
    }
    engine::Runtime::RunFrames(2);
}

// range(0): enemies; range(1): live bullets to hold (0: only the ship gun's own shots).
void RunFrames(benchmark::State& state) {
    const int bullets = static_cast<int>(state.range(1));
    engine::ParticleSystem* system = ShipBullets();
    TopUpBullets(*system, bullets);
    engine::Runtime::Frame(1.0 / 60.0);
    long long live = 0;
    for (auto _ : state) {
        TopUpBullets(*system, bullets);
        engine::Runtime::Frame(1.0 / 60.0);
        live += system->particleCount();
        benchmark::ClobberMemory();
    }
    // Alive at the end of the frame: the frame itself starts with `bullets`.
    state.counters["bullets"] = state.iterations() ? static_cast<double>(live) / state.iterations() : 0.0;
}

void BM_LevelFrameHeadless(benchmark::State& state) {
    BootWithEnemies(static_cast<int>(state.range(0)), false);
    RunFrames(state);
    engine::Runtime::Reset();
}
BENCHMARK(BM_LevelFrameHeadless)->Args({200, 0})->Args({200, 5000})->Unit(benchmark::kMillisecond);

void BM_LevelFrameDrawn(benchmark::State& state) {
    BootWithEnemies(static_cast<int>(state.range(0)), true);
    RunFrames(state);
    state.counters["draw_calls"] = engine::Graphics::lastDrawCalls();
    engine::Graphics::DestroyDevice();
    engine::Runtime::Reset();
}
BENCHMARK(BM_LevelFrameDrawn)
    ->Args({200, 0})
    ->Args({200, 5000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
