#include "corvane/camera/OrthographicCamera.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/render/Screen.h>

#include "corvane/background/BackgroundManager.h"
#include "corvane/level/LevelInitializer.h"
#include "ship/PlayerManager.h"

namespace Corvane {

namespace {
float LayerStep() {
    const PlayerManager* players = PlayerManager::Instance();
    return players ? players->SpaceBetween : 1.0f;
}

// The field's height is the phone's view rounded up (17.8 units where a 9:16 screen across the 10-unit
// width shows 17.78): a view that misses less than this share of it still counts as showing the field, so
// the phone keeps the framing across the width that the level is laid out for.
constexpr float kFieldHeightSlack = 0.01f;
}  // namespace

float OrthographicCamera::FinalAspect() const {
    switch (Aspect) {
        case ForcedAspect::Aspect3x4:
            return 0.75f;
        case ForcedAspect::Aspect4x5:
            return 0.8f;
        case ForcedAspect::Aspect9x16:
            return 0.5625f;
        case ForcedAspect::Aspect10x16:
            return 0.625f;
        case ForcedAspect::None:
            break;
    }
    return 0.0f;
}

void OrthographicCamera::AdujstCanvasToForceAspect(engine::Rect& rect, float space) {
    rect.SetXMin(rect.xMin() + space / 2.0f);
    rect.SetXMax(rect.xMax() - space / 2.0f);
}

void OrthographicCamera::Awake() {
    Corvane::Singleton<OrthographicCamera>::Awake();
    if (engineState().destroyPending) return;
    engine::Ref<OrthographicCamera> self = this;
    LevelInitializer::Instance()->SubscribeToStage(2, [self] {
        if (self) self->SetupCamera();
    });
}

void OrthographicCamera::SetupCamera() {
    if (!MainCamera) MainCamera = GetComponent<engine::Camera>();
    UpdateCameraRect();

    if (View == LevelView::Vertical) {
        engine::Screen::orientation = engine::ScreenOrientation::Portrait;
        engine::Screen::autorotateToLandscapeLeft = false;
        engine::Screen::autorotateToLandscapeRight = false;
        engine::Screen::autorotateToPortrait = true;
        engine::Screen::autorotateToPortraitUpsideDown = true;
    } else {
        engine::Screen::orientation = engine::ScreenOrientation::LandscapeLeft;
        engine::Screen::autorotateToLandscapeLeft = true;
        engine::Screen::autorotateToLandscapeRight = true;
        engine::Screen::autorotateToPortrait = false;
        engine::Screen::autorotateToPortraitUpsideDown = false;
    }

    engine::Rect field;
    switch (CameraFieldOption) {
        case CameraFieldType::Custom:
            field = CameraField;
            break;
        case CameraFieldType::Background:
            field = BackgroundManager::Instance()->BackgroundRect();
            // A missing or broken tile leaves the background without a size; fitting to nothing would
            // collapse the view and blank the whole frame, ship and enemies included.
            if (field.width <= 0 || field.height <= 0) {
                engine::Log::Error(
                    "OrthographicCamera: the background has no size (is its tile missing or broken?); the "
                    "camera fits its own field instead");
                field = CameraField;
            }
            break;
        case CameraFieldType::None:
            UpdateCameraRect();
            return;
    }
    FitCameraToField(field);
    if (View == LevelView::Vertical) ShowWholePlayField();
    UpdateCameraRect();
}

void OrthographicCamera::FitCameraToField(const engine::Rect& r) {
    engine::Camera* camera = MainCamera.get();
    if (!camera) return;
    if (r.width <= 0 || r.height <= 0) {
        engine::Log::Error("OrthographicCamera: the camera field is empty; the camera keeps its size");
        return;
    }
    const float a = camera->aspect();
    const float z = LayerStep() * -3.0f;
    engine::Transform& t = camera->transform();
    if (View == LevelView::Horizontal) {
        // The whole height shows; the view starts at the field's left edge.
        camera->orthographicSize = r.height / 2.0f;
        t.SetPosition({r.xMin() + camera->orthographicSize * a, r.yMin() + r.height / 2.0f, z});
    } else {
        // The whole width shows; the view starts at the field's bottom edge.
        camera->orthographicSize = r.width / a * 0.5f;
        t.SetPosition({r.xMin() + r.width * 0.5f, r.yMin() + camera->orthographicSize, z});
    }
    camera->farClipPlane = LayerStep() * 105.0f;
}

void OrthographicCamera::ShowWholePlayField() {
    engine::Camera* camera = MainCamera.get();
    const PlayerManager* players = PlayerManager::Instance();
    if (!camera || !players) return;
    const engine::Rect& field = players->GameField;
    if (field.width <= 0 || field.height <= 0) return;
    if (2.0f * camera->orthographicSize >= field.height * (1.0f - kFieldHeightSlack)) return;
    // Enemies come in from the top: the player must see all of the field's height, and the window's
    // extra width shows what lies beside it.
    camera->orthographicSize = field.height / 2.0f;
    const engine::Vector2 centre = field.center();
    camera->transform().SetPosition({centre.x, centre.y, LayerStep() * -3.0f});
}

void OrthographicCamera::UpdateCameraRect() {
    OrthographicCamera* singleton = Instance();
    const engine::Camera* camera = singleton ? singleton->MainCamera.get() : nullptr;
    if (!camera) return;
    const float h = 2.0f * camera->orthographicSize;
    const float w = h * camera->aspect();
    const engine::Vector3 p = singleton->transform().position();
    cameraRect_ = engine::Rect{p.x - w / 2.0f, p.y - h / 2.0f, w, h};
}

}  // namespace Corvane
