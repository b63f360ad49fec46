/*
 * Blinks a graphic with an endless alpha tween and can end the blinking by hiding the object.
 * StartFlashing creates the tween and, with stopAfterTime, a timer that hands over to
 * FadeOutWatch. The watch changes no alpha itself: it relies on the running tween to bring the
 * alpha down, then deactivates the object and stops the tween. With startWithEnable set, enabling
 * and disabling the component start and stop the blinking as well.
 */
#include "foundation/FlashingTween.h"

#include <engine/core/GameObject.h>
#include <engine/tween/Ease.h>
#include <engine/ui/UITweens.h>

void FlashingTween::StartFlashing() {
    // The timer starts before the target check, so an object without a graphic is still
    // deactivated after stopTime.
    if (stopAfterTime) StartCoroutine(StopAfterTime());
    engine::Graphic* target = Target();
    if (!target) return;
    // Only the alpha differs from the current colour, so the hue stays the same throughout the
    // blinking.
    engine::Color clear = target->color;
    clear.a = 0.0f;
    // A loop count of -1 repeats without end and Yoyo runs every second pass backwards, so one
    // full blink takes two passes, 1.2 seconds.
    tween_ = engine::UITweens::ColorTo(*target, clear, FlashDuration)
                 .SetEase(engine::Ease::InFlash)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

// The alpha is set to full rather than to the value it had before the flashing, so a graphic that
// was half transparent comes back opaque.
void FlashingTween::StopFlashing() {
    if (engine::Graphic* target = Target()) target->color.a = 1.0f;
    tween_.Kill(false);
}

void FlashingTween::OnEnable() {
    if (startWithEnable) StartFlashing();
}

void FlashingTween::OnDisable() {
    if (startWithEnable) StopFlashing();
}

// Counts stopTime from the call to StartFlashing; the element then stays until the flash next
// reaches its faded part.
engine::Routine FlashingTween::StopAfterTime() {
    co_await engine::WaitForSeconds{stopTime};
    StartCoroutine(FadeOutWatch());
}

// A target that is missing or goes away ends the wait at once, and the object is deactivated all
// the same. With a target, the alpha must come down to 0.1 or less, which here only a running
// flash brings about.
engine::Routine FlashingTween::FadeOutWatch() {
    // The running flash lowers the alpha; the watch only waits for it.
    while (Target() && Target()->color.a > FadedAlpha) co_await engine::NextFrame{};
    // Hiding comes first because StopFlashing puts the alpha back to 1; in the other order the
    // element would be set to full while still active. With startWithEnable set, OnDisable stops
    // the flashing too.
    gameObject().SetActive(false);
    StopFlashing();
}
