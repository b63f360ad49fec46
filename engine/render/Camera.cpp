/*
 * Converts points between world, viewport and screen space for an orthographic camera, and finds
 * the live cameras of the program. Viewport space is the hub: world and screen conversions are
 * chained through it, with pixelRect giving the target area in pixels. Constructors enter each
 * camera in one shared list and the destructor takes it out, so the static lookups filter that
 * list anew on each call. Sizes and projections are likewise worked out from the current
 * transform, fields and target.
 */
#include <engine/render/Camera.h>

#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/render/Graphics.h>
#include <engine/render/Screen.h>

namespace engine {

namespace {
// Every camera in existence, in creation order (scenes hold few, so a lookup walks this, not the world).
// Never destroyed: cameras still alive at exit are freed by the scenes' statics, perhaps after this.
std::vector<Camera*>& Registry() {
    static auto* cameras = new std::vector<Camera*>;
    return *cameras;
}

// Drawn and found: enabled on an active object of a loaded scene (not a prefab template).
bool IsLive(const Camera* c) {
    // A camera registers in its constructor, so the list also holds ones that are not awakened,
    // are disabled or await destruction; these tests keep them out of the lookups.
    return c->engineState().awakened && !c->engineState().destroyed && c->isActiveAndEnabled() &&
           !c->gameObject().scene().isTemplateStore() && !c->gameObject().destroyPending();
}
}  // namespace

Camera::Camera() {
    Graphics::EnsureInstalled();
    Registry().push_back(this);
}

// Fields are copied by hand, so a new one must be added here or a copy starts with its default.
// The copy shares the target texture and needs its own entry in the list.
Camera::Camera(const Camera& other)
    : Component(other),
      orthographicSize(other.orthographicSize),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      backgroundColor(other.backgroundColor),
      clearFlags(other.clearFlags),
      depth(other.depth),
      rect(other.rect),
      cullingMask(other.cullingMask),
      targetTexture(other.targetTexture),
      aspectOverride_(other.aspectOverride_) {
    Registry().push_back(this);
}

Camera::~Camera() {
    std::erase(Registry(), this);
}

namespace {
int TargetWidth(const Camera& c) {
    return c.targetTexture ? c.targetTexture->width() : Screen::width();
}
int TargetHeight(const Camera& c) {
    return c.targetTexture ? c.targetTexture->height() : Screen::height();
}
}  // namespace

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(TargetWidth(*this));
    const float h = static_cast<float>(TargetHeight(*this));
    // On a 720 x 1280 screen, a rect of {0.5, 0, 0.5, 1} gives {360, 0, 360, 1280}.
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

int Camera::pixelWidth() const {
    // Rounded to the nearest pixel and never below 1, even for an empty rect.
    return std::max(1, static_cast<int>(std::lround(pixelRect().width)));
}
int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(pixelRect().height)));
}

float Camera::aspect() const {
    // Zero or less means no override. A full 720 x 1280 target then gives 0.5625; an area without
    // height gives 1 instead of dividing by zero.
    if (aspectOverride_ > 0) return aspectOverride_;
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

CameraProjection Camera::projection() const {
    CameraProjection p;
    p.position = transform().position();
    p.inverseRotation = Quaternion::Inverse(transform().rotation());
    p.halfHeight = orthographicSize;
    p.halfWidth = orthographicSize * aspect();
    p.pixelWidth = static_cast<float>(pixelWidth());
    p.pixelHeight = static_cast<float>(pixelHeight());
    p.nearClip = nearClipPlane;
    p.farClip = farClipPlane;
    return p;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    // Undoing the camera's position and rotation leaves z as the distance along its forward axis,
    // in world units. With orthographicSize 5, a point 2.5 above the centre gets y = 2.5 / 10 +
    // 0.5 = 0.75.
    const Vector3 c = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    return {c.x / (2.0f * halfW) + 0.5f, c.y / (2.0f * halfH) + 0.5f, c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    // The inverse of WorldToViewportPoint, so both must use the same half sizes.
    const Vector3 c{(viewport.x - 0.5f) * 2.0f * halfW, (viewport.y - 0.5f) * 2.0f * halfH, viewport.z};
    return transform().position() + transform().rotation() * c;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    // The area's corner comes off first: with x 360 and width 360, screen x 540 becomes 0.5.
    return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    // The near plane replaces the caller's z, which has no effect on the ray.
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    return Ray(origin, transform().forward());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::Render() {
    Graphics::RenderCamera(*this);
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cams;
    GetAllCameras(cams);
    return cams;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : Registry()) {
        if (IsLive(c)) out.push_back(c);
    }
    // In depth order, equal depths in registration order. An insertion sort: a handful of cameras, and
    // unlike std::stable_sort it needs no scratch memory, so a frame allocates nothing here.
    for (size_t i = 1; i < out.size(); ++i) {
        Camera* c = out[i];
        size_t j = i;
        // The strict comparison stops at an equal depth, which keeps the list's order for ties.
        for (; j > 0 && c->depth < out[j - 1]->depth; --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

Camera* Camera::main() {
    for (Camera* c : Registry()) {
        // The earliest created match wins, whatever its depth; null when there is none.
        if (IsLive(c) && c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

}  // namespace engine
