/*
 * Places root canvases for the current screen or camera, decides the order in which canvases draw,
 * and converts between screen points and UI rects. Most questions about a nested canvas are
 * answered by climbing: rootCanvas gives the render mode, camera and scale, while sortingCanvas
 * gives the layer and order and may stop earlier at an overriding canvas. A null camera means
 * overlay space throughout the conversions, where world x and y are screen pixels. Hit tests cast
 * a ray onto the rect's plane, then compare the point in the rect's local space.
 */
#include <engine/ui/Canvas.h>

#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/ScratchList.h>
#include <engine/core/World.h>
#include <engine/render/Camera.h>
#include <engine/render/Screen.h>
#include <engine/render/SortingLayer.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UIDrawing.h>

namespace engine {

// Name and id change together. An unknown name drops the earlier layer too, falling back to
// Default with id 0.
void Canvas::SetSortingLayerName(const std::string& name) {
    const int id = SortingLayer::NameToID(name);
    if (id < 0) {
        Log::Warningf("unknown sorting layer '{}' on canvas '{}'; using Default", name, this->name());
        sortingLayerName_ = "Default";
        sortingLayerID_ = 0;
        return;
    }
    sortingLayerName_ = name;
    sortingLayerID_ = id;
}

// For a root A holding B, which holds an overriding C, B sorts with A while C sorts by itself. The
// climb ends at the root at the latest.
const Canvas* Canvas::sortingCanvas() const {
    for (const Canvas* c = this; c;) {
        if (c->overrideSorting || c->isRootCanvas()) return c;
        const Transform* up = c->transform().parent();
        c = up ? up->gameObject().GetComponentInParent<Canvas>(true) : nullptr;
    }
    return this;
}

int Canvas::effectiveSortingLayerValue() const {
    return SortingLayer::GetLayerValueFromID(sortingCanvas()->sortingLayerID_);
}

int Canvas::effectiveSortingOrder() const {
    return sortingCanvas()->sortingOrder;
}

// The search starts at the parent, since starting at this object would find this canvas itself.
bool Canvas::isRootCanvas() const {
    const Transform* up = transform().parent();
    return !up || up->gameObject().GetComponentInParent<Canvas>(true) == nullptr;
}

Canvas* Canvas::rootCanvas() {
    // The static_cast picks the const overload; without it this method would call itself forever.
    return const_cast<Canvas*>(static_cast<const Canvas*>(this)->rootCanvas());
}

const Canvas* Canvas::rootCanvas() const {
    // A canvas that is not a root has a parent with a canvas on or above it, so the chain in the
    // loop needs no null checks.
    const Canvas* c = this;
    while (!c->isRootCanvas()) c = c->transform().parent()->gameObject().GetComponentInParent<Canvas>(true);
    return c;
}

// Although const, this can change the object: it adds a RectTransform when the transform is not
// one already.
RectTransform& Canvas::rectTransform() const {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    return *rt;
}

void Canvas::Awake() {
    detail::EnsureUIInstalled();
    rectTransform();
    // An existing drawer is kept, so the canvas does not get a second one.
    if (!GetComponent<CanvasDrawer>()) gameObject().AddComponent<CanvasDrawer>();
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->scaleFactor();
    // Only a root gets this far, so the mode, camera and reference resolution read below are the
    // root's own.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f ||
        renderMode == RenderMode::WorldSpace) {
        return manualScaleFactor_;
    }
    const Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
    const float w = cam ? static_cast<float>(cam->pixelWidth()) : static_cast<float>(Screen::width());
    const float h = cam ? static_cast<float>(cam->pixelHeight()) : static_cast<float>(Screen::height());
    // With a reference of 800 x 600, a 1600 x 600 screen and a match of 0.5, the logs are 1 and 0,
    // and the result is 2^0.5, about 1.41, where a plain average of the two ratios would give 1.5.
    // A match of 0 gives 2, a match of 1 gives 1.
    const float logW = std::log2(w / referenceResolution.x);
    const float logH = std::log2(h / referenceResolution.y);
    const float t = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(logW + (logH - logW) * t);
}

bool Canvas::drawsAsOverlay() const {
    const Canvas* root = rootCanvas();
    return root->renderMode == RenderMode::ScreenSpaceOverlay ||
           (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera);
}

// Null is a meaningful result: RectTransformUtility then takes screen points as world x and y.
Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (drawsAsOverlay()) return nullptr;
    if (root->renderMode == RenderMode::ScreenSpaceCamera) return root->worldCamera.get();
    return root->worldCamera ? root->worldCamera.get() : Camera::main();
}

Ray Canvas::ScreenPointToRay(Vector2 screenPoint) const {
    return RectTransformUtility::ScreenPointToRay(eventCamera(), screenPoint);
}

Vector2 Canvas::WorldToCanvasPlanePoint(const Camera& sceneCamera, Vector3 world) const {
    // The viewport position is the common ground between the two cameras: a point in the middle of
    // the scene camera's view lands in the middle of the canvas camera's view, whatever their
    // sizes or positions.
    const Vector3 viewport = sceneCamera.WorldToViewportPoint(world);
    const Canvas* root = rootCanvas();
    const Camera* own =
        root->renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : root->worldCamera.get();
    if (!own) {
        const Vector3 screen = sceneCamera.ViewportToScreenPoint({viewport.x, viewport.y, 0.0f});
        return {screen.x, screen.y};
    }
    const Vector3 p = own->ViewportPointToRay({viewport.x, viewport.y, 0.0f}).GetPoint(root->planeDistance);
    return {p.x, p.y};
}

// Expects a root canvas. A world-space one matches neither branch, so it keeps its own position
// and size and is only realigned.
void Canvas::PlaceRoot() {
    RectTransform& rt = rectTransform();
    const float s = scaleFactor();
    if (drawsAsOverlay()) {
        const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        rt.SetPosition({screen.x * 0.5f, screen.y * 0.5f, kOverlayPlaneZ});
        rt.SetRotation(Quaternion::identity);
        rt.SetLocalScale({s, s, s});
        rt.SetPivot({0.5f, 0.5f});
        // Size times scale must equal the screen: at 1600 x 900 with a scale of 2, the rect is
        // centred on (800, 450) and measures 800 x 450 units.
        rt.SetSizeDelta(screen / s);
    } else if (renderMode == RenderMode::ScreenSpaceCamera) {
        // The camera is set here, because a camera canvas without one was taken by the overlay
        // branch.
        const Camera& cam = *worldCamera;
        const Transform& ct = cam.transform();
        // The orthographic size is half the view height: a size of 5 over 1000 pixels gives 0.01
        // world units per pixel, so at a scale factor of 2 one UI unit is 0.02 world units.
        const float worldPerPixel = 2.0f * cam.orthographicSize / static_cast<float>(cam.pixelHeight());
        rt.SetPosition(ct.position() + ct.forward() * planeDistance);
        rt.SetRotation(ct.rotation());
        const float scale = worldPerPixel * s;
        rt.SetLocalScale({scale, scale, scale});
        rt.SetPivot({0.5f, 0.5f});
        rt.SetSizeDelta(Vector2{static_cast<float>(cam.pixelWidth()), static_cast<float>(cam.pixelHeight())} /
                        s);
    }
    rt.Realign();
}

void Canvas::ForceUpdateCanvases() {
    ScratchList<Canvas*> canvases;
    FindObjectsOfType(*canvases);
    for (Canvas* c : *canvases) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) c->PlaceRoot();
    }
}

std::vector<Canvas*> Canvas::DrawOrder() {
    std::vector<Canvas*> units;
    DrawOrder(units);
    return units;
}

void Canvas::DrawOrder(std::vector<Canvas*>& units) {
    // FindObjectsOfType walks the scenes in hierarchy order, which the stable sort keeps among equals.
    units.clear();
    ScratchList<Canvas*> canvases;
    FindObjectsOfType(*canvases);
    for (Canvas* c : *canvases) {
        // Nested canvases without an override are left out here, as they belong to the unit of the
        // canvas they sort with.
        if (c->isActiveAndEnabled() && c->sortingCanvas() == c) units.push_back(c);
    }
    const auto before = [](const Canvas* a, const Canvas* b) {
        const bool ao = a->drawsAsOverlay();
        const bool bo = b->drawsAsOverlay();
        if (ao != bo) return !ao;
        const int al = a->effectiveSortingLayerValue();
        const int bl = b->effectiveSortingLayerValue();
        if (al != bl) return al < bl;
        // The canvas's own order is enough, since every unit in the list is its own sorting
        // canvas.
        return a->sortingOrder < b->sortingOrder;
    };
    // An insertion sort: stable like std::stable_sort, without its temporary buffer (a scene has a
    // handful of canvases, and this runs every frame).
    for (std::size_t i = 1; i < units.size(); ++i) {
        Canvas* moving = units[i];
        std::size_t j = i;
        // Shifting stops at an equal element, which keeps hierarchy order: orders 2, 0, 0 become
        // 0, 0, 2 with the two zeros still in their first order.
        for (; j > 0 && before(moving, units[j - 1]); --j) units[j] = units[j - 1];
        units[j] = moving;
    }
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Without a camera the ray starts 1000 units before the overlay plane and runs along +z, so it
// meets an unrotated overlay rect at distance 1000.
Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (!camera)
        return Ray({screenPoint.x, screenPoint.y, Canvas::kOverlayPlaneZ - 1000.0f}, {0.0f, 0.0f, 1.0f});
    return camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
}

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screenPoint,
                                                                                const Camera* camera) {
    // The rect must be aligned before its rotation and position are read, or the plane could be
    // built from an outdated layout.
    rect.EnsureAligned();
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    const Plane plane(rect.rotation() * Vector3::back, rect.position());
    // A plane facing away from the ray still holds the point: intersect from either side.
    const float denom = Vector3::Dot(ray.direction, plane.normal);
    // A ray parallel to the plane has no single crossing point, and the division below would blow
    // up.
    if (std::fabs(denom) < 1e-6f) return std::nullopt;
    // A negative t is accepted, so a plane behind the ray's origin still yields a point.
    const float t = -(Vector3::Dot(ray.origin, plane.normal) + plane.distance) / denom;
    return ray.GetPoint(t);
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screenPoint,
                                                                                const Camera* camera) {
    const auto world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
    if (!world) return std::nullopt;
    // Going to local space undoes the rect's position, rotation and scale, so callers can compare
    // with rect() directly; z is dropped because the point lies on the rect's plane.
    const Vector3 local = rect.InverseTransformPoint(*world);
    return Vector2{local.x, local.y};
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    const auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    // A rect seen edge-on has no point to test and counts as not hit.
    if (!local) return false;
    const Rect r = rect.rect();
    // Edges count as inside on every side, so a point on a button's border still hits it.
    return local->x >= r.xMin() && local->x <= r.xMax() && local->y >= r.yMin() && local->y <= r.yMax();
}

}  // namespace engine
