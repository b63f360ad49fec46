#pragma once

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/ui/Graphic.h>

// The busy indicator: a turning circle over a backdrop, shown while a long operation runs or while
// someone asks for it every frame.
class ProgressIndicator : public engine::Component {
public:
    // Any graphic: an image or a UI circle.
    engine::Ref<engine::Graphic> ProgressCircle;
    engine::Ref<engine::Graphic> Background;
    float RotationSpeed = 180.0f;
    // Set by others while a long operation runs.
    bool ProgressBarEnabled = false;
    bool requestedThisFrame = false;

    // Shows the indicator for the current frame only.
    void ShowProgressIndicatorThisFrame() { requestedThisFrame = true; }
    // After the frame's Updates, so a request made in any Update counts for its own frame.
    void LateUpdate() override;
};
