#pragma once

#include <vector>

#include <engine/core/Color.h>
#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/render/SpriteRenderer.h>

// Fades a group of haze sprites (its direct children) for ever: after a pause of 1 to 2 seconds the fade
// factor glides (easing out) to a new random value within [theDepthMin, theDepthMax] over 2 to 4 seconds,
// and so on. The phases are run here rather than as tweens, so that the endless fading allocates nothing.
class HazeFader : public engine::Component {
public:
    float theDepthMin = 0.3f;
    float theDepthMax = 1.0f;
    // Added to every alpha.
    float additionalSaturation = 0.0f;

    float currentFactor() const { return factor_; }

    void Start() override;
    void Update() override;
    void Fader(float v);
    void StartPhase();

private:
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites_;
    engine::Color baseColor_ = engine::Color::white;
    float factor_ = 1.0f;
    // The phase under way: from where to where, how long, and the time into it (below 0 while it waits).
    float from_ = 1.0f;
    float to_ = 1.0f;
    float duration_ = 1.0f;
    float elapsed_ = 0.0f;
    bool running_ = false;
};
