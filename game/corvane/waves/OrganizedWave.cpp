/*
 * Spawns one enemy kind at even steps along a side of the field. CreateWave carries a position
 * from 0 to 1 from spawn to spawn, and SidePoint turns it into a world point outside the edge.
 * After the last spawn the routine hands over to the wait for the wave's end.
 */
#include "corvane/waves/OrganizedWave.h"

#include <engine/core/GameObject.h>
#include <engine/core/Mathf.h>

#include "corvane/agents/Enemy.h"
#include "corvane/movement/LevelContext.h"
#include "ship/AddressableManager.h"

namespace Corvane {

using engine::Mathf;
using engine::Vector2;

void OrganizedWave::Start() {
    if (!enemy) return;
    Wave::Start();
}

// Top and bottom run from left to right, left and right from the top down. On a field from -5 to 5
// across and -8 to 8 up, t 0.25 with offset 2 gives (-2.5, 10) at the top and (-7, 4) at the left.
Vector2 OrganizedWave::SidePoint(const engine::Rect& field, ScreenSide side, float t, float offset) {
    switch (side) {
        case ScreenSide::Top:
            return {field.xMin() + field.width * t, field.yMax() + offset};
        case ScreenSide::Bottom:
            return {field.xMin() + field.width * t, field.yMin() - offset};
        case ScreenSide::Left:
            return {field.xMin() - offset, field.yMax() + (field.yMin() - field.yMax()) * t};
        case ScreenSide::Right:
            return {field.xMax() + offset, field.yMax() + (field.yMin() - field.yMax()) * t};
    }
    return Vector2::zero;
}

engine::Routine OrganizedWave::CreateWave() {
    float p = StartPosition;
    for (int i = 0; i < Number; ++i) {
        if (!PassesSpawnChecks()) co_return;
        // The template may be gone by now (a level torn down under the wave).
        const engine::GameObject* templ = enemy.get();
        if (!templ) co_return;
        engine::GameObject* spawned = SpawnEnemy(*templ);
        Place(*spawned, SidePoint(CurrentGameField(), SpawnSide, Mathf::Clamp01(p), Offset));
        spawned->SetActive(true);
        // The position stops at the end of the side and does not wrap: a start of 0.5 with steps
        // of 0.25 gives 0.5, 0.75, 1, 1, so later enemies share the last place.
        p = Mathf::Clamp01(p + SpaceBetween);
        if (i + 1 < Number) co_await engine::WaitForSeconds{TimeBetween * TimeFactor()};
    }
    WaitForWaveEnd();
    co_await engine::NextFrame{};
}

void OrganizedWave::PreloadEnemies() {
    AddressableManager* addressables = AddressableManager::Instance();
    const Enemy* e = enemy ? enemy->GetComponent<Enemy>() : nullptr;
    if (addressables && e) addressables->PreloadEnemyType(e->enemyType);
}

std::vector<const engine::GameObject*> OrganizedWave::EnemyTemplates() const {
    if (!enemy) return {};
    return {enemy.get()};
}

std::vector<std::string> OrganizedWave::GetEnemyIconSprites() const {
    const Enemy* e = enemy ? enemy->GetComponent<Enemy>() : nullptr;
    if (!e) return {};
    return {e->iconSprite};
}

}  // namespace Corvane
