#pragma once

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Vector2.h>
#include <engine/render/Camera.h>
#include <engine/ui/PointerEvents.h>
#include <engine/ui/RectTransform.h>

namespace Corvane {

// A self-contained on-screen stick: the knob follows the finger inside the pad and stays on its rim
// outside, and Direction has length at most 1. The ship is steered by position, so nothing reads it.
class JoyStick : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
public:
    float StickLimit = 1.0f;
    engine::Ref<engine::RectTransform> Background;  // the pad
    engine::Ref<engine::RectTransform> Stick;       // the knob
    // Only the camera argument of the screen-point conversion: empty converts as an overlay canvas does.
    engine::Ref<engine::Camera> cam;

    engine::Vector2 Direction() const { return direction_; }

    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override { OnDrag(eventData); }
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    engine::Vector2 direction_;
    engine::Vector2 stickCenter;
    float stickRadius = 0.0f;
};

}  // namespace Corvane
