#pragma once

#include <engine/core/Rect.h>
#include <engine/core/Transform.h>
#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>

namespace engine {

class Camera;

// The placement of a UI element: a rectangle anchored to its parent rectangle. The anchors are points of
// the parent (0..1 per axis); the element's size is the distance between its anchors plus `sizeDelta`, and
// `anchoredPosition` is the offset of its pivot from the anchor point the pivot sits on. When the parent is
// resized, children keep their anchored positions and follow their anchors.
// The transform's local position stays the truth for moves made through the plain Transform (tweens,
// SetPosition): the anchored position is read back from it.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);
    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Sets anchors, offsets and pivot in one go (a stretched full-parent rect is ({0,0},{1,1},{0,0},{0,0})).
    void SetAnchorsAndOffsets(Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax);
    // Keeps the anchors and makes the rect `size` long along the axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space: its origin is the pivot.
    Rect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    void GetLocalCorners(Vector3 (&corners)[4]) const;

    // Engine: moves this rect to where its anchors say, then its children. Setters do this themselves;
    // the canvas pass calls it every frame for rects that were re-parented.
    void Realign();
    // Brings this rect and the rects above it to where their anchors say now, without touching other
    // children: queries call it so that a rect re-parented this frame already reports its new place.
    void EnsureAligned() const;

private:
    void AlignSelf();
    RectTransform* ParentRect() const;
    Vector2 AnchorReference() const;
    void AdoptExternalMove();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchoredPosition_{0.0f, 0.0f};
    // The anchor reference and local position this rect last placed itself at; a local position that
    // differs was moved from outside and is taken over.
    Vector2 appliedReference_{0.0f, 0.0f};
    Vector2 writtenLocal_{0.0f, 0.0f};
};

}  // namespace engine
