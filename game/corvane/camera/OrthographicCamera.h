#pragma once

#include <engine/core/Object.h>
#include <engine/core/Rect.h>
#include <engine/render/Camera.h>

#include "corvane/helpers/LevelView.h"
#include "foundation/CorvaneSingleton.h"

namespace Corvane {

enum class CameraFieldType { Background = 0, Custom = 1, None = 2 };
enum class ForcedAspect { None = 0, Aspect3x4 = 1, Aspect4x5 = 2, Aspect9x16 = 3, Aspect10x16 = 4 };

// The level's camera: fits the orthographic camera to the background (or an authored rectangle), fixes
// the screen orientation from the level view and publishes the visible world rectangle, which enemies
// use to know when they are on screen. A vertical level in a window wider than the player's field shows
// the whole field instead, with the window's sides as columns beside it.
class OrthographicCamera : public Corvane::Singleton<OrthographicCamera> {
public:
    LevelView View = LevelView::Vertical;
    engine::Ref<engine::Camera> MainCamera;  // the object's own camera when not set
    CameraFieldType CameraFieldOption = CameraFieldType::Background;
    // Used with Custom; with Background it is the field to fall back on when the background has no size.
    engine::Rect CameraField;
    ForcedAspect Aspect = ForcedAspect::None;

    LevelView ViewType() const { return View; }
    const engine::Rect& CameraRect() const { return cameraRect_; }
    void SetCameraRect(const engine::Rect& rect) { cameraRect_ = rect; }
    // The ratio of Aspect; 0 for None.
    float FinalAspect() const;
    float GetUnusedSpace(const engine::Rect& rect) const { return rect.width - rect.height * FinalAspect(); }
    // Moves the rectangle's left edge right and its right edge left by space / 2 each.
    static void AdujstCanvasToForceAspect(engine::Rect& rect, float space);

    void Awake() override;
    // Level start-up stage 2.
    void SetupCamera();
    void FitCameraToField(const engine::Rect& field);
    // A vertical view that misses the top of the player's field (PlayerManager::GameField; a wide window
    // across the fitted width) is refitted to the field's whole height, centred on it. Nothing changes
    // while the view shows the field, or without a field.
    void ShowWholePlayField();
    // From the singleton camera's size, aspect and position.
    void UpdateCameraRect();

private:
    engine::Rect cameraRect_;
};

}  // namespace Corvane
