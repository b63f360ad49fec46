/*
 * Spawns randomly drawn enemy templates, either on a fixed side or around a base angle. CreateWave
 * first lets PrepareRandomWave roll the set-up, then draws a template and a wait for each enemy,
 * while SpawnOne does the placing and turning. All draws come from the one global generator, which
 * is why the seeded set-up must be complete before the generator is seeded again from the clock.
 */
#include "corvane/waves/RandomWave.h"

#include <cmath>
#include <cstdint>

#include <engine/core/Clock.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Quaternion.h>
#include <engine/core/Random.h>
#include <engine/core/Transform.h>

#include "corvane/agents/Enemy.h"
#include "corvane/helpers/Math2D.h"
#include "corvane/movement/DirectionalMover.h"
#include "corvane/movement/LevelContext.h"
#include "data/DataManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "foundation/MathHelper.h"
#include "ship/AddressableManager.h"
#include "ship/AsteoridController.h"

namespace Corvane {

using engine::Random;
using engine::Vector2;

// Whole degrees from 0 to 359, then the spread around them. The order of the two draws is part of
// what a level seed reproduces.
void RandomWave::RollAngle() {
    BaseSpawnAngle = static_cast<float>(Random::Range(0, 360));
    angleVariation = Random::Range(0.0f, MaxSpawnAngleVariation);
}

void RandomWave::PrepareRandomWave() {
    if (GameManager::CurrentStateIs<GalaxyLevelState>()) {
        const LevelManager* levels = LevelManager::Instance();
        if (levels && levels->CurrentLevelData && levels->CurrentLevelData->levelStats) {
            // Adding the wave index gives each wave of a level its own set-up, yet the same one on
            // every play.
            Random::InitState(levels->CurrentLevelData->levelStats->CreationSeed + levels->WaveIndex);
        }
    }
    if (AreAsteorids) {
        // The integer range leaves out its upper bound, so this draws a value from 1 to 3.
        asteroidColor = static_cast<AsteroidColor>(Random::Range(1, 4));
        RollAngle();
    }
    // With both flags set the angle is rolled a second time, and the second roll counts.
    if (AreDebris) RollAngle();
    // Only the set-up repeats; what follows draws from the clock. The engine's clock is injectable, so
    // a seeded run or a test still repeats.
    const int64_t ticks = engine::Clock::Now().Ticks();
    // Only the low 32 bits of the ticks become the seed; going through the unsigned type makes
    // that cut well defined.
    Random::InitState(static_cast<int>(static_cast<uint32_t>(ticks)));
}

// The draw decides between the two sides of a quarter. At 30 degrees the draws 31 to 89 give Top,
// 59 of 90, and the others Left; at 89 no draw is greater, so it is Left each time.
ScreenSide RandomWave::SideFromAngle(float a) {
    if (a >= 0.0f && a < 90.0f) {
        return a < static_cast<float>(Random::Range(0, 90)) ? ScreenSide::Top : ScreenSide::Left;
    }
    if (a >= 90.0f && a < 180.0f) {
        return a < static_cast<float>(Random::Range(90, 180)) ? ScreenSide::Left : ScreenSide::Bottom;
    }
    if (a >= 180.0f && a < 270.0f) {
        return a < static_cast<float>(Random::Range(180, 270)) ? ScreenSide::Bottom : ScreenSide::Right;
    }
    // Takes every angle the quarters above did not, also one outside 0 to 360.
    return a < static_cast<float>(Random::Range(270, 360)) ? ScreenSide::Right : ScreenSide::Top;
}

engine::Routine RandomWave::CreateWave() {
    PrepareRandomWave();
    // Without templates the wave goes straight to its end, so the level does not wait for enemies
    // that cannot come.
    if (enemy.empty()) {
        WaitForWaveEnd();
        co_return;
    }
    const DataManager* data = DataManager::Instance();
    // Without game data the index is 0, which SpawnOne treats as an early stage.
    const int stageIndex = data && data->gameData ? data->gameData->InfiniteLevelIndex() : 0;
    for (int i = 0; i < Number; ++i) {
        if (!PassesSpawnChecks()) co_return;
        const engine::GameObject* templ =
            enemy[static_cast<size_t>(Random::Range(0, static_cast<int>(enemy.size())))].get();
        if (templ) {
            SpawnOne(*templ, stageIndex);
        } else {
            // The spawn is lost, not the wait after it: the wave keeps its pace.
            engine::Log::Error("random wave: an enemy template is missing");
        }
        if (i + 1 < Number) {
            const float f = TimeFactor();
            // The time factor scales both bounds: 1 to 3 seconds at a factor of 0.5 become 0.5 to
            // 1.5.
            const float wait = RandomTime ? Random::Range(MinTime * f, MaxTime * f) : TimeBetween * f;
            co_await engine::WaitForSeconds{wait};
        }
    }
    WaitForWaveEnd();
    co_await engine::NextFrame{};
}

void RandomWave::SpawnOne(const engine::GameObject& templ, int stageIndex) {
    engine::GameObject* spawned = SpawnEnemy(templ);
    if (AreAsteorids) {
        if (auto* asteroid = spawned->GetComponent<AsteoridController>()) {
            // Size and colour are set before the activation below. The size is drawn anew for each
            // asteroid, while the colour is the same for the whole wave.
            asteroid->Setup(static_cast<AsteroidSize>(Random::Range(1, 4)), asteroidColor, false, 0.0f);
        }
    }
    spawned->SetActive(true);

    if (IsAngleSpawn) {
        // A base of 90 with a variation of 20 gives angles from 70 to 110, so one wave can enter
        // from the top, the left and the bottom.
        spawnAngle = MathHelper::AddAngles(BaseSpawnAngle, Random::Range(-angleVariation, angleVariation));
        SpawnSide = SideFromAngle(spawnAngle);
    }
    const engine::Rect field = CurrentGameField();
    Vector2 point;
    switch (SpawnSide) {
        // Up to stage index 9 and outside angle mode, t stays between 0.1 and 0.9: on a field from
        // -5 to 5 that is x from -4 to 4.
        case ScreenSide::Top: {
            // Early endless stages keep enemies off the corners.
            const float t = stageIndex > 9 || IsAngleSpawn ? Random::value() : Random::Range(0.1f, 0.9f);
            point = {field.xMin() + field.width * t, field.yMax() + Offset};
            break;
        }
        case ScreenSide::Bottom:
            point = {field.xMin() + field.width * Random::value(), field.yMin() - Offset};
            break;
        case ScreenSide::Left:
            point = {field.xMin() - Offset, field.yMin() + field.height * Random::value()};
            break;
        case ScreenSide::Right:
            point = {field.xMax() + Offset, field.yMin() + field.height * Random::value()};
            break;
    }
    Place(*spawned, point);

    if (IsAngleSpawn) {
        spawned->transform().SetRotation(engine::Quaternion::Euler(0, 0, spawnAngle));
        if (auto* mover = spawned->GetComponent<DirectionalMover>()) {
            // Angle 0 is up, so it gives (0, -1), straight down; 90 is left and gives (1, 0), to
            // the right.
            const float a = spawnAngle * MathHelper::Deg2Rad;
            // Away from the side it came from.
            mover->ChangeDirection({std::sin(a), -std::cos(a), 0.0f}, true);
        }
    }
    // Comes after the angle's rotation and replaces it. The draw is in whole degrees, 0 to 179 in
    // the vertical view and -90 to 89 otherwise.
    if (RandomRotation) {
        const int z =
            CurrentLevelView() == LevelView::Vertical ? Random::Range(0, 180) : Random::Range(-90, 90);
        spawned->transform().SetRotation(engine::Quaternion::Euler(0, 0, static_cast<float>(z)));
    }
}

void RandomWave::PreloadEnemies() {
    AddressableManager* addressables = AddressableManager::Instance();
    if (!addressables) return;
    for (const auto& templ : enemy) {
        if (const Enemy* e = templ ? templ->GetComponent<Enemy>() : nullptr)
            addressables->PreloadEnemyType(e->enemyType);
    }
}

// Plain pointers that the caller does not own; empty entries are skipped, so the result can be
// shorter than the enemy list.
std::vector<const engine::GameObject*> RandomWave::EnemyTemplates() const {
    std::vector<const engine::GameObject*> out;
    for (const auto& templ : enemy) {
        if (templ) out.push_back(templ.get());
    }
    return out;
}

std::vector<std::string> RandomWave::GetEnemyIconSprites() const {
    std::vector<std::string> icons;
    for (const auto& templ : enemy) {
        // One icon per entry: a kind listed twice appears twice.
        if (const Enemy* e = templ ? templ->GetComponent<Enemy>() : nullptr) icons.push_back(e->iconSprite);
    }
    return icons;
}

}  // namespace Corvane
