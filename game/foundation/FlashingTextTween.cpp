/*
 * Ends the blinking of a text on request by starting the base class's fade-out watch, without
 * waiting for the stopAfterTime timer.
 */
#include "foundation/FlashingTextTween.h"

#include <engine/core/GameObject.h>

void FlashingTextTween::FadeOut() {
    if (!gameObject().activeInHierarchy()) return;
    // Cleared before the watch deactivates the object, so that OnDisable leaves the stopping to
    // the watch and a later activation does not start the blinking again.
    startWithEnable = false;
    StartCoroutine(FadeOutWatch());
}
