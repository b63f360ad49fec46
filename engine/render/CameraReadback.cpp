/*
 * Takes a picture of what a camera sees by swapping in a temporary target, rendering, and copying
 * the wanted pixels out.
 */
#include "engine/render/CameraReadback.h"

#include <algorithm>

#include <engine/render/Camera.h>
#include <engine/render/Screen.h>
#include <engine/render/Texture.h>

namespace engine {

std::shared_ptr<Texture2D> RenderCameraToTexture(Camera& camera, const Rect& pixels) {
    // Fractions are cut off and the result is at least 1 pixel: 10.9 becomes 10, 0 becomes 1.
    const int w = std::max(1, static_cast<int>(pixels.width));
    const int h = std::max(1, static_cast<int>(pixels.height));
    auto result = std::make_shared<Texture2D>(w, h);

    // The target's size, as the camera sees it now (the screen or its own texture).
    const std::shared_ptr<RenderTexture> ownTarget = camera.targetTexture;
    const int targetW = ownTarget ? ownTarget->width() : Screen::width();
    const int targetH = ownTarget ? ownTarget->height() : Screen::height();
    // Matching the old target's size keeps the camera's aspect and pixel coordinates unchanged.
    auto target = std::make_shared<RenderTexture>(targetW, targetH);

    camera.targetTexture = target;
    camera.Render();
    RenderTexture* previous = RenderTexture::active();
    // ReadPixels is given no source: it reads the active render texture.
    RenderTexture::SetActive(target.get());
    result->ReadPixels(pixels, 0, 0);
    RenderTexture::SetActive(previous);
    camera.targetTexture = ownTarget;
    result->Apply();
    return result;
}

}  // namespace engine
