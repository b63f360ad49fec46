#pragma once

#include <memory>

#include <engine/core/Rect.h>

namespace engine {

class Camera;
class Texture2D;

// Renders a camera now into a render texture the size of its target and reads `pixels` (bottom-left
// origin, in the target's pixels) back into a new texture, red, green, blue and alpha as the device left
// them. The camera's own target is restored afterwards. Without a device the texture stays transparent black.
std::shared_ptr<Texture2D> RenderCameraToTexture(Camera& camera, const Rect& pixels);

}  // namespace engine
