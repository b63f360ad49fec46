#pragma once

#include <engine/ui/Graphic.h>

namespace engine {

// A disc or ring filling its rect (an ellipse when the rect is not square), drawn as a fan of segments:
// glows, pulses and the round backdrops of icons. `fillPercent` draws only part of the turn, clockwise
// from the top. Its material's floats animate it: "_WaveAmount" waves around the rim (0: the whole rim
// breathes) whose height is "_WaveStrength" percent of the radius, moving at "_WaveSpeed" radians a second;
// "_TextureScrollYSpeed" scrolls the texture vertically (uv units a second); "_DistortAmount" shakes the rim
// (percent of the radius). Without a material, or with all of them 0, the circle stands still.
class UICircle : public Graphic {
public:
    int segments = 48;
    // 0..100: how much of the turn is drawn.
    float fillPercent = 100.0f;
    // Ring width in canvas units; 0 or less draws a filled disc.
    float thickness = 0.0f;

    // The rim's distance from the centre at `angle` (radians from the top, clockwise) as a factor of the
    // rect's radius, at game time `time`: 1 without waves or distortion.
    float RimFactor(float angle, float time) const;

    void PopulateMesh(UIMesh& mesh) override;
};

}  // namespace engine
