/*
 * Clips UI graphics to the rects of the masks above them. ClipAll raises the pass number, then
 * lets each enabled mask gather its targets and write clip rect, cull flag and softness into a
 * shared table keyed by object id. A stored state counts only while its pass number is the current
 * one, so a graphic that no mask claims any more needs no clean-up. DrawClippedUIMesh cuts
 * triangles by that state in the root canvas's space; UIRaycastPassesMasks takes just the cull
 * flag from it and tests the point against the masks' present rects. Both therefore depend on
 * ClipAll having run earlier in the frame.
 */
#include <engine/ui/RectMask.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/ScratchList.h>
#include <engine/core/World.h>
#include <engine/render/DrawList.h>
#include <engine/render/Material.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/LayoutGroup.h>
#include <engine/ui/RectTransform.h>

namespace engine {

namespace {

// Kept from pass to pass, so that the next pass can tell whether the same mask held the graphic
// before and whether the graphic has moved since its last cull.
struct Entry {
    GraphicClipState state;
    uint64_t pass = 0;  // the pass that last claimed it; older means no mask clips it now
    ObjectId owner;     // the mask that claimed it
    Rect lastCullRect;  // the graphic's canvas rect at its last cull
    bool hasLastCullRect = false;
    Rect ownRect;  // the graphic's canvas rect, worked out once a pass
    uint64_t ownRectPass = 0;
};

std::unordered_map<uint64_t, Entry> g_states;
uint64_t g_pass = 0;
bool g_hookInstalled = false;

// Index in the high half, generation in the low half: index 3 with generation 2 gives
// 0x0000000300000002. ClipAll takes the key apart the same way to ask whether the object is alive,
// so the two must change together.
uint64_t Key(const Object& o) {
    const ObjectId id = o.id();
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

void EnsureResetHook() {
    if (g_hookInstalled) return;
    g_hookInstalled = true;
    Runtime::AddResetHook([] {
        // States and pass number go back together, since an old entry left behind could match a
        // pass number counted up again from zero. Dropping the flag makes the next use register
        // the hook anew.
        g_states.clear();
        g_pass = 0;
        g_hookInstalled = false;
    });
}

// Creates an empty entry on first use. HasMoved and ClipStateOf look the key up with find instead,
// so asking about a graphic adds nothing to the table.
Entry& EntryOf(const Graphic& g) {
    EnsureResetHook();
    return g_states[Key(g)];
}

// A rect's corners in the root canvas's space, as the bounding rect. The corners are carried up the
// chain of local placements to the canvas in one walk (the world round trip would walk it eight times).
Rect CanvasSpaceRect(const RectTransform& rect, const Canvas* root) {
    // The walk below reads local positions, so those of this rect and the rects above it have to
    // be current first.
    rect.EnsureAligned();
    Vector3 corners[4];
    rect.GetLocalCorners(corners);
    const Transform* stop = root ? &root->transform() : nullptr;
    // Each step takes the corners from t's space into its parent's: scale, then rotation, then
    // translation. The canvas's own transform is left out, so the result is in the canvas's local
    // space; without a canvas the walk runs to the top and gives world space.
    for (const Transform* t = &rect; t && t != stop; t = t->parent()) {
        for (Vector3& c : corners)
            c = t->localRotation() * Vector3::Scale(t->localScale(), c) + t->localPosition();
    }
    // A rotated rect yields the upright box around it: a 100 by 100 square turned by 45 degrees in
    // its plane comes out about 141 by 141.
    float xMin = INFINITY, yMin = INFINITY, xMax = -INFINITY, yMax = -INFINITY;
    for (const Vector3& p : corners) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

const Canvas* RootCanvasOf(const GameObject& go) {
    const Canvas* c = go.GetComponentInParent<Canvas>(true);
    return c ? c->rootCanvas() : nullptr;
}

bool OverridesSorting(const GameObject& go) {
    for (const auto& c : go.components()) {
        const auto* canvas = dynamic_cast<const Canvas*>(c.get());
        if (canvas && canvas->overrideSorting) return true;
    }
    return false;
}

// Masks that clip what lies under `start`: the enabled masks at and above it, innermost first, up to
// (and including the masks of) an object whose canvas overrides the sorting. Into `out`, emptied first:
// hit tests ask for every pointer every frame, so callers pass a kept list.
void MasksAbove(const GameObject& start, std::vector<RectMask*>& out) {
    out.clear();
    for (const Transform* t = &start.transform(); t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        for (const auto& c : go.components()) {
            auto* m = dynamic_cast<RectMask*>(c.get());
            if (m && m->isActiveAndEnabled()) out.push_back(m);
        }
        if (OverridesSorting(go)) break;
    }
}

// A vertex being clipped, in canvas space.
struct ClipVertex {
    Vector3 p;
    Vector2 uv;
    float c[4];
};

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
    ClipVertex v;
    v.p = a.p + (b.p - a.p) * t;
    v.uv = a.uv + (b.uv - a.uv) * t;
    for (int i = 0; i < 4; ++i) v.c[i] = a.c[i] + (b.c[i] - a.c[i]) * t;
    return v;
}

// Keeps the part of a convex polygon where sign * (p[axis] - edge) >= 0.
void ClipPolygon(const std::vector<ClipVertex>& in, int axis, float edge, float sign,
                 std::vector<ClipVertex>& out) {
    // Emptied before the input is read, so `out` must not be the same vector as `in`.
    out.clear();
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % n];
        const float da = sign * (a.p[axis] - edge);
        const float db = sign * (b.p[axis] - edge);
        if (da >= 0.0f) out.push_back(a);
        // An edge that crosses the line adds the crossing point. With edge 10 and sign 1, going
        // from x = 4 to x = 16 gives da = -6 and db = 6, so t = -6 / -12 = 0.5 and x = 10. The
        // divisor is not zero, since exactly one of the two distances is negative.
        if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(Lerp(a, b, da / (da - db)));
    }
}

// Working buffers of DrawClippedUIMesh: `pieces`, `next` and `tmp` hold the polygons cut from one
// triangle, the other four collect the output of one mesh part.
struct ClipScratch {
    std::vector<std::vector<ClipVertex>> pieces;
    std::vector<std::vector<ClipVertex>> next;
    std::vector<ClipVertex> tmp;
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color32> colors;
    std::vector<int> indices;
};

// Cuts every piece along a line, so that the softness fade is linear inside each piece.
void SplitPieces(ClipScratch& s, int axis, float edge) {
    s.next.clear();
    for (const auto& piece : s.pieces) {
        // Both sides are kept, so no area is lost. A piece that merely touches the line leaves
        // fewer than three points on the far side, and that remnant is dropped.
        for (float sign : {1.0f, -1.0f}) {
            ClipPolygon(piece, axis, edge, sign, s.tmp);
            if (s.tmp.size() >= 3) s.next.push_back(s.tmp);
        }
    }
    std::swap(s.pieces, s.next);
}

// Zero softness is a hard edge and must not reach the division. With softness 20, a point 5 units
// inside the edge gets 0.25.
float Fade(float distance, float softness) {
    return softness > 0.0f ? Mathf::Clamp01(distance / softness) : 1.0f;
}

// Clamped before the cast, so a value past either end cannot wrap round; 127.5 rounds to 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(Mathf::Clamp(v, 0.0f, 255.0f)));
}

}  // namespace

RectTransform& RectMask::rectTransform() const {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    // Adds the component when the object's transform is not a RectTransform yet, which is why
    // Awake calls this and ignores the result.
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    return *rt;
}

Canvas* RectMask::rootCanvas() const {
    return const_cast<Canvas*>(RootCanvasOf(gameObject()));
}

Rect RectMask::canvasRect() const {
    return CanvasSpaceRect(rectTransform(), rootCanvas());
}

void RectMask::Awake() {
    EnsureResetHook();
    detail::EnsureLayoutInstalled();
    rectTransform();
}

bool RectMask::IsDescendantOrSelf(const Transform* parent, const Transform* child) {
    if (!parent || !child) return false;
    if (parent == child) return true;
    for (const Transform* t = child->parent(); t; t = t->parent()) {
        if (t == parent) return true;
    }
    return false;
}

RectMask* RectMask::NearestMask(const GameObject& object) {
    ScratchList<RectMask*> masks;
    MasksAbove(object, *masks);
    // MasksAbove lists the innermost mask first, so the front one is the nearest.
    return masks->empty() ? nullptr : masks->front();
}

bool RectMask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    // A disabled mask blocks nothing, and the enabled masks above it are not asked either.
    if (!isActiveAndEnabled()) return true;
    ScratchList<RectMask*> masks;
    MasksAbove(gameObject(), *masks);
    for (const RectMask* m : *masks) {
        if (!RectTransformUtility::RectangleContainsScreenPoint(m->rectTransform(), screenPoint,
                                                                eventCamera)) {
            return false;
        }
    }
    return true;
}

Rect RectMask::FindCullAndClipWorldRect(const std::vector<RectMask*>& clippers, bool& validRect) {
    if (clippers.empty()) {
        validRect = false;
        return {};
    }
    Rect r = clippers.front()->canvasRect();
    for (size_t i = 1; i < clippers.size(); ++i) {
        const Rect o = clippers[i]->canvasRect();
        // The larger minimum and the smaller maximum per axis. Spans 0..100 and 60..200 give
        // 60..100; spans 0..50 and 60..200 give 60..50, a negative width that the check below
        // turns into "not valid".
        r = Rect::MinMaxRect(std::max(r.xMin(), o.xMin()), std::max(r.yMin(), o.yMin()),
                             std::min(r.xMax(), o.xMax()), std::min(r.yMax(), o.yMax()));
    }
    // Rects that merely touch leave a width or height of zero and count as no overlap.
    validRect = r.width > 0.0f && r.height > 0.0f;
    if (!validRect) return {};
    return r;
}

// Switches clipping on in the entry, and no counterpart switches it off: once no mask claims the
// graphic, its pass number goes stale and ClipStateOf stops returning the state.
void RectMask::SetClipRect(Graphic& graphic, const Rect& clipRect, bool validRect) {
    Entry& e = EntryOf(graphic);
    e.state.clipping = true;
    e.state.clipRect = clipRect;
    e.state.clipValid = validRect;
}

void RectMask::SetClipSoftness(Graphic& graphic, Vector2 softness) {
    EntryOf(graphic).state.softness = softness;
}

namespace {
// The graphic's canvas rect in this pass: all masks and checks of one pass share it.
const Rect& OwnRect(const Graphic& graphic, Entry& e) {
    // Before the first pass both numbers are 0 and would match an entry that was never filled in,
    // so at pass 0 the rect is worked out on each call. Later, a move made after the rect was
    // cached shows up in the next pass.
    if (e.ownRectPass != g_pass || g_pass == 0) {
        e.ownRect = CanvasSpaceRect(graphic.rectTransform(), RootCanvasOf(graphic.gameObject()));
        e.ownRectPass = g_pass;
    }
    return e.ownRect;
}
}  // namespace

void RectMask::Cull(Graphic& graphic, const Rect& clipRect, bool validRect) {
    Entry& e = EntryOf(graphic);
    const Rect own = OwnRect(graphic, e);
    e.state.culled = !validRect || !clipRect.Overlaps(own, true);
    // Recorded whatever the outcome, because HasMoved compares against it to decide whether
    // another cull is needed.
    e.lastCullRect = own;
    e.hasLastCullRect = true;
}

void RectMask::Uncull(Graphic& graphic) {
    EntryOf(graphic).state.culled = false;
}

bool RectMask::HasMoved(const Graphic& graphic) {
    auto it = g_states.find(Key(graphic));
    // A graphic that was never culled counts as moved, so it gets its first cull.
    if (it == g_states.end() || !it->second.hasLastCullRect) return true;
    return !(OwnRect(graphic, it->second) == it->second.lastCullRect);
}

const GraphicClipState* RectMask::ClipStateOf(const Graphic& graphic) {
    auto it = g_states.find(Key(graphic));
    // An entry last claimed in an earlier pass, or left by a destroyed object, is treated like a
    // missing one. The pointer returned otherwise leads into the table, so it should not be kept
    // beyond the next pass or reset, which may erase the entry.
    if (it == g_states.end() || it->second.pass != g_pass || !Object::IsAlive(graphic.id())) return nullptr;
    return &it->second.state;
}

bool RectMask::IsCulled(const Graphic& graphic) {
    const GraphicClipState* s = ClipStateOf(graphic);
    return s && s->culled;
}

namespace {
// Collects what `mask` clips: everything below it down to the next mask (which clips its own object and
// what lies below it) or a canvas that overrides the sorting (which escapes).
void CollectTargets(Transform& t, bool isMaskObject, std::vector<Graphic*>& graphics,
                    std::vector<IClippable*>& clippables) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    // The flag is true just for the object the walk starts at: its own mask, or its own sorting
    // canvas, must not end the walk before the children are reached.
    if (!isMaskObject) {
        for (const RectMask* m : go.GetComponents<RectMask>()) {
            if (m->isActiveAndEnabled()) return;
        }
    }
    for (const auto& c : go.components()) {
        // Graphic is tested first, so a component that is both goes into the graphics list alone.
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            graphics.push_back(g);
        } else if (auto* clippable = dynamic_cast<IClippable*>(c.get())) {
            clippables.push_back(clippable);
        }
    }
    if (!isMaskObject && OverridesSorting(go)) {
        // The canvas's own graphics escape too: take back what this object added.
        std::erase_if(graphics, [&](Graphic* g) { return &g->gameObject() == &go; });
        std::erase_if(clippables,
                      [&](IClippable* c) { return &dynamic_cast<Component*>(c)->gameObject() == &go; });
        return;
    }
    for (Transform* child : t.children()) CollectTargets(*child, false, graphics, clippables);
}
}  // namespace

// Has to run before PerformClipping, which reads all three lists. The clippers are filled in even
// when the targets stay empty.
void RectMask::Gather() {
    maskableTargets_.clear();
    clipTargets_.clear();
    MasksAbove(gameObject(), clippers_);
    // A second mask on the same object leaves its targets to the first.
    if (clippers_.empty() || clippers_.front() != this) return;
    CollectTargets(transform(), true, maskableTargets_, clipTargets_);
}

void RectMask::PerformClipping() {
    Canvas* canvas = rootCanvas();
    if (!canvas) return;
    bool valid = true;
    Rect clipRect = FindCullAndClipWorldRect(clippers_, valid);
    // A mask scrolled wholly out of the area its outer masks leave shows nothing.
    const bool screenSpace = canvas->renderMode != RenderMode::WorldSpace;
    if (screenSpace && valid && !canvasRect().Overlaps(clipRect, true)) {
        clipRect = {};
        valid = false;
    }
    // lastClipRect_ still holds the previous result here and is overwritten once the targets are
    // done. A mask's first pass counts as changed.
    const bool changed = !hasLastClipRect_ || !(clipRect == lastClipRect_);
    for (IClippable* target : clipTargets_) {
        if (changed || forceClip) target->SetClipRect(clipRect, valid);
        if (useCulling) target->Cull(clipRect, valid);
    }
    for (Graphic* g : maskableTargets_) {
        Entry& e = EntryOf(*g);
        // A graphic this mask did not clip in the last pass is new to it: it gets everything.
        const bool fresh = e.owner != id() || e.pass + 1 != g_pass;
        // A graphic claimed in pass 7 is not fresh in pass 8, since 7 + 1 = 8. If it misses pass
        // 8, it is fresh in pass 9 even under the same owner.
        if (changed || fresh) {
            SetClipRect(*g, clipRect, valid);
            if (useCulling) Cull(*g, clipRect, valid);
        } else if (forceClip) {
            SetClipRect(*g, clipRect, valid);
            // The clip rect is the same as before, so the result of a cull can differ only if the
            // graphic moved; those that stayed put are skipped.
            if (useCulling && HasMoved(*g)) Cull(*g, clipRect, valid);
        } else if (useCulling) {
            Cull(*g, clipRect, valid);
        }
        // Clears a flag that may be left from a pass in which useCulling was still on.
        if (!useCulling) Uncull(*g);
        e.owner = id();
        e.pass = g_pass;
    }
    lastClipRect_ = clipRect;
    hasLastClipRect_ = true;
    // Sent on every pass, as the softness may change while the clip rect stays the same.
    UpdateClipSoftness();
}

void RectMask::UpdateClipSoftness() {
    // Switching useSoftness off sends zeros, so a fade set earlier is removed instead of lingering
    // in the targets.
    const Vector2 s = useSoftness ? softness : Vector2{0.0f, 0.0f};
    if (!rootCanvas()) return;
    for (IClippable* target : clipTargets_) target->SetClipSoftness(s);
    for (Graphic* g : maskableTargets_) SetClipSoftness(*g, s);
}

void RectMask::ClipAll() {
    EnsureResetHook();
    // Raising the number first makes every earlier claim stale at once; the masks then renew the
    // claims on what they still clip.
    ++g_pass;
    // Entries of destroyed objects are dropped, so the table does not keep growing as graphics
    // come and go.
    std::erase_if(g_states, [](const auto& kv) {
        const ObjectId id{static_cast<uint32_t>(kv.first >> 32),
                          static_cast<uint32_t>(kv.first & 0xffffffffu)};
        return !Object::IsAlive(id);
    });
    ScratchList<RectMask*> foundRectMasks;
    FindObjectsOfType(*foundRectMasks);
    for (RectMask* m : *foundRectMasks) {
        if (!m->isActiveAndEnabled()) continue;
        // The order of the masks does not matter: a graphic is gathered by its nearest mask, and
        // the outer rects are worked out from the clippers, not read from the outer masks'
        // results.
        m->Gather();
        m->PerformClipping();
        // Claimed even when a subclass's pass skipped them, so their state reads as this pass's.
        for (Graphic* g : m->maskableTargets_) {
            // This has to follow PerformClipping. Claiming sooner would make e.pass equal to
            // g_pass, and its test for fresh graphics would then take each one as new.
            Entry& e = EntryOf(*g);
            e.pass = g_pass;
            e.owner = m->id();
        }
    }
}

namespace detail {

bool DrawClippedUIMesh(const Graphic& graphic, const UIMesh& mesh, DrawList& list, const SortKey& key) {
    const GraphicClipState* state = RectMask::ClipStateOf(graphic);
    if (!state) return false;
    // Returning true without drawing keeps the caller from adding the mesh whole.
    if (state->culled || (state->clipping && !state->clipValid)) return true;
    if (!state->clipping) return false;
    const Canvas* root = RootCanvasOf(graphic.gameObject());
    const Transform& t = graphic.transform();
    const Rect clip = state->clipRect;
    // Each fade gets at most half the clip area, so opposite fades meet in the middle instead of
    // overlapping: softness 40 in a clip 60 wide becomes 30.
    const Vector2 soft{std::min(state->softness.x, clip.width * 0.5f),
                       std::min(state->softness.y, clip.height * 0.5f)};

    // Static so that the buffers keep their capacity between calls, which means that calls must
    // not overlap.
    static ClipScratch s;
    // Takes a mesh point into the space of the clip rect: the root canvas's, or world space
    // without a canvas, just as CanvasSpaceRect does.
    auto toCanvas = [&](Vector3 local) {
        const Vector3 w = t.TransformPoint(local);
        return root ? root->transform().InverseTransformPoint(w) : w;
    };
    // The common case: everything lies inside the clip area, away from the fading edges.
    bool allInside = true;
    for (const UIMesh::Part& part : mesh.parts()) {
        for (const Vector3& p : part.positions) {
            const Vector3 c = toCanvas(p);
            if (c.x < clip.xMin() + soft.x || c.x > clip.xMax() - soft.x || c.y < clip.yMin() + soft.y ||
                c.y > clip.yMax() - soft.y) {
                allInside = false;
                break;
            }
        }
        if (!allInside) break;
    }
    if (allInside) return false;

    for (const UIMesh::Part& part : mesh.parts()) {
        s.positions.clear();
        s.uvs.clear();
        s.colors.clear();
        s.indices.clear();
        const bool hasUv = part.uvs.size() == part.positions.size();
        // Stops before an incomplete last triangle: seven indices give two triangles.
        for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            s.pieces.clear();
            std::vector<ClipVertex> tri;
            for (size_t k = 0; k < 3; ++k) {
                const auto vi = static_cast<size_t>(part.indices[i + k]);
                ClipVertex v;
                v.p = toCanvas(part.positions[vi]);
                v.uv = hasUv ? part.uvs[vi] : Vector2{0.0f, 0.0f};
                // A vertex without a colour of its own counts as opaque white.
                const Color32 c = vi < part.colors.size() ? part.colors[vi] : Color32{255, 255, 255, 255};
                v.c[0] = c.r;
                v.c[1] = c.g;
                v.c[2] = c.b;
                v.c[3] = c.a;
                tri.push_back(v);
            }
            // One cut per side of the clip rect. Each result is copied back into `tri`, because
            // the next cut empties its output before reading its input.
            ClipPolygon(tri, 0, clip.xMin(), 1.0f, s.tmp);
            tri = s.tmp;
            ClipPolygon(tri, 0, clip.xMax(), -1.0f, s.tmp);
            tri = s.tmp;
            ClipPolygon(tri, 1, clip.yMin(), 1.0f, s.tmp);
            tri = s.tmp;
            ClipPolygon(tri, 1, clip.yMax(), -1.0f, s.tmp);
            if (s.tmp.size() < 3) continue;
            s.pieces.push_back(s.tmp);
            // Alpha is set at the vertices and blended between them, so there must be vertices
            // where a fade ends. With a clip of 0..100 and softness 20 the cuts fall at 20 and 80;
            // an uncut quad from 0 to 100 would have alpha 0 at both ends and vanish altogether.
            if (soft.x > 0.0f) {
                SplitPieces(s, 0, clip.xMin() + soft.x);
                SplitPieces(s, 0, clip.xMax() - soft.x);
            }
            if (soft.y > 0.0f) {
                SplitPieces(s, 1, clip.yMin() + soft.y);
                SplitPieces(s, 1, clip.yMax() - soft.y);
            }
            for (const auto& piece : s.pieces) {
                const int base = static_cast<int>(s.positions.size());
                for (const ClipVertex& v : piece) {
                    // The nearest edge decides: a point 5 units from the left edge and 10 from the
                    // bottom, with softness 20 on both axes, gets the smaller of 0.25 and 0.5.
                    const float fade = std::min(
                        std::min(Fade(v.p.x - clip.xMin(), soft.x), Fade(clip.xMax() - v.p.x, soft.x)),
                        std::min(Fade(v.p.y - clip.yMin(), soft.y), Fade(clip.yMax() - v.p.y, soft.y)));
                    // The cutting was done in canvas space, while the draw list is given world
                    // positions.
                    const Vector3 w = root ? root->transform().TransformPoint(v.p) : v.p;
                    s.positions.push_back(w);
                    s.uvs.push_back(v.uv);
                    s.colors.push_back(
                        Color32{ToByte(v.c[0]), ToByte(v.c[1]), ToByte(v.c[2]), ToByte(v.c[3] * fade)});
                }
                // A fan from the first vertex, which covers the piece exactly because cutting a
                // triangle along lines leaves it convex. Five vertices give three triangles;
                // `base` shifts the indices past the pieces already stored.
                for (int k = 1; k + 1 < static_cast<int>(piece.size()); ++k) {
                    s.indices.push_back(base);
                    s.indices.push_back(base + k);
                    s.indices.push_back(base + k + 1);
                }
            }
        }
        if (s.indices.empty()) continue;
        const Material* material = graphic.material().get();
        // The material's texture wins over the part's own. Holding the shared pointer keeps that
        // texture alive while its raw pointer is handed over.
        const std::shared_ptr<Texture> override = material ? material->mainTexture() : nullptr;
        list.Begin(override ? override.get() : part.texture,
                   material ? material->blendMode() : BlendMode::Alpha, key);
        list.AddWorldTriangles(s.positions, s.colors,
                               hasUv ? std::span<const Vector2>(s.uvs) : std::span<const Vector2>(),
                               s.indices);
    }
    // True even if every part was cut away, or the caller would draw the unclipped mesh.
    return true;
}

bool UIRaycastPassesMasks(const Graphic& graphic, Vector2 screenPoint, const Camera* eventCamera) {
    if (RectMask::IsCulled(graphic)) return false;
    ScratchList<RectMask*> masks;
    MasksAbove(graphic.gameObject(), *masks);
    // The rects are tested as they are now, not as stored by the last pass, and softness plays no
    // part: a point in a faded edge still hits.
    for (const RectMask* m : *masks) {
        if (!RectTransformUtility::RectangleContainsScreenPoint(m->rectTransform(), screenPoint,
                                                                eventCamera)) {
            return false;
        }
    }
    return true;
}

}  // namespace detail

}  // namespace engine
