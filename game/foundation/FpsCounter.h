#pragma once

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/ui/Text.h>

// Shows the frame rate, smoothed over the last frames. Shown from the start with the global debug switch
// or the --fps flag; F3 shows and hides it in any run (see FpsCounterToggle).
class FpsCounter : public engine::Component {
public:
    engine::Ref<engine::Text> fpsText;

    // The smoothed frame time in seconds; it starts at 0, so the first readings lie far above the real rate.
    float smoothedFrameTime() const { return smoothed_; }
    // The text for a smoothed frame time.
    static std::string FpsLabel(float smoothedFrameTime);

    void Awake() override;
    void Update() override;

    // Set by main from the --fps flag.
    inline static bool shownByFlag = false;

private:
    float smoothed_ = 0;
};

// Sits on an object that stays active and switches the frame counter's object on the F3 key.
class FpsCounterToggle : public engine::Component {
public:
    engine::Ref<engine::GameObject> counter;
    void Update() override;
};
