#pragma once

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Vector2.h>
#include <engine/ui/Text.h>

namespace engine {

class RectTransform;

// Space kept free inside a layout group's rect, in UI units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Anything that tells the layout how big it wants to be. Sizes below 0 mean "no opinion"; among several
// elements on one object the highest priority with an opinion wins.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const { return 1; }
};

// Authored sizes for one element of a layout; `ignoreLayout` takes it out of its parent's layout.
class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;

    float minWidth() const override { return min_[0]; }
    void SetMinWidth(float v) { min_[0] = v; }
    float minHeight() const override { return min_[1]; }
    void SetMinHeight(float v) { min_[1] = v; }
    float preferredWidth() const override { return preferred_[0]; }
    void SetPreferredWidth(float v) { preferred_[0] = v; }
    float preferredHeight() const override { return preferred_[1]; }
    void SetPreferredHeight(float v) { preferred_[1] = v; }
    float flexibleWidth() const override { return flexible_[0]; }
    void SetFlexibleWidth(float v) { flexible_[0] = v; }
    float flexibleHeight() const override { return flexible_[1]; }
    void SetFlexibleHeight(float v) { flexible_[1] = v; }
    int layoutPriority() const override { return 2; }

    void Awake() override;

private:
    float min_[2] = {-1.0f, -1.0f};
    float preferred_[2] = {-1.0f, -1.0f};
    float flexible_[2] = {-1.0f, -1.0f};
};

// Reads the sizes the layout uses for a rect: the winning layout elements on its object, else a text's
// unwrapped size or a sprite image's native size as the preferred size, else 0.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
};

// Base of the layout groups: places the active children of its rect (except those that ignore layout)
// inside the padding, aligned by `childAlignment`. The UI lays out every group each frame after the
// late updates and again before hit testing and drawing, children's sizes first (bottom-up), then
// placement (top-down), width before height; LayoutRebuilder forces it at once.
class LayoutGroup : public Component, public ILayoutElement {
public:
    RectOffset padding;
    // Shared with texts: upper/middle/lower by left/centre/right.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    void Awake() override;

    // Engine: the two steps of one axis (0 horizontal, 1 vertical) of the layout pass.
    virtual void CalculateLayoutInput(int axis) = 0;
    virtual void SetLayout(int axis) = 0;

    RectTransform& rectTransform() const;
    // The children this group places, in child order.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

protected:
    void CollectChildren();
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // The offset from the leading edge (left, or top) at which content `requiredSpace` long starts.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child `pos` from the leading edge with `size` along the axis (anchored to that edge).
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    // Anchors the child to the leading edge and sizes it, leaving its position along the axis.
    static void SetChildSizeAlongAxis(RectTransform& child, int axis, float size);

    std::vector<RectTransform*> rectChildren_;

private:
    float totalMin_[2] = {0.0f, 0.0f};
    float totalPreferred_[2] = {0.0f, 0.0f};
    float totalFlexible_[2] = {0.0f, 0.0f};
};

// Lines the children up in a row or column. With child control the group sets the children's sizes
// along the axis (from their min, preferred and flexible sizes); force expand lets them share spare room.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool childForceExpand,
                       float& min, float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, false); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, true); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, true); }
};

// Places the children in cells of `cellSize`, filling rows (or columns) from `startCorner`.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Constraint constraint = Constraint::Flexible;
    // At least 1.
    int constraintCount = 2;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    void SetCellsAlongAxis(int axis);
};

// Makes its rect as big as its content wants (the preferred or min size of its layout elements, usually
// a layout group on the same object), per axis: a list whose content grows with its entries.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Engine: sizes the rect along one axis during the layout pass.
    void SetLayout(int axis);
};

// Runs the layout pass.
class LayoutRebuilder {
public:
    // Lays out the tree under `root` now, so that code can read the sizes in the same frame.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // Engine: lays out every canvas's tree (the UI's frame steps call it).
    static void RebuildAll();
};

namespace detail {
// Plugs the layout and clipping passes into the frame (idempotent; again after a reset).
void EnsureLayoutInstalled();
}  // namespace detail

}  // namespace engine
