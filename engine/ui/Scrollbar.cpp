/*
 * Holds a value from 0 to 1 and a handle size, and shows both through the anchors of the handle.
 * Presses on the track and drags are turned into a value along the bar's axis and passed to
 * SetValue; Set clamps, redraws the handle, then notifies. value_ keeps the unrounded number,
 * while value() rounds it to the steps, and the handle and the listeners get the rounded one.
 */
#include <engine/ui/Scrollbar.h>

#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Mathf.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>

namespace engine {

float Scrollbar::value() const {
    float v = value_;
    // With 5 steps, 0.3 becomes round(1.2) / 4 = 0.25. A count of 0 or 1 means no steps, which
    // also keeps the divisor above 0.
    if (numberOfSteps_ > 1)
        v = std::round(v * static_cast<float>(numberOfSteps_ - 1)) / static_cast<float>(numberOfSteps_ - 1);
    return v;
}

void Scrollbar::Set(float v, bool notify) {
    const float before = value();
    value_ = Mathf::Clamp01(v);
    UpdateVisuals();
    // Compares rounded values: with 5 steps, going from 0.3 to 0.35 stays at 0.25 and raises
    // nothing, while going to 0.4 gives 0.5 and does.
    if (notify && value() != before) onValueChanged.Raise(value());
}

void Scrollbar::SetSize(float s) {
    size_ = Mathf::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int n) {
    numberOfSteps_ = std::max(0, n);
    Set(value_, true);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

int Scrollbar::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Scrollbar::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

RectTransform* Scrollbar::container() const {
    if (!handleRect || !handleRect->parent()) return nullptr;
    return dynamic_cast<RectTransform*>(handleRect->parent());
}

void Scrollbar::UpdateVisuals() {
    if (!handleRect) return;
    Vector2 aMin{0.0f, 0.0f};
    Vector2 aMax{1.0f, 1.0f};
    // The handle travels only over the part it leaves free: value 0.25 and size 0.2 give 0.2, so
    // the anchors are 0.2 to 0.4, or 0.6 to 0.8 when reversed.
    const float movement = value() * (1.0f - size_);
    const int a = axis();
    if (reversed()) {
        aMin[a] = 1.0f - movement - size_;
        aMax[a] = 1.0f - movement;
    } else {
        aMin[a] = movement;
        aMax[a] = movement + size_;
    }
    handleRect->SetAnchorMin(aMin);
    handleRect->SetAnchorMax(aMax);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable() || !handleRect) return;
    const Camera* cam = eventData.pressEventCamera.get();
    // A press on the track (not on the handle) moves the handle one page towards the pointer.
    if (RectTransformUtility::RectangleContainsScreenPoint(*handleRect, eventData.position, cam)) return;
    const auto local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*handleRect, eventData.position, cam);
    if (!local) return;
    const float toward = (*local)[axis()] < handleRect->rect().center()[axis()] ? -1.0f : 1.0f;
    const float step = (numberOfSteps_ > 1 ? 1.0f / static_cast<float>(numberOfSteps_ - 1) : size_) * toward;
    // The sign so far is a direction along the axis; a reversed bar grows the other way, so the
    // step is flipped.
    SetValue(value_ + (reversed() ? -step : step));
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    // Reset first, so a drag begun on the track centres the handle on the pointer instead of using
    // the last grab.
    offset_ = {0.0f, 0.0f};
    if (!IsInteractable() || !handleRect) return;
    const Camera* cam = eventData.pressEventCamera.get();
    if (RectTransformUtility::RectangleContainsScreenPoint(*handleRect, eventData.pressPosition, cam)) {
        // Keep the handle where it was grabbed instead of jumping its centre to the pointer.
        if (auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
                *handleRect, eventData.pressPosition, cam)) {
            offset_ = *local - handleRect->rect().center();
        }
    }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (!IsInteractable()) return;
    UpdateDrag(eventData);
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* track = container();
    if (!track) return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *track, eventData.position, eventData.pressEventCamera.get());
    if (!local) return;
    const Rect r = track->rect();
    const int a = axis();
    const Vector2 handleCenterRelative = *local - offset_ - r.position();
    const float handleSize = r.size()[a] * size_;
    const float remaining = r.size()[a] * (1.0f - size_);
    if (remaining <= 0.0f) {
        SetValue(0.0f);
        return;
    }
    // On a track of 200 with size 0.2 the handle is 40 and 160 remain; a centre at 60 puts the
    // corner at 40 and gives 0.25, or 0.75 when reversed.
    const float corner = handleCenterRelative[a] - handleSize * 0.5f;
    const float v = Mathf::Clamp01(corner / remaining);
    SetValue(reversed() ? 1.0f - v : v);
}

}  // namespace engine
