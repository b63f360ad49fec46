/*
 * Slides the level camera's orthographic size between two limits taken at level start, by a
 * progress value that Update raises or lowers each frame according to Zooming.
 */
#include "corvane/camera/ZoomFX.h"

#include <algorithm>

#include <engine/core/Time.h>

#include "corvane/camera/OrthographicCamera.h"
#include "corvane/helpers/Math2D.h"
#include "corvane/level/LevelInitializer.h"

namespace Corvane {

namespace {
engine::Camera* LevelCamera() {
    OrthographicCamera* camera = OrthographicCamera::Instance();
    return camera ? camera->MainCamera.get() : nullptr;
}
}  // namespace

void ZoomFX::Awake() {
    Corvane::Singleton<ZoomFX>::Awake();
    if (engineState().destroyPending) return;
    engine::Ref<ZoomFX> self = this;
    LevelInitializer::Instance()->SubscribeToStage(4, [self] {
        if (self) self->InitZoom();
    });
}

void ZoomFX::InitZoom() {
    engine::Camera* camera = LevelCamera();
    if (!camera) return;
    // SetupCamera must have fitted the camera by now, as both limits derive from its size: 5 with
    // an Offset of 0.5 gives 4.5 zoomed in.
    normalSize = camera->orthographicSize;
    zoomedInSize = normalSize - Offset;
    camera->orthographicSize = zoomedInSize;
}

void ZoomFX::Update() {
    const float dt = engine::Time::deltaTime();
    zoomProgress += Zooming ? ZoomOutSpeed * dt : -ZoomInSpeed * dt;
    // Clamping lets a change of direction show at once, with no overshoot to work off.
    zoomProgress = std::clamp(zoomProgress, 0.0f, 1.0f);
    engine::Camera* camera = LevelCamera();
    if (!camera) return;
    camera->orthographicSize = InterpolateType == ZoomInterpolation::Linear
                                   ? zoomedInSize + zoomProgress * (normalSize - zoomedInSize)
                                   : Math2D::EaseIn(zoomedInSize, normalSize, zoomProgress);
    // The visible rectangle depends on the size just set.
    OrthographicCamera::Instance()->UpdateCameraRect();
}

}  // namespace Corvane
