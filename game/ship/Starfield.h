#pragma once

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/particles/ParticleSystem.h>

#include "foundation/EventManager.h"

// One hand-placed star field: MaxStars particles spread over the field that drift down with the
// background's speed times the parallax factor, each star leaving the bottom coming back at the top at a new
// x. Expected at the world origin (the stars are placed around it and moved relative to it).
class Starfield : public engine::Component {
public:
    int MaxStars = 100;
    float StarSize = 0.1f;
    float StarSizeRange = 0.5f;
    float FieldWidth = 20.0f;
    float FieldHeight = 25.0f;
    // Small stars red, large ones white.
    bool Colorize = false;
    float parallaxFactor = 1.0f;

    float speed() const { return speed_; }
    const std::vector<engine::Particle>& stars() const { return stars_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleBackgroundSpeedChanged(engine::Object*, const EventManager::SpeedEventArgs& e);

    float xOffset_ = 0.0f;
    float yOffset_ = 0.0f;
    float speed_ = 0.0f;
    engine::Ref<engine::ParticleSystem> system_;
    std::vector<engine::Particle> stars_;
};
