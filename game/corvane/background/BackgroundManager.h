#pragma once

#include <engine/core/Rect.h>

#include "foundation/CorvaneSingleton.h"

namespace Corvane {

// Interim: the background manager as far as the camera and the player's return need it: the background
// rectangle and the scroll speed factor. The manager with the layers and their controllers replaces this
// class in place.
class BackgroundManager : public Corvane::Singleton<BackgroundManager> {
public:
    float BaseBackgroundScrollSpeedFactor = 0.5f;

    float backgroundScrollSpeed() const { return backgroundScrollSpeed_; }
    const engine::Rect& BackgroundRect() const { return backgroundRect_; }
    void SetBackgroundRect(const engine::Rect& rect) { backgroundRect_ = rect; }

    // The scroll speed becomes the active ship's speed times the factor; BackgroundSpeedChanged tells it.
    void OverrideBackgroundScrollSpeedFactor(float factor);
    void ResetBackgroundScrollSpeedFactor() { OverrideBackgroundScrollSpeedFactor(BaseBackgroundScrollSpeedFactor); }

private:
    float scrollSpeedFactor_ = 0.5f;
    float backgroundScrollSpeed_ = 0.0f;
    engine::Rect backgroundRect_;
};

}  // namespace Corvane
