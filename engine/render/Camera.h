#pragma once

#include <memory>
#include <vector>

#include <engine/core/Color.h>
#include <engine/core/Component.h>
#include <engine/core/Rect.h>
#include <engine/core/Vector3.h>
#include <engine/render/DrawList.h>
#include <engine/render/Ray.h>
#include <engine/render/Texture.h>

namespace engine {

enum class CameraClearFlags { SolidColor, Nothing };

// An orthographic camera looking along its forward axis (+z unrotated): what part of the world is drawn
// and where. Screen points are pixels from the bottom-left of the camera's target (the virtual screen,
// or its target texture), with z the distance in front of the camera; viewport points are the same
// normalised to 0..1. The main camera is the first enabled camera tagged "MainCamera".
class Camera : public Component {
public:
    Camera();
    Camera(const Camera& other);
    Camera& operator=(const Camera&) = delete;
    ~Camera() override;

    // Half the visible height in world units.
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.02f, 0.03f, 0.07f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    // Cameras draw in ascending depth; a later one draws over an earlier one.
    float depth = 0;
    // Normalised part of the target this camera draws into.
    Rect rect{0, 0, 1, 1};
    // Layers (GameObject::layer) this camera draws.
    uint32_t cullingMask = 0xffffffffu;
    // Drawn into this texture instead of the screen when set.
    std::shared_ptr<RenderTexture> targetTexture;

    // Width / height of the target area, unless set explicitly.
    float aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_ = 0; }
    bool orthographic() const { return true; }

    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The ray through a viewport point, starting on the near plane and running along the view direction;
    // GetPoint(d) is the point at distance d in front of the near plane.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    // The projection into device pixels of the target (y down).
    CameraProjection projection() const;

    // Draws the scene through this camera now, into its target texture (or the screen).
    void Render();

    // Cheap enough to call every frame from many places: cameras keep their own short list.
    static Camera* main();
    static std::vector<Camera*> allCameras();
    // The same into a list the caller keeps, so a per-frame caller allocates nothing.
    static void GetAllCameras(std::vector<Camera*>& out);

private:
    float aspectOverride_ = 0;
};

}  // namespace engine
