#pragma once

#include <optional>
#include <string>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Listed.h>
#include <engine/core/Object.h>
#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>
#include <engine/render/Ray.h>

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode {
    ScreenSpaceOverlay,  // on top of every camera, in screen pixels
    ScreenSpaceCamera,   // in front of `worldCamera` at `planeDistance`, sorted with its sprites
    WorldSpace,          // a rect in the world, seen by any camera
};

// The root of a tree of UI elements: where the tree is drawn, how it sorts against other canvases and
// sprites, and how many screen pixels one UI unit is. A canvas inside another canvas belongs to it unless
// it overrides the sorting, in which case it draws and hit-tests as a canvas of its own.
// The scale factor follows the reference resolution when one is set: the screen is compared with it by
// width, by height or between the two (`matchWidthOrHeight` 0 = width, 1 = height), on a log scale.
class Canvas : public Component, public Listed<Canvas> {
public:
    // Overlay canvases lie in the plane z = kOverlayPlaneZ, far behind anything the game places, so that the
    // overlay camera's thin depth range holds the overlays alone and no game camera ever sees them.
    static constexpr float kOverlayPlaneZ = -100000.0f;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    bool overrideSorting = false;
    int sortingOrder = 0;
    Vector2 referenceResolution{0.0f, 0.0f};
    float matchWidthOrHeight = 0.0f;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    // An unknown name logs a warning and keeps "Default".
    void SetSortingLayerName(const std::string& name);
    int sortingLayerID() const { return sortingLayerID_; }
    // The sorting that applies: this canvas's own when it is a root or overrides, else its parent canvas's.
    int effectiveSortingLayerValue() const;
    int effectiveSortingOrder() const;

    float scaleFactor() const;
    // The scale used while no reference resolution is set.
    void SetScaleFactor(float factor) { manualScaleFactor_ = factor > 0.0f ? factor : 1.0f; }

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    const Canvas* rootCanvas() const;
    // The canvas this one draws with: itself when it is a root or overrides the sorting.
    const Canvas* sortingCanvas() const;
    RectTransform& rectTransform() const;

    // The camera that maps screen points for this canvas: none for an overlay (and for a camera canvas
    // without a camera, which then behaves as an overlay); a world canvas uses its camera or the main one.
    Camera* eventCamera() const;
    bool drawsAsOverlay() const;
    // The ray that a screen point casts into this canvas's space.
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    // Where a world point seen by `sceneCamera` lies on this canvas's plane, in world units (x and y): the
    // point's viewport position cast through the canvas's camera to its plane distance. For a canvas
    // without a camera (an overlay) the screen point itself.
    Vector2 WorldToCanvasPlanePoint(const Camera& sceneCamera, Vector3 world) const;

    void Awake() override;

    // Places and sizes every root canvas for the current screen and lays out its rects; the event system
    // runs it before hit testing and the UI drawing before drawing.
    static void ForceUpdateCanvases();
    // Every canvas that draws on its own (roots and overriding canvases), active and enabled, back to
    // front: overlays after the others, then by sorting layer, sorting order and hierarchy order.
    static std::vector<Canvas*> DrawOrder();
    // The same into `units` (emptied first), for callers that keep a list from frame to frame.
    static void DrawOrder(std::vector<Canvas*>& units);

private:
    void PlaceRoot();

    std::string sortingLayerName_ = "Default";
    int sortingLayerID_ = 0;
    float manualScaleFactor_ = 1.0f;
};

// Conversions between screen points and UI rects. `camera` is the canvas's event camera: none for an
// overlay canvas, where world space is screen pixels.
class RectTransformUtility {
public:
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    static std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                     Vector2 screenPoint,
                                                                     const Camera* camera);
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                     Vector2 screenPoint,
                                                                     const Camera* camera);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera);
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
};

}  // namespace engine
