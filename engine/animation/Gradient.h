#pragma once

#include <vector>

#include <engine/assets/Json.h>
#include <engine/core/Color.h>

namespace engine {

struct GradientColorKey {
    Color color;  // alpha ignored: alpha has its own keys
    float time = 0.0f;
};
ENGINE_SERIALIZE(GradientColorKey, color, time)

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};
ENGINE_SERIALIZE(GradientAlphaKey, alpha, time)

enum class GradientMode {
    Blend = 0,  // blends linearly between neighbouring keys
    Fixed = 1,  // each key's value holds until its time (bands)
};

// Colour and alpha over a time of 0 to 1, each from its own keys: colour ramps of force fields, trails.
struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;

    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);

    // The colour at time (clamped to [0, 1]). Without colour keys the colour is white, without alpha keys
    // the alpha is 1.
    Color Evaluate(float time) const;

    void OnAfterDeserialize();
};
ENGINE_SERIALIZE(Gradient, colorKeys, alphaKeys, mode)

}  // namespace engine
