/*
 * Holds the life of a wave that the concrete kinds share. Start runs CreateWave, which a kind
 * overrides to check, spawn and place its enemies with the helpers here and then to call
 * WaitForWaveEnd. The wave's children are the shared state: the end routine polls their number,
 * reports the end and calls DestroyWave, which returns the object to its pool or destroys it.
 */
#include "corvane/waves/Wave.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "data/BalanceValueManager.h"
#include "data/EnemyProgression.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "foundation/EventManager.h"
#include "ship/ObjectPoolerManager.h"

namespace Corvane {

using engine::Vector2;

engine::Routine Wave::CreateWave() {
    co_await engine::NextFrame{};
}

void Wave::Start() {
    StartCoroutine(CreateWave());
}

void Wave::WaitForWaveEnd() {
    StartCoroutine(WaitForWaveEndRoutine());
}

// The end is read from the child count alone, so an enemy counts until it is no longer under the
// wave. A wave that spawned nothing passes the loop without waiting.
engine::Routine Wave::WaitForWaveEndRoutine() {
    while (transform().childCount() > 0) co_await engine::NextFrame{};
    if (EventManager* events = EventManager::Instance()) {
        if (IsFinalWave) {
            events->OnLastEnemeyOfLastWaveDestroyed();
        } else {
            events->OnLastEnemeyOfWaveDestroyed();
        }
    }
    DestroyWave();
}

void Wave::DestroyWave() {
    if (IsFinalWave) {
        if (LevelManager* levels = LevelManager::Instance()) levels->currentWave.reset();
    }
    // Stops the creation and the end routine alike, so that a wave returned to its pool carries no
    // old routine into its next use.
    StopAllCoroutines();
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
    if (pools && PoolTemplate) {
        pools->ReturnCopy(gameObject(), *PoolTemplate);
    } else {
        engine::Destroy(gameObject());
    }
}

void Wave::OnDisable() {
    // The payload is null and the handler is shared by all waves, so a listener cannot tell from
    // it which wave was disabled.
    AllWaveDestroyed.Raise(nullptr);
}

// With the right edge at 5, the top at 8 and a margin of 2, the point (1, 3) becomes (7, 3) for
// Right and (7, 10) for TopRight.
Vector2 Wave::SnapPoint(Vector2 point, const engine::Rect& field, float margin, SnapPosition snap) {
    const float m = margin;
    switch (snap) {
        case SnapPosition::Left:
            return {field.xMin() - m, point.y};
        case SnapPosition::Right:
            return {field.xMax() + m, point.y};
        case SnapPosition::Top:
            return {point.x, field.yMax() + m};
        case SnapPosition::Bottom:
            return {point.x, field.yMin() - m};
        case SnapPosition::TopLeft:
            return {field.xMin() - m, field.yMax() + m};
        case SnapPosition::TopRight:
            return {field.xMax() + m, field.yMax() + m};
        case SnapPosition::BottomLeft:
            return {field.xMin() - m, field.yMin() - m};
        case SnapPosition::BottomRight:
            return {field.xMax() + m, field.yMin() - m};
        case SnapPosition::None:
            break;
    }
    return point;
}

bool Wave::PassesSpawnChecks() {
    if (const LevelManager* levels = LevelManager::Instance()) {
        const LevelCompletionGoal goal = levels->GetCurrentLevelCompletionGoal();
        // The duration matters only for these two goals; under any other goal a value of zero does
        // not stop the spawning.
        if (levels->SurviveDefendDuration <= 0.0f &&
            (goal == LevelCompletionGoal::Survive || goal == LevelCompletionGoal::Defend)) {
            return false;
        }
    }
    if (GameManager::CurrentStateIs<ShowRewardState>()) {
        // The wave is already removed when this returns false, so the caller has to leave its
        // routine at once.
        DestroyWave();
        return false;
    }
    return true;
}

engine::GameObject* Wave::SpawnEnemy(const engine::GameObject& enemyTemplate) {
    // From the template's pool when the level has one: a wave then makes no new objects.
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
    // Both ways put the enemy under the wave, which the end routine's child count depends on.
    engine::GameObject* spawned = pools ? pools->TakeEnemy(enemyTemplate, transform())
                                        : engine::Instantiate(enemyTemplate, &transform());
    if (EnemyProgression* progression = BalanceValueManager::RequireEnemyProgression("Wave")) {
        progression->AdjustEnemyValuesToLevel(*spawned);
    }
    return spawned;
}

float Wave::TimeFactor() {
    const LevelManager* levels = LevelManager::Instance();
    // Without a level manager the waits keep their authored length.
    return levels ? levels->TimeBetweenLevelsFactor : 1.0f;
}

float Wave::WaveZ() const {
    return transform().position().z;
}

void Wave::Place(engine::GameObject& spawned, Vector2 point) const {
    spawned.transform().SetPosition({point.x, point.y, WaveZ()});
}

}  // namespace Corvane
