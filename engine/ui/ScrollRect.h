#pragma once

#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/Vector2.h>
#include <engine/ui/PointerEvents.h>
#include <engine/ui/Scrollbar.h>

namespace engine {

class RectTransform;

// A view onto content larger than itself: dragging or the wheel pans `content` inside `viewport` (its
// own rect when none is set), horizontally and/or vertically. Let go, the content keeps its speed and
// slows down (inertia); pulled past an edge it stretches with resistance and springs back (elastic), or
// stops at the edge (clamped). Positions are also read and set as 0..1 of the scrollable range, where
// (0, 0) is the bottom-left. Scroll bars follow the content and move it when dragged. Listeners of
// `onValueChanged` hear the normalised position whenever the content or the view moved or resized.
// A subclass can take over the content placement (a zoomable view that suppresses panning while
// pinching) by overriding SetContentAnchoredPosition.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Time the spring takes to bring over-pulled content back.
    float elasticity = 0.1f;
    bool inertia = true;
    // The part of the speed left after one second.
    float decelerationRate = 0.135f;
    // Content units one wheel step moves.
    float scrollSensitivity = 1.0f;
    Event<Vector2> onValueChanged;

    Ref<Scrollbar> horizontalScrollbar() const { return horizontalScrollbar_; }
    void SetHorizontalScrollbar(Scrollbar* bar);
    Ref<Scrollbar> verticalScrollbar() const { return verticalScrollbar_; }
    void SetVerticalScrollbar(Scrollbar* bar);

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0.0f, 0.0f}; }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    RectTransform& viewRect() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    // Where the content goes; the only place that moves it during panning, inertia and the spring.
    virtual void SetContentAnchoredPosition(Vector2 position);
    virtual void SetNormalizedPosition(float value, int axis);

    struct Bounds2 {
        Vector2 center;
        Vector2 size;
        Vector2 min() const { return center - size * 0.5f; }
        Vector2 max() const { return center + size * 0.5f; }
        bool operator==(const Bounds2&) const = default;
    };
    // The view's and the content's extents in the view's space.
    void UpdateBounds() const;
    // How far the content must move (after moving by `delta`) to fill the view again.
    Vector2 CalculateOffset(Vector2 delta) const;
    const Bounds2& viewBounds() const { return viewBounds_; }
    const Bounds2& contentBounds() const { return contentBounds_; }

private:
    static float RubberDelta(float overStretching, float viewSize);
    void UpdateScrollbars(Vector2 offset);
    void UpdatePrevData();
    void OnScrollbarValue(int axis, float value);

    Ref<Scrollbar> horizontalScrollbar_;
    Ref<Scrollbar> verticalScrollbar_;
    int horizontalListener_ = 0;
    int verticalListener_ = 0;

    Vector2 velocity_{0.0f, 0.0f};
    bool dragging_ = false;
    bool scrolling_ = false;
    bool updatingScrollbars_ = false;
    Vector2 pointerStartLocalCursor_{0.0f, 0.0f};
    Vector2 contentStartPosition_{0.0f, 0.0f};
    mutable Bounds2 viewBounds_;
    mutable Bounds2 contentBounds_;
    Bounds2 prevViewBounds_;
    Bounds2 prevContentBounds_;
    Vector2 prevPosition_{0.0f, 0.0f};
    bool hasPrevData_ = false;
};

}  // namespace engine
