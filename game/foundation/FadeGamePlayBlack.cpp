/*
 * Moves the alpha of the black image by fadespeed on each Update while a fade flag is set, and
 * drops the flag once the alpha has passed the end of its range. FadeOut and FadeIn only set these
 * flags, so a fade begins with the next Update.
 */
#include "foundation/FadeGamePlayBlack.h"

void FadeGamePlayBlack::Update() {
    engine::Image* black = fadeBlack.get();
    // Without an image the flags stay as they are, so a requested fade waits until there is one.
    if (!black) return;
    if (fadingToBlack_) {
        // The step is not scaled by frame time, so the length of a fade depends on the frame rate.
        black->color.a += fadespeed;
        // Reaching exactly 1 does not end the fade: from 0 with a step of 0.25, the fourth update
        // gives 1.0 and the fifth, at 1.25, drops the flag.
        if (black->color.a > 1.0f) fadingToBlack_ = false;
    }
    if (fadingToClear_) {
        black->color.a -= fadespeed;
        if (black->color.a < 0.0f) fadingToClear_ = false;
    }
}
