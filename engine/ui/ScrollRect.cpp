/*
 * Pans content inside a view and holds it to the edges as the movement type demands. Drag and
 * wheel handlers move the content as events arrive; LateUpdate then applies spring and inertia,
 * refreshes the scroll bars and raises onValueChanged when something differs from the last
 * recorded state. The geometry rests on viewBounds_ and contentBounds_, a cache in the view's
 * space that UpdateBounds must refresh before CalculateOffset reads it. Scroll bars work both
 * ways: LateUpdate writes to them, their events come back through OnScrollbarValue, and
 * updatingScrollbars_ breaks the loop.
 */
#include <engine/ui/ScrollRect.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <engine/core/GameObject.h>
#include <engine/core/Mathf.h>
#include <engine/core/Time.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/LayoutGroup.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Scrollbar.h>

namespace engine {

// Although const, this adds a RectTransform to the object when no viewport is set and its
// transform is not one already. Awake calls it and drops the result, so that this happens up
// front.
RectTransform& ScrollRect::viewRect() const {
    if (viewport) return *viewport;
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    return *rt;
}

void ScrollRect::Awake() {
    detail::EnsureLayoutInstalled();
    viewRect();
    // A copied scroll rect has its bars but not their subscriptions: listen again.
    Scrollbar* h = horizontalScrollbar_.get();
    Scrollbar* v = verticalScrollbar_.get();
    // Cleared so the setters see no old bar and skip RemoveListener, whose id would not stand for
    // a subscription of this object.
    horizontalScrollbar_ = nullptr;
    verticalScrollbar_ = nullptr;
    SetHorizontalScrollbar(h);
    SetVerticalScrollbar(v);
}

void ScrollRect::OnEnable() {
    hasPrevData_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {0.0f, 0.0f};
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    if (horizontalScrollbar_) horizontalScrollbar_->onValueChanged.RemoveListener(horizontalListener_);
    horizontalScrollbar_ = bar;
    horizontalListener_ = 0;
    // The new bar is brought up to date on the next update.
    hasPrevData_ = false;
    if (bar)
        horizontalListener_ =
            bar->onValueChanged.AddListener(this, [this](float v) { OnScrollbarValue(0, v); });
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    if (verticalScrollbar_) verticalScrollbar_->onValueChanged.RemoveListener(verticalListener_);
    verticalScrollbar_ = bar;
    verticalListener_ = 0;
    // The new bar is brought up to date on the next update.
    hasPrevData_ = false;
    if (bar)
        verticalListener_ =
            bar->onValueChanged.AddListener(this, [this](float v) { OnScrollbarValue(1, v); });
}

void ScrollRect::OnScrollbarValue(int axis, float value) {
    // Our own update of the bar must not move the content back.
    if (updatingScrollbars_) return;
    SetNormalizedPosition(value, axis);
}

void ScrollRect::UpdateBounds() const {
    const RectTransform& view = viewRect();
    const Rect vr = view.rect();
    viewBounds_ = {vr.center(), vr.size()};
    if (!content) {
        contentBounds_ = {};
        return;
    }
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 mx{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (const Vector3& c : corners) {
        const Vector3 p = view.InverseTransformPoint(c);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    Vector2 size = mx - mn;
    Vector2 center = (mn + mx) * 0.5f;
    // Content smaller than the view behaves as if it filled the view, aligned by its pivot.
    const Vector2 pivot = content->pivot();
    const Vector2 excess = viewBounds_.size - size;
    for (int a = 0; a < 2; ++a) {
        if (excess[a] > 0.0f) {
            // Keeps the pivot's edge in place: with a view of 100, content from 0 to 60 and pivot
            // 0, the excess is 40 and the centre goes from 30 to 50, giving 0 to 100. With pivot 1
            // it goes to 10, giving -40 to 60.
            center[a] -= excess[a] * (pivot[a] - 0.5f);
            size[a] = viewBounds_.size[a];
        }
    }
    contentBounds_ = {center, size};
}

// Reads the cached bounds as they stand, so delta counts from the content position at the last
// UpdateBounds. An axis that is switched off gets 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{0.0f, 0.0f};
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBounds_.min();
    Vector2 mx = contentBounds_.max();
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        const float maxOffset = viewBounds_.max().x - mx.x;
        // A gap at the low edge makes this negative: view 0 to 100, content -20 to 180 and delta
        // 30 give 10 to 210, so the offset is -10. Differences up to 0.001 count as no gap.
        const float minOffset = viewBounds_.min().x - mn.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        const float maxOffset = viewBounds_.max().y - mx.y;
        const float minOffset = viewBounds_.min().y - mn.y;
        // Lists read from the top: a list shorter than the view sticks to its top edge.
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

// Maps the overshoot to a shorter distance with the same sign, which nears viewSize but does not
// reach it. With a view of 100, pulling 100 too far gives (1 - 1 / 1.55) * 100, about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    if (!content) return;
    const Vector2 current = content->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position.x != current.x || position.y != current.y) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    velocity_ = {0.0f, 0.0f};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    // From where the press began, so the content stays under the finger across the drag threshold.
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        viewRect(), eventData.pressPosition, eventData.pressEventCamera.get());
    pointerStartLocalCursor_ = local.value_or(Vector2{0.0f, 0.0f});
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() ||
        !content) {
        return;
    }
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        viewRect(), eventData.position, eventData.pressEventCamera.get());
    if (!local) return;
    UpdateBounds();
    const Vector2 pointerDelta = *local - pointerStartLocalCursor_;
    // Counted from the start of the drag, not from the last event, so the resistance applied below
    // does not build up from event to event.
    Vector2 position = contentStartPosition_ + pointerDelta;
    // Pulled past an edge: elastic content follows with growing resistance, clamped content stops.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // Back to the edge first, then out again by the damped amount: with the edge at 0 and a view
    // of 100, position 100 has offset -100, which gives 0, and subtracting RubberDelta's -35.5
    // gives 35.5.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds_.size.x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds_.size.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    // The wheel turned up (positive) shows what lies above: the content moves down.
    delta.y *= -1.0f;
    // With one axis enabled the stronger wheel direction drives it, so a plain vertical wheel can
    // also scroll a horizontal list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    scrolling_ = true;
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    UpdateBounds();
    const float deltaTime = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({0.0f, 0.0f});
    if (!dragging_ && deltaTime > 0.0f && (offset.sqrMagnitude() > 0.0f || velocity_.sqrMagnitude() > 0.0f)) {
        Vector2 position = content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
                float speed = velocity_[a];
                // The wheel springs back more gently than a released drag.
                const float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
                // The target is the edge itself, position plus offset. The speed carries over
                // between updates through velocity_, so a released drag flows into the spring.
                position[a] = Mathf::SmoothDamp(position[a], position[a] + offset[a], speed, smoothTime,
                                                std::numeric_limits<float>::infinity(), deltaTime);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                velocity_[a] = speed;
            } else if (inertia) {
                // Raising the rate to deltaTime makes the slowdown independent of the frame rate:
                // at 0.135 a speed of 1000 is 135 after one second, whether in one step or in
                // sixty.
                velocity_[a] *= std::pow(decelerationRate, deltaTime);
                if (std::fabs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
                position[a] += velocity_[a] * deltaTime;
            } else {
                velocity_[a] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            const Vector2 o = CalculateOffset(position - content->anchoredPosition());
            position += o;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && deltaTime > 0.0f) {
        // Must run before UpdatePrevData, which would make the difference zero. The blend smooths
        // uneven input: at 0.02 s it takes 20% of the new speed, so going from 0 towards 500 gives
        // 100.
        const Vector2 newVelocity = (content->anchoredPosition() - prevPosition_) / deltaTime;
        velocity_ = Vector2::Lerp(velocity_, newVelocity, deltaTime * 10.0f);
    }
    if (!hasPrevData_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        !(content->anchoredPosition() == prevPosition_)) {
        UpdateScrollbars(offset);
        onValueChanged.Raise(normalizedPosition());
        UpdatePrevData();
    }
    scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content ? content->anchoredPosition() : Vector2{0.0f, 0.0f};
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrevData_ = true;
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    // A bar with steps can report a rounded value; while this is set OnScrollbarValue ignores it,
    // so the content is not pulled to the step.
    updatingScrollbars_ = true;
    if (horizontalScrollbar_) {
        // The share of the content in view, smaller while over-pulled: view 100 and content 400
        // give 0.25, and 20 past an edge gives 0.2. Content without width fills the bar instead of
        // dividing by 0.
        const float size =
            contentBounds_.size.x > 0.0f
                ? Mathf::Clamp01((viewBounds_.size.x - std::fabs(offset.x)) / contentBounds_.size.x)
                : 1.0f;
        horizontalScrollbar_->SetSize(size);
        horizontalScrollbar_->SetValue(horizontalNormalizedPosition());
    }
    if (verticalScrollbar_) {
        const float size =
            contentBounds_.size.y > 0.0f
                ? Mathf::Clamp01((viewBounds_.size.y - std::fabs(offset.y)) / contentBounds_.size.y)
                : 1.0f;
        verticalScrollbar_->SetSize(size);
        verticalScrollbar_->SetValue(verticalNormalizedPosition());
    }
    updatingScrollbars_ = false;
}

// Refreshes the bounds itself, so callers need not. The result is not clamped: content pulled past
// an edge reads below 0 or above 1.
float ScrollRect::horizontalNormalizedPosition() const {
    UpdateBounds();
    const float hidden = contentBounds_.size.x - viewBounds_.size.x;
    if (hidden <= 0.0f || Mathf::Approximately(contentBounds_.size.x, viewBounds_.size.x)) {
        return viewBounds_.min().x > contentBounds_.min().x ? 1.0f : 0.0f;
    }
    return (viewBounds_.min().x - contentBounds_.min().x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
    UpdateBounds();
    const float hidden = contentBounds_.size.y - viewBounds_.size.y;
    if (hidden <= 0.0f || Mathf::Approximately(contentBounds_.size.y, viewBounds_.size.y)) {
        return viewBounds_.min().y > contentBounds_.min().y ? 1.0f : 0.0f;
    }
    return (viewBounds_.min().y - contentBounds_.min().y) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

// The inverse of the getters: with view 0 to 100, content 400 wide and value 0.25, hidden is 300
// and the content's low edge goes to -75. It writes to the content directly, so the horizontal and
// vertical switches and an override of SetContentAnchoredPosition play no part.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content) return;
    UpdateBounds();
    const float hidden = contentBounds_.size[axis] - viewBounds_.size[axis];
    const float contentMin = viewBounds_.min()[axis] - value * hidden;
    Vector2 position = content->anchoredPosition();
    const float target = position[axis] + contentMin - contentBounds_.min()[axis];
    if (std::fabs(position[axis] - target) > 0.01f) {
        position[axis] = target;
        content->SetAnchoredPosition(position);
        // Otherwise inertia would carry the content on from the position just set.
        velocity_[axis] = 0.0f;
        UpdateBounds();
    }
}

}  // namespace engine
