#pragma once

#include <vector>

#include <engine/core/Color.h>
#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/render/SpriteRenderer.h>
#include <engine/tween/Tween.h>

// Fades a group of haze sprites (its direct children) for ever: after a pause of 1 to 2 seconds the fade
// factor glides to a new random value within [theDepthMin, theDepthMax] over 2 to 4 seconds, and so on.
class HazeFader : public engine::Component {
public:
    float theDepthMin = 0.3f;
    float theDepthMax = 1.0f;
    // Added to every alpha.
    float additionalSaturation = 0.0f;

    float currentFactor() const { return factor_; }
    const engine::Tween& phase() const { return tween_; }

    void Start() override;
    void Fader(float v);
    void StartPhase();

private:
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites_;
    engine::Color baseColor_ = engine::Color::white;
    float factor_ = 1.0f;
    engine::Tween tween_;
};
