/*
 * Keeps a value within a range and shows it through the anchors of the fill and the handle.
 * Pointer presses and drags become a fraction of the track, which SetNormalizedValue maps into the
 * range; from there Set clamps, stores, redraws and notifies, in that order. Changes to the range
 * or to rounding send the current value through Set again.
 */
#include <engine/ui/Slider.h>

#include <cmath>

#include <engine/core/Mathf.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>

namespace engine {

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    // Set returns early when the value still fits, but its place in the range has moved: raising
    // the maximum from 10 to 20 takes a value of 5 from 0.5 to 0.25 of the track.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // The bounds are sorted first, so a minimum above the maximum still clamps; InverseLerp and
    // Lerp get them unsorted, which makes such a slider run backwards.
    float c = Mathf::Clamp(v, Mathf::Min(minValue_, maxValue_), Mathf::Max(minValue_, maxValue_));
    if (wholeNumbers_) c = std::round(c);
    return c;
}

void Slider::Set(float v, bool notify) {
    const float c = ClampValue(v);
    // An unchanged value raises no event, so a listener that writes the same value back does not
    // loop.
    if (c == value_) return;
    value_ = c;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, v));
}

int Slider::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly rather than through Set: a correction on enabling raises no event, and the
    // visuals are redone even if the value stands.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 aMin = fill->anchorMin();
        Vector2 aMax = fill->anchorMax();
        if (reversed()) {
            // A reversed fill grows from the far end: 0.3 covers 0.7 to 1.
            aMin[a] = 1.0f - n;
            aMax[a] = 1.0f;
        } else {
            aMin[a] = 0.0f;
            aMax[a] = n;
        }
        fill->SetAnchorMin(aMin);
        fill->SetAnchorMax(aMax);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 aMin = handle->anchorMin();
        Vector2 aMax = handle->anchorMax();
        // Equal anchors pin the handle to one point along the axis; the other axis keeps its own
        // anchors.
        aMin[a] = aMax[a] = reversed() ? 1.0f - n : n;
        handle->SetAnchorMin(aMin);
        handle->SetAnchorMax(aMax);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& eventData) {
    // The track is the area the handle (or else the fill) moves in: its parent rect.
    RectTransform* track = nullptr;
    if (handleRect) track = dynamic_cast<RectTransform*>(handleRect->parent());
    if (!track && fillRect) track = dynamic_cast<RectTransform*>(fillRect->parent());
    if (!track) return;
    const Canvas* canvas = track->gameObject().GetComponentInParent<Canvas>(true);
    const Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    const auto local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position, cam);
    if (!local) return;
    const Rect r = track->rect();
    const int a = axis();
    float t = Mathf::InverseLerp(r.min()[a], r.max()[a], (*local)[a]);
    // Local coordinates grow rightwards and upwards, so a press at 0.2 of a RightToLeft track
    // means 0.8.
    if (reversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable() || eventData.button != PointerEventData::InputButton::Left) return;
    UpdateFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !IsInteractable() || eventData.button != PointerEventData::InputButton::Left)
        return;
    UpdateFromPointer(eventData);
}

// A slider follows the finger from the first pixel instead of waiting out the drag threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

}  // namespace engine
