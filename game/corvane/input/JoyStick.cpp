#include "corvane/input/JoyStick.h"

#include <engine/ui/Canvas.h>

namespace Corvane {

void JoyStick::Start() {
    if (!Background) return;
    // Rects are placed when the canvases are laid out, which may not have happened yet this frame.
    engine::Canvas::ForceUpdateCanvases();
    stickCenter = engine::RectTransformUtility::WorldToScreenPoint(cam.get(), Background->position());
    stickRadius = Background->sizeDelta().x * 0.5f;
}

void JoyStick::OnDrag(engine::PointerEventData& eventData) {
    const engine::Vector2 d = eventData.position - stickCenter;
    const float length = d.magnitude();
    engine::Vector2 v;
    // A pad of width 0 has no inside: the direction stays zero rather than dividing by zero.
    if (stickRadius > 0.0f) v = length <= stickRadius ? d / stickRadius : d / length;
    if (Stick) Stick->SetAnchoredPosition(v * (stickRadius * StickLimit));
    direction_ = v;
}

void JoyStick::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    direction_ = engine::Vector2::zero;
    if (Stick) Stick->SetAnchoredPosition(engine::Vector2::zero);
}

}  // namespace Corvane
