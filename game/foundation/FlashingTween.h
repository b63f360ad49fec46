#pragma once

#include <engine/core/Component.h>
#include <engine/core/Routine.h>
#include <engine/tween/Tween.h>
#include <engine/ui/Graphic.h>

// The blinking of a text or an image: its alpha goes back and forth between its colour and clear, and
// after an optional time the element fades out and its object is deactivated. The two flashing
// components differ only in what they blink.
class FlashingTween : public engine::Component {
public:
    static constexpr float FlashDuration = 0.6f;  // seconds of one pass from the colour to clear
    static constexpr float FadedAlpha = 0.1f;     // the fade-out watch ends at or below this alpha

    bool startWithEnable = false;
    bool stopAfterTime = false;
    float stopTime = 0.0f;  // seconds

    void StartFlashing();
    void StopFlashing();
    bool IsFlashing() const { return tween_.IsActive(); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual engine::Graphic* Target() const = 0;
    engine::Routine FadeOutWatch();

private:
    engine::Routine StopAfterTime();

    engine::Tween tween_;
};
