/*
 * Finds the image on its own object at start, then changes the held flag and the sprite on press
 * and release; without an image only the flag changes.
 */
#include "corvane/input/HoldButton.h"

namespace Corvane {

void HoldButton::Start() {
    buttonImage = GetComponent<engine::Image>();
    if (buttonImage) buttonImage->sprite = Idle;
}

void HoldButton::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    holding_ = true;
    if (buttonImage) buttonImage->sprite = Hold;
}

void HoldButton::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    holding_ = false;
    if (buttonImage) buttonImage->sprite = Idle;
}

}  // namespace Corvane
