#pragma once

#include <string>
#include <vector>

#include <engine/assets/Json.h>
#include <engine/assets/Schema.h>
#include <engine/core/Vector2.h>

#include "corvane/weapons/WeaponStageData.h"

namespace starwake {

// The authored numbers of the level scene, read from "Level/MainScene" when the scene is built: the gold
// pick-up, the ship's base gun, the wave templates and the endless stages' wave sets.

// The numbers of one enemy kind's template; the enemy roster names the kinds.
struct EnemyKindData {
    float speed = 0.0f;
    float health = 0.0f;
    int XPGiven = 0;
    int goldChance = 0;  // percent
};
ENGINE_SERIALIZE(EnemyKindData, speed, health, XPGiven, goldChance)
ENGINE_SCHEMA(EnemyKindData, .mandatory = {"speed", "health"},
              .ranges = {{"speed", 0}, {"health", 0}, {"XPGiven", 0}, {"goldChance", 0, 100}})

struct GoldPickupData {
    int GoldAmount = 0;
    int PointAmount = 0;
    float SpawnSpeed = 0.0f;
    float NormalSpeed = 0.0f;
    float MagnetRadius = 0.0f;
    float MagnetSpeed = 0.0f;
    float PickRadius = 0.0f;
};
ENGINE_SERIALIZE(GoldPickupData, GoldAmount, PointAmount, SpawnSpeed, NormalSpeed, MagnetRadius, MagnetSpeed,
                 PickRadius)
ENGINE_SCHEMA(GoldPickupData, .everyFieldMandatory = true,
              .ranges = {{"GoldAmount", 0},
                         {"PointAmount", 0},
                         {"SpawnSpeed", 0},
                         {"NormalSpeed", 0},
                         {"MagnetRadius", 0},
                         {"MagnetSpeed", 0},
                         {"PickRadius", 0}})

// A row of `Number` enemies of one kind.
struct WaveTemplateData {
    std::string name;
    std::string enemy;
    int Number = 0;
    float StartPosition = 0.0f;
    float SpaceBetween = 0.0f;
};
ENGINE_SERIALIZE(WaveTemplateData, name, enemy, Number, StartPosition, SpaceBetween)
ENGINE_SCHEMA(WaveTemplateData, .mandatory = {"name", "enemy", "Number"},
              .ranges = {{"Number", 1}, {"SpaceBetween", 0}})

struct WaveEntryData {
    std::string wave;  // a wave template's name
    float TimeForNextWave = 0.0f;
    int SpawnWeight = 0;
};
ENGINE_SERIALIZE(WaveEntryData, wave, TimeForNextWave, SpawnWeight)
ENGINE_SCHEMA(WaveEntryData, .mandatory = {"wave", "TimeForNextWave"},
              .ranges = {{"TimeForNextWave", 0}, {"SpawnWeight", 0}})

// The hired wingman's way points in world units: where it appears, the spot it flies in to, the two spots
// it patrols between, and the two points it leaves by.
struct WingmanFlightData {
    engine::Vector2 SpawnPosition;
    engine::Vector2 FlyInSpot;
    engine::Vector2 PatrolSpotLeft;
    engine::Vector2 PatrolSpotRight;
    engine::Vector2 FlyAwaySpot;
    engine::Vector2 DespawnPosition;
};
ENGINE_SERIALIZE(WingmanFlightData, SpawnPosition, FlyInSpot, PatrolSpotLeft, PatrolSpotRight, FlyAwaySpot,
                 DespawnPosition)
ENGINE_SCHEMA(WingmanFlightData, .everyFieldMandatory = true)

struct LevelSceneData {
    GoldPickupData gold;
    std::vector<WaveTemplateData> waves;
    // Waves that the scene builds in code (the asteroid waves); entries may name them too.
    std::vector<std::string> sceneWaves;
    float firstInfiniteWaveDelay = 0.0f;
    // Index 0 is unused: stages count from 1.
    std::vector<std::vector<WaveEntryData>> StartLevelsInfinite;
    std::vector<WaveEntryData> InfiniteWavePool;
    WingmanFlightData wingman;
};
ENGINE_SERIALIZE(LevelSceneData, gold, waves, sceneWaves, firstInfiniteWaveDelay, StartLevelsInfinite,
                 InfiniteWavePool, wingman)

// Every entry names a known wave: a typo would leave a stage empty. The error names the entry
// ("StartLevelsInfinite[1][3].wave"). The waves' enemies belong to the enemy roster, checked when the scene
// is built.
engine::JsonResult CheckLevelReferences(const LevelSceneData& data);
// Names are how entries find their waves: two waves of one name would make the second unreachable.
engine::JsonResult CheckUniqueLevelNames(const LevelSceneData& data);

ENGINE_SCHEMA(LevelSceneData, .mandatory = {"gold", "waves", "InfiniteWavePool", "wingman"},
              .ranges = {{"firstInfiniteWaveDelay", 0}},
              .checks = {CheckUniqueLevelNames, CheckLevelReferences})

}  // namespace starwake
