#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Vector3.h>

namespace Corvane {

enum class LayerRotation { None = 0, Rotate90 = 1, Rotate270 = 2, Rotate180 = 3 };
enum class RandomObjectType { Random = 0, Kind1 = 1, Kind2 = 2, Kind3 = 3, Kind4 = 4, None = 5 };
enum class RotationOption { Default = 0, RandomZ = 1, Random = 2, Custom = 3 };
enum class ScaleOption { Default = 0, Random = 1, Custom = 2 };
// Which unique object a galaxy level shows.
enum class UniqueBackgroundType { None = 0, Planet = 1, Nebula = 2, Station = 3 };

// One large background object: its template, where it crosses the field and how it turns.
struct AdvanceObject {
    engine::Ref<engine::GameObject> LayerObject;
    float TimeForNextObject = 0.0f;  // no effect
    float Position = 0.5f;           // place across the field, 0 to 1
    engine::Vector3 Scale{1, 1, 1};
    engine::Vector3 Rotation;
    engine::Vector3 Rotating;  // spin handed to the planet or station creator
    UniqueBackgroundType uniqueType = UniqueBackgroundType::None;
    int planetType = 0;
    int nebulaType = 0;
    int stationType = 0;
};

}  // namespace Corvane
