#pragma once

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Routine.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Image.h>

// Fades an image out after a delay, in steps of 0.05 alpha every 0.05 seconds, then switches its own
// object off. The alpha left at the end is at most 0.05; it is not set to 0.
class FadeoutImage : public engine::Component {
public:
    engine::Ref<engine::Image> TargetImage;
    bool StartFadeoutWithEnable = false;
    float FadeoutDelay = 0.0f;

    void OnEnable() override;
    void FadeoutAfterTime(float delay);

private:
    engine::Routine Fade(float delay);
};

// The same for a canvas group, whose alpha drops to 0 at once when the component is disabled.
class FadeoutCanvas : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> targetCanvas;
    bool StartFadeoutWithEnable = false;
    float FadeoutDelay = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void FadeoutAfterTime(float delay);

private:
    engine::Routine Fade(float delay);
};
