/*
 * Prepares one path and sends a row of enemies along it. Start snaps the end points, builds the
 * curve and samples it before it starts the wave, because CreateWave takes a missing sampler to
 * mean that there is no path. Each enemy gets its own walker over the shared samples.
 */
#include "corvane/waves/CurveWave.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>

#include "corvane/agents/Enemy.h"
#include "corvane/curves/CurveMover.h"
#include "corvane/movement/LevelContext.h"
#include "foundation/SceneObjectHelper.h"
#include "ship/AddressableManager.h"

namespace Corvane {

void CurveWave::Start() {
    if (!Points.empty()) {
        const engine::Rect field = CurrentGameField();
        // The snapped ends are written back into Points, which is why enemies placed at the first
        // point stand where the curve begins.
        Points.front() = SnapPoint(Points.front(), field, Offset, FirstPointSnap);
        Points.back() = SnapPoint(Points.back(), field, Offset, LastPointSnap);
        curve_.emplace(Points);
        // The tension goes in before the sampler is made from the curve, so that the samples
        // follow it.
        curve_->SetTension(Smooth);
        sampler_ = std::make_shared<Curve2DSampler>(*curve_, SampleNumber);
    }
    Wave::Start();
}

engine::Routine CurveWave::CreateWave() {
    // Without a path or an enemy there is nothing to fly: the wave reports its end so the level goes on.
    if (!sampler_ || !enemy) {
        engine::Log::Error(!sampler_ ? "curve wave without points" : "curve wave without an enemy");
        WaitForWaveEnd();
        co_return;
    }
    for (int i = 0; i < Number; ++i) {
        if (!PassesSpawnChecks()) co_return;
        const engine::GameObject* templ = enemy.get();
        if (!templ) co_return;
        engine::GameObject* spawned = SpawnEnemy(*templ);
        Place(*spawned, Points.front());
        auto* mover = SceneObjectHelper::GetOrAddComponent<CurveMover>(*spawned);
        mover->SetSamplerManger(CurveWalker(sampler_));
        mover->Speed = Speed;
        mover->Loop = Loop;
        mover->FollowPath = FollowPath;
        // Activated last, so that the enemy already has its place, path and speed when it wakes.
        spawned->SetActive(true);
        // No wait follows the last enemy: three enemies with TimeBetween 2 and a factor of 0.5
        // take two waits of one second.
        if (i + 1 < Number) co_await engine::WaitForSeconds{TimeBetween * TimeFactor()};
    }
    WaitForWaveEnd();
    co_await engine::NextFrame{};
}

void CurveWave::PreloadEnemies() {
    AddressableManager* addressables = AddressableManager::Instance();
    const Enemy* e = enemy ? enemy->GetComponent<Enemy>() : nullptr;
    if (addressables && e) addressables->PreloadEnemyType(e->enemyType);
}

std::vector<const engine::GameObject*> CurveWave::EnemyTemplates() const {
    if (!enemy) return {};
    return {enemy.get()};
}

std::vector<std::string> CurveWave::GetEnemyIconSprites() const {
    const Enemy* e = enemy ? enemy->GetComponent<Enemy>() : nullptr;
    if (!e) return {};
    return {e->iconSprite};
}

}  // namespace Corvane
