#pragma once

#include <engine/core/Component.h>

// Set up the animated looks of a UI circle by the graphics quality whenever their object is enabled:
// quality 0 (or below) switches the circle off, 1 shows it standing still, 2 and above animates it.
// They sit on the circle's object and write its own material's named floats.
class InitWaveShader : public engine::Component {
public:
    void OnEnable() override;
};

class InitScrollShader : public engine::Component {
public:
    void OnEnable() override;
};

class InitDistortionShader : public engine::Component {
public:
    void OnEnable() override;
};
