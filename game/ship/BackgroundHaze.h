#pragma once

#include <engine/core/Component.h>
#include <engine/core/Vector3.h>

// One haze sprite that scrolls down with the background's speed times its parallax factor once the user
// data is in, and jumps back to where it started after scrolling its own height.
class BackgroundHaze : public engine::Component {
public:
    float ParallaxFactor = 1.0f;
    float zDepth = 60.0f;

    engine::Vector3 startPosition() const { return startPosition_; }
    float height() const { return height_; }

    void Start() override;
    void Update() override;

private:
    engine::Vector3 startPosition_;
    float height_ = 0.0f;
};
