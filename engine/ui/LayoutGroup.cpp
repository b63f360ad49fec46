/*
 * Sizes and places UI rects by what their contents ask for, and runs this over the active root
 * canvases in several passes of a frame. In each tree the horizontal axis is measured and applied
 * before the vertical one, so heights can depend on final widths. Measuring goes from the children
 * up, so a group's totals include nested groups. Applying goes from the parents down, so a group
 * divides a rect that already has its size. The child list and the totals per axis carry the
 * results from measuring to applying.
 */
#include <engine/ui/LayoutGroup.h>

#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/ScratchList.h>
#include <engine/core/World.h>
#include <engine/render/AtlasPacker.h>
#include <engine/render/Graphics.h>
#include <engine/render/Screen.h>
#include <engine/render/Sprite.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectMask.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

namespace engine {

namespace {

// Axis 0 is horizontal and 1 vertical. `which` picks min (0), preferred (1) or flexible (any other
// value).
float Get(const ILayoutElement& e, int axis, int which) {
    switch (which) {
        case 0:
            return axis == 0 ? e.minWidth() : e.minHeight();
        case 1:
            return axis == 0 ? e.preferredWidth() : e.preferredHeight();
        default:
            return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
    }
}

// The value of the highest-priority element with an opinion (>= 0); for equal priorities the largest.
float LayoutProperty(const RectTransform& rect, int axis, int which, float fallback) {
    float best = fallback;
    int bestPriority = -1000000;
    bool found = false;
    for (const auto& c : rect.gameObject().components()) {
        if (!c->isActiveAndEnabled()) continue;
        const auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e) continue;
        const float v = Get(*e, axis, which);
        // Skipped before its priority is read, so an element without an opinion hides nobody:
        // priority 2 with -1 beside priority 1 with 80 gives 80.
        if (v < 0.0f) continue;
        const int priority = e->layoutPriority();
        if (!found || priority > bestPriority) {
            best = v;
            bestPriority = priority;
            found = true;
        } else if (priority == bestPriority && v > best) {
            best = v;
        }
    }
    if (found) return best;
    // A text or a sprite image wants its own size unless an element says otherwise.
    if (which == 1) {
        if (const Text* text = rect.gameObject().GetComponent<Text>(); text && text->isActiveAndEnabled()) {
            return text->preferredSize()[axis];
        }
        if (const Image* img = rect.gameObject().GetComponent<Image>();
            img && img->isActiveAndEnabled() && img->sprite) {
            // The size in texture pixels is used as canvas units.
            const RectInt& r = img->sprite->textureRect();
            return static_cast<float>(axis == 0 ? r.width : r.height);
        }
    }
    return fallback;
}

bool IgnoresLayout(const RectTransform& rect) {
    for (const LayoutElement* e : rect.gameObject().GetComponents<LayoutElement>()) {
        if (e->isActiveAndEnabled() && e->ignoreLayout) return true;
    }
    return false;
}

// The first enabled component of its type; a disabled one ahead of it does not hide it.
template <class T>
T* Enabled(const GameObject& go) {
    for (T* c : go.GetComponents<T>()) {
        if (c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

// Children are measured before their parent's groups, whose totals read the children's sizes.
// Inactive children are left out with everything below them, and so is whatever hangs below a
// child without a RectTransform.
void CalculateTree(RectTransform& rect, int axis) {
    for (Transform* child : rect.children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (rt && rt->gameObject().activeInHierarchy()) CalculateTree(*rt, axis);
    }
    for (LayoutGroup* g : rect.gameObject().GetComponents<LayoutGroup>()) {
        if (g->isActiveAndEnabled()) g->CalculateLayoutInput(axis);
    }
}

void SetTree(RectTransform& rect, int axis) {
    // The fitter comes first, so that groups on the same object share out the fitted size and not
    // the old one.
    if (ContentSizeFitter* f = Enabled<ContentSizeFitter>(rect.gameObject())) f->SetLayout(axis);
    for (LayoutGroup* g : rect.gameObject().GetComponents<LayoutGroup>()) {
        if (g->isActiveAndEnabled()) g->SetLayout(axis);
    }
    // The children list may not change during layout; copy it anyway, setters never re-parent.
    for (Transform* child : rect.children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (rt && rt->gameObject().activeInHierarchy()) SetTree(*rt, axis);
    }
}

// Whether the frame passes are registered; the reset hook clears it again.
bool g_installed = false;

// Whether a root canvas is not yet where the screen puts it (new this frame, or the screen changed).
// Placing re-aligns every rect under every canvas, so it is done only then.
bool CanvasesNeedPlacing() {
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    ScratchList<Canvas*> foundCanvass;
    FindObjectsOfType(*foundCanvass);
    for (Canvas* c : *foundCanvass) {
        // World-space canvases and canvases nested in others are not placed by the screen.
        if (!c->isActiveAndEnabled() || !c->isRootCanvas() || c->renderMode == RenderMode::WorldSpace)
            continue;
        // The camera's view is not compared here, so such a canvas asks for placing every time.
        if (c->renderMode == RenderMode::ScreenSpaceCamera && c->worldCamera) return true;
        const RectTransform& rt = c->rectTransform();
        const float s = c->scaleFactor();
        const Vector3 p = rt.position();
        // The rect must span the screen in canvas units and sit at its centre. A 1920 by 1080
        // screen at scale 2 needs a size of 960 by 540, a local scale of 2 and a position of 960,
        // 540.
        if (rt.sizeDelta() != screen / s || rt.localScale().x != s || p.x != screen.x * 0.5f ||
            p.y != screen.y * 0.5f || p.z != Canvas::kOverlayPlaneZ) {
            return true;
        }
    }
    return false;
}

void PlaceCanvases() {
    if (CanvasesNeedPlacing()) Canvas::ForceUpdateCanvases();
}

void UIPasses() {
    // Layout reads the canvas rects, so they are placed first; clipping comes last, once layout
    // has moved the rects.
    PlaceCanvases();
    LayoutRebuilder::RebuildAll();
    RectMask::ClipAll();
}

// After the late updates: lists filled this frame are laid out before end-of-frame routines read them.
void LayoutPass() {
    // No clipping here: the passes at the start of a frame and before drawing do it.
    PlaceCanvases();
    LayoutRebuilder::RebuildAll();
}

// Right before drawing, for what the end-of-frame routines and destruction changed; nothing is drawn
// without a device.
void UIPassesBeforeDrawing() {
    if (Graphics::hasDevice()) UIPasses();
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return LayoutProperty(rect, axis, 0, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // Preferred is never below min.
    return std::max(LayoutProperty(rect, axis, 0, 0.0f), LayoutProperty(rect, axis, 1, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    // With no opinion the result is 0: the child takes no share of spare room.
    return LayoutProperty(rect, axis, 2, 0.0f);
}

void LayoutElement::Awake() {
    detail::EnsureLayoutInstalled();
}

void LayoutGroup::Awake() {
    detail::EnsureLayoutInstalled();
}

// Adds a RectTransform when the object has none, so layout always has a rect to measure.
RectTransform& LayoutGroup::rectTransform() const {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    return *rt;
}

// The list keeps the order of the hierarchy, which becomes the order of placement. It holds plain
// pointers and serves until the next horizontal measuring, so the children must outlive the
// rebuild.
void LayoutGroup::CollectChildren() {
    rectChildren_.clear();
    for (Transform* child : transform().children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (!rt || !rt->gameObject().activeInHierarchy() || IgnoresLayout(*rt)) continue;
        rectChildren_.push_back(rt);
    }
}

// Min and preferred totals include the padding; SetChildrenAlongAxis counts on that when it
// compares them with the full rect.
void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // The alignments run row by row: three columns (left, centre, right) in three rows.
    const int a = static_cast<int>(childAlignment);
    // Value 5 is column 2 in row 1, which gives 1 across and 0.5 down.
    const int column = a % 3;
    const int row = a / 3;
    return static_cast<float>(axis == 0 ? column : row) * 0.5f;
}

// Where the content starts, counted from the left or top edge. In a width of 200 with 10 of
// padding on each side, content of 100 leaves 80 spare, so centred it starts at 10 + 40 = 50.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float requiredSpace = requiredSpaceWithoutPadding +
                                static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = rectTransform().rect().size()[axis];
    // Negative when the content is too big: centred content then runs over both sides, and
    // left-aligned content only over the right.
    const float surplus = available - requiredSpace;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Sets the anchors as well, so it must come first: the position below counts from the anchored
    // edge.
    SetChildSizeAlongAxis(child, axis, size);
    Vector2 ap = child.anchoredPosition();
    // The anchored position is that of the pivot, and y grows upwards while pos counts down from
    // the top. With pos 20, size 100 and a pivot of 0.5, x becomes 70 and y becomes -70.
    const float target = axis == 0 ? pos + size * child.pivot().x : -pos - size * (1.0f - child.pivot().y);
    if (ap[axis] != target) {
        ap[axis] = target;
        child.SetAnchoredPosition(ap);
    }
}

void LayoutGroup::SetChildSizeAlongAxis(RectTransform& child, int axis, float size) {
    // Anchored to the left edge for x and the top edge for y, so positions count from the leading edge.
    // Every setter re-places the child's subtree: a steady layout sets nothing.
    const float anchor = axis == 0 ? 0.0f : 1.0f;
    Vector2 aMin = child.anchorMin();
    Vector2 aMax = child.anchorMax();
    if (aMin[axis] != anchor) {
        aMin[axis] = anchor;
        child.SetAnchorMin(aMin);
    }
    if (aMax[axis] != anchor) {
        aMax[axis] = anchor;
        child.SetAnchorMax(aMax);
    }
    // With both anchors on the same edge, sizeDelta is the size itself.
    Vector2 sd = child.sizeDelta();
    if (sd[axis] != size) {
        sd[axis] = size;
        child.SetSizeDelta(sd);
    }
}

// For children whose size the group does not control: they are moved but keep their own size.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child.sizeDelta()[axis]);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool childForceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // An uncontrolled child is rigid: its present size is both min and preferred.
    if (!controlSize) {
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion gives each child a weight of at least 1 and keeps larger ones. An
    // uncontrolled child then gets a wider slot but not a new size.
    if (childForceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    // The vertical step reuses this list, so the horizontal one has to run first.
    if (axis == 0) CollectChildren();
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool childForceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True on the axis across the stacking direction, as for the widths in a vertical group.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (const RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, childForceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            // Across the stack the largest child decides: mins of 50 and 80 with 20 of padding
            // make 100.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            // Along the stack the sizes add up, each with a gap: the same two children with a
            // spacing of 10 reach 170, and the last gap comes off below to leave 160.
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // An empty group has added no gap, so nothing may be taken off and its padding remains.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = rectTransform().rect().size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool childForceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    if (alongOtherAxis) {
        const float innerSize =
            size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : rectChildren_) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, childForceExpand, min, preferred, flexible);
            // A flexible child fills the inner size and others stop at their preferred size. With
            // 180 inside, a min of 50 and a preferred size of 100, they get 180 and 100. With only
            // 30 inside both get 50 and overflow. The inner max keeps the upper bound from falling
            // below min, which std::clamp requires.
            const float requiredSpace =
                std::clamp(innerSize, min, std::max(min, flexible > 0.0f ? size : preferred));
            const float startOffset = GetStartOffset(axis, requiredSpace);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, startOffset, requiredSpace);
            } else {
                // The child keeps its size and is aligned within its slot: 100 wide in a slot of
                // 180, centred, it moves by 40.
                const float offsetInCell = (requiredSpace - child->sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(*child, axis, startOffset + offsetInCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0.0f;
    const float totalMin = axis == 0 ? minWidth() : minHeight();
    const float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
    const float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
    const float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
        // Nobody takes the spare room, so the children are aligned as one block. GetStartOffset
        // adds the padding itself, which is why it is taken off the total here.
        if (totalFlexible == 0.0f) {
            pos = GetStartOffset(axis, totalPreferred - static_cast<float>(axis == 0 ? padding.horizontal()
                                                                                     : padding.vertical()));
        } else {
            // Spare room per unit of weight: 90 shared by weights 1 and 2 gives 30 each unit, so
            // 30 and 60.
            itemFlexibleMultiplier = surplus / totalFlexible;
        }
    }
    float minMaxLerp = 0.0f;
    // When space is short, all children shrink from preferred towards min by the same fraction. A
    // size of 150 between totals of 100 and 200 gives 0.5. Below the total min it stays 0 and the
    // children run past the rect. Equal totals would divide by zero, and then the fraction makes
    // no difference.
    if (totalMin != totalPreferred)
        minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, childForceExpand, min, preferred, flexible);
        // The flexible part is zero unless the rect exceeds the total preferred size, so children
        // grow only from their full preferred size.
        const float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        // Advances by the slot and not by the child's own size, so uncontrolled children stay in
        // their slots.
        pos += childSize + spacing;
    }
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    // As in the linear groups, the vertical step and the placing reuse this list.
    if (axis == 0) CollectChildren();
    const int count = static_cast<int>(rectChildren_.size());
    // A count of 0 or less is taken as 1, since it is used as a divisor below.
    const int fixedCount = std::max(1, constraintCount);
    if (axis == 0) {
        int minColumns = 0;
        int preferredColumns = 0;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = fixedCount;
        } else if (constraint == Constraint::FixedRowCount) {
            // Division rounded up: 7 children in 3 rows need 3 columns.
            minColumns = preferredColumns = (count + fixedCount - 1) / fixedCount;
        } else {
            // Without a constraint one column is enough, and the preferred shape is close to a
            // square: 7 children ask for 3 columns.
            minColumns = 1;
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        const float pad = static_cast<float>(padding.horizontal());
        // A row of n cells has n - 1 gaps, so one spacing comes off: 3 cells of 100 with a spacing
        // of 10 take 320 plus padding.
        const float minW = pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x;
        const float prefW = pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x;
        // LayoutProperty treats a negative flexible size as no opinion.
        SetLayoutInputForAxis(minW, prefW, -1.0f, 0);
        return;
    }
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = (count + fixedCount - 1) / fixedCount;
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = fixedCount;
    } else {
        // This is the width that the horizontal step has just applied, so the row count fits the
        // final columns.
        const float width = rectTransform().rect().width;
        // The added spacing makes up for the last cell having no gap, and the 0.001 keeps rounding
        // from losing a column on an exact fit. A width of 320 with cells of 100 and a spacing of
        // 10 gives 330.001 / 110, so 3 columns.
        const int cellCountX = std::max(
            1, static_cast<int>(
                   std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                              (cellSize.x + spacing.x))));
        minRows = (count + cellCountX - 1) / cellCountX;
    }
    const float minH = static_cast<float>(padding.vertical()) +
                       (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetLayoutInputForAxis(minH, minH, -1.0f, 1);
}

void GridLayoutGroup::SetLayout(int axis) {
    // Cells are placed once both axes are known: x sizes now, positions with the vertical step.
    if (axis == 0) {
        // Setting the widths now lets the contents of the cells measure their heights against them
        // in the vertical step.
        for (RectTransform* child : rectChildren_) SetChildSizeAlongAxis(*child, 0, cellSize.x);
        return;
    }
    SetCellsAlongAxis(1);
}

// Finds how many cells fit, narrows that to the rows and columns in use, aligns that block in the
// rect and then places each child on both axes.
void GridLayoutGroup::SetCellsAlongAxis(int /*axis*/) {
    const Rect r = rectTransform().rect();
    const int count = static_cast<int>(rectChildren_.size());
    const int fixedCount = std::max(1, constraintCount);
    int cellCountX = 1;
    int cellCountY = 1;
    const float innerW = r.width - static_cast<float>(padding.horizontal());
    const float innerH = r.height - static_cast<float>(padding.vertical());
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = fixedCount;
        cellCountY = count > 0 ? (count + cellCountX - 1) / cellCountX : 1;
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = fixedCount;
        cellCountX = count > 0 ? (count + cellCountY - 1) / cellCountY : 1;
    } else {
        // With no positive step between cells the division below has no useful result, so all
        // children count as fitting side by side.
        if (cellSize.x + spacing.x <= 0.0f) {
            cellCountX = std::max(1, count);
        } else {
            cellCountX = std::max(
                1, static_cast<int>(std::floor((innerW + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        }
        if (cellSize.y + spacing.y <= 0.0f) {
            cellCountY = std::max(1, count);
        } else {
            cellCountY = std::max(
                1, static_cast<int>(std::floor((innerH + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
        }
    }
    // The corner's value holds two choices: odd values start from the right, and values of 2 or
    // more from the bottom.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis = 0;
    int actualCellCountX = 0;
    int actualCellCountY = 0;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Columns without a child are not counted, so alignment works on the occupied block: 2
        // children where 5 columns fit count as 2.
        actualCellCountX = std::clamp(cellCountX, 1, std::max(1, count));
        // Five children with a fixed count of 4 rows make 2 columns, which fill 3 rows, so 3 is
        // used.
        actualCellCountY =
            std::clamp(cellCountY, 1, std::max(1, (count + cellsPerMainAxis - 1) / cellsPerMainAxis));
        // A fixed column count may need more rows than fit; the grid then runs past the rect.
        if (constraint != Constraint::FixedRowCount)
            actualCellCountY = std::max(1, (count + cellsPerMainAxis - 1) / cellsPerMainAxis);
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = std::clamp(cellCountY, 1, std::max(1, count));
        // Columns are added as needed, even past the rect: 7 children in 3 rows take 3 columns.
        actualCellCountX = std::max(1, (count + cellsPerMainAxis - 1) / cellsPerMainAxis);
    }
    const Vector2 requiredSpace{static_cast<float>(actualCellCountX) * cellSize.x +
                                    static_cast<float>(actualCellCountX - 1) * spacing.x,
                                static_cast<float>(actualCellCountY) * cellSize.y +
                                    static_cast<float>(actualCellCountY - 1) * spacing.y};
    // The required space leaves out the padding, because GetStartOffset adds it.
    const Vector2 startOffset{GetStartOffset(0, requiredSpace.x), GetStartOffset(1, requiredSpace.y)};
    for (int i = 0; i < count; ++i) {
        int positionX = 0;
        int positionY = 0;
        if (startAxis == Axis::Horizontal) {
            // With 3 cells to a row, child 5 goes to column 2 of row 1. Filling column by column
            // swaps the two.
            positionX = i % cellsPerMainAxis;
            positionY = i / cellsPerMainAxis;
        } else {
            positionX = i / cellsPerMainAxis;
            positionY = i % cellsPerMainAxis;
        }
        // Starting from the far side mirrors the index: of 3 columns, 0 becomes 2. It counts
        // occupied columns, so the block stays where alignment put it.
        if (cornerX == 1) positionX = actualCellCountX - 1 - positionX;
        if (cornerY == 1) positionY = actualCellCountY - 1 - positionY;
        RectTransform& child = *rectChildren_[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, startOffset.x + (cellSize.x + spacing.x) * static_cast<float>(positionX),
                          cellSize.x);
        SetChildAlongAxis(child, 1, startOffset.y + (cellSize.y + spacing.y) * static_cast<float>(positionY),
                          cellSize.y);
    }
}

// Resizes the object itself to its own min or preferred size, which CalculateTree has measured for
// this axis just before.
void ContentSizeFitter::SetLayout(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                : LayoutUtility::GetPreferredSize(*rt, axis);
    // Setting the size again would re-place the subtree for nothing.
    if (rt->rect().size()[axis] == size) return;
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    // The axes cannot share one walk: a grid's row count needs the width that the horizontal
    // SetTree applies.
    for (int axis = 0; axis < 2; ++axis) {
        CalculateTree(root, axis);
        SetTree(root, axis);
    }
}

void LayoutRebuilder::RebuildAll() {
    ScratchList<Canvas*> foundCanvass;
    FindObjectsOfType(*foundCanvass);
    for (Canvas* c : *foundCanvass) {
        // Nested canvases are reached through the tree of their root, so starting from them too
        // would repeat the work.
        if (c->isActiveAndEnabled() && c->isRootCanvas()) ForceRebuildLayoutImmediate(c->rectTransform());
    }
}

namespace detail {
void EnsureLayoutInstalled() {
    if (g_installed) return;
    g_installed = true;
    // Before hit testing (the event system runs at order 0), after the late updates so that routines waiting
    // for the end of the frame see a laid-out list, and before the canvases are drawn.
    Runtime::AddSystem(FramePhase::EarlyUpdate, UIPasses, -1);
    // The high order number places this after the other systems of its phase with lower ones.
    Runtime::AddSystem(FramePhase::Particles, LayoutPass, 1000);
    Runtime::AddSystem(FramePhase::Render, UIPassesBeforeDrawing, -2);
    // After a reset, the next layout component to wake registers the passes again.
    Runtime::AddResetHook([] { g_installed = false; });
}
}  // namespace detail

}  // namespace engine
