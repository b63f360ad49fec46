#pragma once

#include <memory>

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Routine.h>
#include <engine/core/Transform.h>
#include <engine/core/Vector3.h>
#include <engine/render/Texture.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

// Development screenshots with transparency, saved in the data folder: C captures the screen into
// "capture<N>.png" (and shows it until the capture is done), S drops the shown capture, X saves
// "capture.png". The keys work only where DebugMode allows the tools.
class Transparencycapture : public engine::Component {
public:
    std::shared_ptr<engine::Texture2D> capturedImage;
    // Nothing reads it.
    engine::Ref<engine::Transform> cameraTransform;
    // Shows capturedImage over the middle of the screen (10 % to 90 %) while there is one.
    engine::Ref<engine::RawImage> preview;
    // The green "press S to clear" label shown with the preview.
    engine::Ref<engine::Text> previewLabel;

    int captureCount() const { return counter_; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // The capture routine that C starts.
    engine::Routine CaptureRoutine();

private:
    int counter_ = 0;
    // Nothing reads it.
    engine::Vector3 startPointerPosition_;
};
