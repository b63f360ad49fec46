#pragma once

#include <engine/core/Event.h>
#include <engine/ui/Selectable.h>

namespace engine {

class RectTransform;

// A bar whose handle covers `size` of its track and sits at `value` (0..1) along it; dragging the handle
// or pressing the track moves the value. Scroll rects drive and follow it.
class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;

    float value() const;
    // Clamped to 0..1 (and to the steps, when there are some); listeners hear of a change.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    // The part of the track the handle covers, 0..1.
    void SetSize(float s);
    // 0 or 1: any value; more: the value snaps to that many evenly spaced steps.
    int numberOfSteps() const { return numberOfSteps_; }
    void SetNumberOfSteps(int n);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    int axis() const;
    bool reversed() const;
    RectTransform* container() const;
    void UpdateDrag(const PointerEventData& eventData);

    float value_ = 0.0f;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    Vector2 offset_;
};

}  // namespace engine
