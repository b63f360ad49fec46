#pragma once

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Rect.h>
#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>

namespace engine {

class Camera;
class Canvas;
class DrawList;
class Graphic;
class RectTransform;
class UIMesh;
struct SortKey;

// Something other than a graphic that a mask clips (a sub-mesh, a custom drawer).
class IClippable {
public:
    virtual ~IClippable() = default;
    // `clipRect` is in the root canvas's space; not valid means nothing of it may show.
    virtual void SetClipRect(const Rect& clipRect, bool validRect) = 0;
    virtual void SetClipSoftness(Vector2 softness) = 0;
    virtual void Cull(const Rect& clipRect, bool validRect) = 0;
};

// What the masks above a graphic decided for it in the latest clipping pass.
struct GraphicClipState {
    bool clipping = false;  // drawn only inside clipRect
    Rect clipRect;          // in the root canvas's space
    bool clipValid = true;  // false: the masks leave no visible area
    bool culled = false;    // wholly outside: not drawn, not hit
    Vector2 softness;       // fade width at the clip edges, in canvas units
};

// Clips the graphics under it to its rect: what lies outside is neither drawn nor hit by pointers, and a
// graphic that lies wholly outside is culled (skipped whole). Masks inside masks clip to the intersection.
// The graphics of a canvas that overrides the sorting below a mask (a drop-down's list) escape it.
// Once a frame, before hit testing and drawing, every mask runs its clipping pass; a subclass can replace
// the pass through the collections and helpers below.
class RectMask : public Component {
public:
    // Cull graphics that lie wholly outside the clip rectangle.
    bool useCulling = true;
    // Re-apply the clip rectangle on every pass, even when it has not changed (graphics are then culled
    // when they moved).
    bool forceClip = true;
    // Hand `softness` on to the targets.
    bool useSoftness = true;
    // Width of the fade at the edges, in whole canvas units per axis.
    Vector2 softness{0.0f, 0.0f};

    RectTransform& rectTransform() const;
    // The root-most canvas above the mask, or none.
    Canvas* rootCanvas() const;
    // The mask's rect in the root canvas's space.
    Rect canvasRect() const;
    // Whether the screen point lies inside this mask and every mask that clips it.
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const;

    // The graphics this mask clips (those whose nearest mask it is), the other clippables, and the masks
    // whose rects are intersected: this one and those above it up to an overriding canvas, innermost first.
    const std::vector<Graphic*>& maskableTargets() const { return maskableTargets_; }
    const std::vector<IClippable*>& clipTargets() const { return clipTargets_; }
    const std::vector<RectMask*>& clippers() const { return clippers_; }
    const Rect& lastClipRect() const { return lastClipRect_; }

    virtual void PerformClipping();
    virtual void UpdateClipSoftness();

    void Awake() override;

    // The intersection of the clippers' canvas rects; not valid when it is empty.
    static Rect FindCullAndClipWorldRect(const std::vector<RectMask*>& clippers, bool& validRect);
    static void SetClipRect(Graphic& graphic, const Rect& clipRect, bool validRect);
    static void SetClipSoftness(Graphic& graphic, Vector2 softness);
    // Culls the graphic when its rect lies wholly outside `clipRect` (or nothing is valid); uncull otherwise.
    static void Cull(Graphic& graphic, const Rect& clipRect, bool validRect);
    static void Uncull(Graphic& graphic);
    // Whether the graphic's rect moved (in canvas space) since its last cull.
    static bool HasMoved(const Graphic& graphic);
    // The graphic's clip state after the latest pass; none when no mask clips it.
    static const GraphicClipState* ClipStateOf(const Graphic& graphic);
    static bool IsCulled(const Graphic& graphic);
    // Walks up from `child` (itself included) looking for `parent`; false when either is missing.
    static bool IsDescendantOrSelf(const Transform* parent, const Transform* child);
    // The nearest enabled mask at or above the object, up to a canvas that overrides the sorting.
    static RectMask* NearestMask(const GameObject& object);

    // Engine: the clipping pass of every mask.
    static void ClipAll();

protected:
    std::vector<Graphic*> maskableTargets_;
    std::vector<IClippable*> clipTargets_;
    std::vector<RectMask*> clippers_;
    Rect lastClipRect_;
    bool hasLastClipRect_ = false;

private:
    void Gather();
};

namespace detail {
// Called by the canvas drawing for each graphic: draws its clipped mesh and returns true, or returns false
// when no mask touches it (the drawing then adds the mesh as it is).
bool DrawClippedUIMesh(const Graphic& graphic, const UIMesh& mesh, DrawList& list, const SortKey& key);
// Called by hit testing: false when a mask hides the graphic at that point.
bool UIRaycastPassesMasks(const Graphic& graphic, Vector2 screenPoint, const Camera* eventCamera);
}  // namespace detail

}  // namespace engine
