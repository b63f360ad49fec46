#pragma once

#include <array>
#include <string>
#include <vector>

#include <engine/assets/Json.h>
#include <engine/assets/Schema.h>

namespace starwake {

// The look of one background model: its sprite, tint and drawing scale. The background registry names the
// models by these names.
struct BackgroundModelData {
    std::string name;
    std::string sprite;
    std::array<float, 4> tint = {1, 1, 1, 1};
    float drawScale = 2.0f;
};
ENGINE_SERIALIZE(BackgroundModelData, name, sprite, tint, drawScale)
ENGINE_SCHEMA(BackgroundModelData, .mandatory = {"name", "sprite"},
              .ranges = {{"tint", 0, 1}, {"drawScale", 0.1}})

struct BackgroundModelsData {
    std::vector<BackgroundModelData> planets;
    std::vector<BackgroundModelData> nebulae;
    std::vector<BackgroundModelData> stations;
};
ENGINE_SERIALIZE(BackgroundModelsData, planets, nebulae, stations)
// A name twice would leave the second model unreachable.
engine::JsonResult CheckUniqueModelNames(const BackgroundModelsData& data);
ENGINE_SCHEMA(BackgroundModelsData, .everyFieldMandatory = true, .checks = {CheckUniqueModelNames})

inline constexpr const char* kBackgroundModelsPath = "Registries/BackgroundModels";

// Registers a template per authored model: planets as a turning globe under a still rim, nebulae and
// stations as one sprite. False (logged) when the file is bad; no model is registered then.
bool RegisterBackgroundModels();

}  // namespace starwake
