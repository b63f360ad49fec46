#pragma once

#include "foundation/CorvaneSingleton.h"

namespace Corvane {

enum class ZoomInterpolation { Linear = 0, EaseIn = 1 };

// Zooms the level camera in a little while the player's ship stands still and back out while it moves.
class ZoomFX : public Corvane::Singleton<ZoomFX> {
public:
    float Offset = 0.0f;        // how much smaller the zoomed-in orthographic size is
    float ZoomInSpeed = 0.0f;   // progress per second
    float ZoomOutSpeed = 0.0f;  // progress per second
    ZoomInterpolation InterpolateType = ZoomInterpolation::Linear;
    bool Zooming = true;        // true zooms out to the normal size
    float zoomProgress = 1.0f;  // 0 zoomed in, 1 normal
    float zoomedInSize = 0.0f;
    float normalSize = 0.0f;

    void Awake() override;
    // Level start-up stage 4: starts zoomed in.
    void InitZoom();
    void Update() override;
};

}  // namespace Corvane
