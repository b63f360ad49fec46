/*
 * Turns anchors, pivot, size delta and anchored position into a transform's local position, and
 * reads outside moves of that position back. Setters first take over an outside move, then change
 * their field, then realign this rect and the rects below it. The last written position and the
 * anchor reference used for it are remembered, as the difference from them is what reveals a move.
 */
#include <engine/ui/RectTransform.h>

#include <vector>

#include <engine/core/GameObject.h>

namespace engine {

namespace {
// Compared exactly, without a tolerance, so even a tiny outside move is noticed.
bool SameXY(const Vector3& p, Vector2 q) {
    return p.x == q.x && p.y == q.y;
}
}  // namespace

RectTransform* RectTransform::ParentRect() const {
    return dynamic_cast<RectTransform*>(parent());
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = ParentRect();
    if (!p) return {0.0f, 0.0f};
    const Rect pr = p->rect();
    // The pivot picks the point between the two anchors. In a parent spanning -100..100, anchors 0
    // and 1 with pivot 0.25 give 0.25, which lies at -100 + 200 * 0.25 = -50.
    const Vector2 a = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return pr.min() + Vector2::Scale(pr.size(), a);
}

void RectTransform::AdoptExternalMove() {
    const Vector3& lp = localPosition();
    if (!SameXY(lp, writtenLocal_)) {
        // Measured from the reference of the last placement, not the present one, which may have
        // shifted with the parent.
        anchoredPosition_ = Vector2{lp.x, lp.y} - appliedReference_;
        writtenLocal_ = {lp.x, lp.y};
    }
}

void RectTransform::AlignSelf() {
    AdoptExternalMove();
    const Vector2 ref = AnchorReference();
    const Vector2 target = ref + anchoredPosition_;
    const Vector3& lp = localPosition();
    if (!SameXY(lp, target)) SetLocalPosition({target.x, target.y, lp.z});
    appliedReference_ = ref;
    writtenLocal_ = target;
}

void RectTransform::EnsureAligned() const {
    // The placement is a cache of the anchors: refreshing it changes nothing a caller could observe
    // other than bringing it up to date, so const queries may do it.
    // Outermost first: each placement reads its parent's, so the parent is brought up to date before it.
    if (RectTransform* parent = ParentRect()) parent->EnsureAligned();
    const_cast<RectTransform*>(this)->AlignSelf();
}

void RectTransform::Realign() {
    AlignSelf();
    // A plain Transform child ends the walk: rects below it have no parent rect, so their
    // reference does not depend on this one.
    for (Transform* child : children()) {
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->Realign();
    }
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3& lp = localPosition();
    if (!SameXY(lp, writtenLocal_)) return Vector2{lp.x, lp.y} - appliedReference_;
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Without this, AlignSelf would find an outside move still pending and overwrite the new value
    // with it.
    AdoptExternalMove();
    anchoredPosition_ = v;
    Realign();
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    // Only z changes here, so it is not mistaken for an outside move; the realignment then keeps
    // that z.
    SetLocalPosition({localPosition().x, localPosition().y, v.z});
    SetAnchoredPosition({v.x, v.y});
}

void RectTransform::SetAnchorMin(Vector2 v) {
    AdoptExternalMove();
    anchorMin_ = v;
    Realign();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    AdoptExternalMove();
    anchorMax_ = v;
    Realign();
}

void RectTransform::SetPivot(Vector2 v) {
    AdoptExternalMove();
    pivot_ = v;
    Realign();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    AdoptExternalMove();
    sizeDelta_ = v;
    Realign();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    AdoptExternalMove();
    // The upper-right corner stays put. With position 10, size delta 100 and pivot 0.5 the offsets
    // are -40 and 60; setting the lower one to -20 gives size delta 80 and position 20, and the
    // upper offset is still 60.
    const Vector2 change = v - offsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += Vector2::Scale(change, Vector2::one - pivot_);
    Realign();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    AdoptExternalMove();
    const Vector2 change = v - offsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += Vector2::Scale(change, pivot_);
    Realign();
}

void RectTransform::SetAnchorsAndOffsets(Vector2 aMin, Vector2 aMax, Vector2 oMin, Vector2 oMax) {
    AdoptExternalMove();
    anchorMin_ = aMin;
    anchorMax_ = aMax;
    // With the anchors fixed, the offsets decide size and position whatever the pivot.
    sizeDelta_ = oMax - oMin;
    anchoredPosition_ = oMin + Vector2::Scale(sizeDelta_, pivot_);
    Realign();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const RectTransform* p = ParentRect();
    const float parentSize = p ? p->rect().size()[i] : 0.0f;
    Vector2 sd = sizeDelta_;
    // A parent 200 long with anchors 0 and 1 already supplies 200, so a size of 50 needs a size
    // delta of -150.
    sd[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

// Depends on sizes up the parent chain and not on positions, so it needs no alignment first. Size
// 100 with pivot 0.25 spans -25..75.
Rect RectTransform::rect() const {
    const RectTransform* p = ParentRect();
    const Vector2 parentSize = p ? p->rect().size() : Vector2{0.0f, 0.0f};
    const Vector2 size = Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    const Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0.0f};
    corners[1] = {r.xMin(), r.yMax(), 0.0f};
    corners[2] = {r.xMax(), r.yMax(), 0.0f};
    corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    // TransformPoint uses the local positions, which therefore have to be current.
    EnsureAligned();
    GetLocalCorners(corners);
    for (Vector3& c : corners) c = TransformPoint(c);
}

}  // namespace engine
