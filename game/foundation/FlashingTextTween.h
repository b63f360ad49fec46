#pragma once

#include <engine/core/Object.h>
#include <engine/ui/Text.h>

#include "foundation/FlashingTween.h"

// A blinking text ("tap to continue"); FadeOut lets it fade and go.
class FlashingTextTween : public FlashingTween {
public:
    engine::Ref<engine::Text> targetText;

    // Only while the object is active in the scene: stops the blinking at the next faded frame and
    // deactivates the object.
    void FadeOut();

protected:
    engine::Graphic* Target() const override { return targetText.get(); }
};
