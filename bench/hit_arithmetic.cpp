// The arithmetic of one hit, which runs for every bullet that lands: the damage calculation alone and
// the whole damage road of a hit on an enemy (its shared record, no allocation of its own).
#include <benchmark/benchmark.h>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>

#include "corvane/agents/Agent.h"
#include "items/DamageCalculationManager.h"

namespace {

class BenchEnemy : public Corvane::Agent {
public:
    Corvane::EnemyDamageData damageData;
    Corvane::EnemyDamageData* EnemyDamageRecord() override { return &damageData; }
};

void BM_CalcDamage(benchmark::State& state) {
    engine::Random::InitState(1);
    Corvane::WeaponStageData stage;
    stage.Damage = 12;
    stage.damageType = Corvane::DamageType::Plasma;
    stage.critChance = 25;
    stage.critMulti = 50;
    Corvane::EnemyDamageData defender;
    defender.plasmaResistance = 20;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DamageCalculationManager::CalcDamage(stage, defender));
    }
}
BENCHMARK(BM_CalcDamage);

void BM_EnemyTakesDamage(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Runtime::Reset();
    engine::Random::InitState(1);
    auto* enemy = engine::GameObject::Create("Enemy")->AddComponent<BenchEnemy>();
    enemy->damageData.plasmaResistance = 20;
    Corvane::WeaponStageData stage;
    stage.damageType = Corvane::DamageType::Plasma;
    for (auto _ : state) {
        // Kept alive: the health is topped up so the hit never starts the destruction.
        enemy->SetCurrentHealth(1e9f);
        enemy->TakeDamage(10, stage);
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_EnemyTakesDamage);

}  // namespace

BENCHMARK_MAIN();
