/*
 * Supplies an image as the graphic that FlashingTween blinks; the timing, the fade-out and the
 * deactivation all come from that base class.
 */
#pragma once

#include <engine/core/Object.h>
#include <engine/ui/Image.h>

#include "foundation/FlashingTween.h"

// A blinking image.
class FlashingImageTween : public FlashingTween {
public:
    engine::Ref<engine::Image> targetImage;

protected:
    // The base asks for this anew at each use and checks it for null, so with no image set
    // StartFlashing creates no tween.
    engine::Graphic* Target() const override { return targetImage.get(); }
};
