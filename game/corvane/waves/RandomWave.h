#pragma once

#include <vector>

#include <engine/core/Object.h>

#include "corvane/waves/Wave.h"
#include "ship/AsteroidColor.h"

namespace engine {
class GameObject;
}

namespace Corvane {

// Random enemy kinds at random places on one side, optionally a ring of asteroids or debris flying in
// from one angle. In a galaxy level the wave's set-up (asteroid colour, base angle) repeats from the
// level's seed, while the enemies' choices and places vary from play to play.
class RandomWave : public Wave {
public:
    std::vector<engine::Ref<engine::GameObject>> enemy;
    ScreenSide SpawnSide = ScreenSide::Top;  // overwritten per enemy in angle mode
    bool AreAsteorids = false;
    bool AreDebris = false;
    AsteroidColor asteroidColor = AsteroidColor::Random;
    bool IsAngleSpawn = false;
    float BaseSpawnAngle = 0.0f;  // degrees, 0 up, counter-clockwise
    float spawnAngle = 0.0f;      // the angle of the last spawn
    float MaxSpawnAngleVariation = 0.0f;
    float angleVariation = 0.0f;  // rolled for this wave
    float TimeBetween = 0.0f;
    bool RandomTime = false;
    float MinTime = 0.0f;
    float MaxTime = 0.0f;
    bool RandomRotation = false;
    float Offset = 2.0f;

    engine::Routine CreateWave() override;
    void PreloadEnemies() override;
    std::vector<const engine::GameObject*> EnemyTemplates() const override;
    int EnemyNumber() const override { return Number; }
    void SetEnemyNumber(int number) override { Number = number; }
    std::vector<std::string> GetEnemyIconSprites() const override;

    // The side an enemy flying in at that angle enters from: near the start of its quarter mostly the
    // first side of the pair, near its end mostly the second (integer draws of the global generator).
    static ScreenSide SideFromAngle(float a);

private:
    void PrepareRandomWave();
    // Creates one enemy of the template and places it by the wave's spawn rules.
    void SpawnOne(const engine::GameObject& templ, int stageIndex);
    void RollAngle();
};

}  // namespace Corvane
