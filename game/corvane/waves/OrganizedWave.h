#pragma once

#include <engine/core/Object.h>

#include "corvane/waves/Wave.h"

namespace engine {
class GameObject;
}

namespace Corvane {

// One enemy kind in a row along one side of the field, entering one after another.
class OrganizedWave : public Wave {
public:
    engine::Ref<engine::GameObject> enemy;
    float StartPosition = 0.0f;  // along the side, 0 to 1
    float SpaceBetween = 0.0f;   // step along the side per enemy, same measure
    ScreenSide SpawnSide = ScreenSide::Top;
    float TimeBetween = 0.0f;  // seconds
    float Offset = 2.0f;       // distance outside the field edge

    engine::Routine CreateWave() override;
    void PreloadEnemies() override;
    std::vector<const engine::GameObject*> EnemyTemplates() const override;
    int EnemyNumber() const override { return Number; }
    void SetEnemyNumber(int number) override { Number = number; }
    std::vector<std::string> GetEnemyIconSprites() const override;
    // A wave without an enemy never starts, and so never reports its end.
    void Start() override;

    // Where the enemy at t (0 to 1 along the side) appears.
    static engine::Vector2 SidePoint(const engine::Rect& field, ScreenSide side, float t, float offset);
};

}  // namespace Corvane
