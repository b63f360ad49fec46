/*
 * Fades an image or a canvas group out in a coroutine and then switches the object off, either on
 * enabling or when FadeoutAfterTime is called.
 */
#include "ui/FadeoutImage.h"

#include <engine/core/GameObject.h>

namespace {
constexpr float kStep = 0.05f;
}  // namespace

void FadeoutImage::OnEnable() {
    if (StartFadeoutWithEnable) FadeoutAfterTime(FadeoutDelay);
}

void FadeoutImage::FadeoutAfterTime(float delay) {
    StartCoroutine(Fade(delay));
}

engine::Routine FadeoutImage::Fade(float delay) {
    co_await engine::WaitForSeconds{delay};
    while (true) {
        // Fetched again after each wait, as the image may go away in between; without one the
        // object is switched off at once. From alpha 1 the fade takes about 19 steps, nearly a
        // second.
        engine::Image* image = TargetImage.get();
        if (image && image->color.a > kStep) {
            image->color.a -= kStep;
            co_await engine::WaitForSeconds{kStep};
            continue;
        }
        gameObject().SetActive(false);
        co_return;
    }
}

void FadeoutCanvas::OnEnable() {
    if (StartFadeoutWithEnable) FadeoutAfterTime(FadeoutDelay);
}

void FadeoutCanvas::OnDisable() {
    // Switching the object off at the end of the fade also lands here, which clears the last bit
    // of alpha.
    if (targetCanvas) targetCanvas->alpha = 0.0f;
}

void FadeoutCanvas::FadeoutAfterTime(float delay) {
    StartCoroutine(Fade(delay));
}

engine::Routine FadeoutCanvas::Fade(float delay) {
    co_await engine::WaitForSeconds{delay};
    while (true) {
        engine::CanvasGroup* group = targetCanvas.get();
        if (group && group->alpha > kStep) {
            group->alpha -= kStep;
            co_await engine::WaitForSeconds{kStep};
            continue;
        }
        gameObject().SetActive(false);
        co_return;
    }
}
