/*
 * Turns the debug keys into capture work and keeps the preview in step with capturedImage. Update
 * starts a capture, drops the image or saves at once. LateUpdate derives the preview's texture and
 * visibility from whether an image is held, so code that changes capturedImage need not touch the
 * UI.
 */
#include "foundation/Transparencycapture.h"

#include <string>

#include <engine/core/GameObject.h>
#include <engine/input/Input.h>

#include "foundation/DebugMode.h"
#include "foundation/TransparencyCaptureHelper.h"

void Transparencycapture::Start() {
    startPointerPosition_ = engine::Input::mousePosition();
    if (engine::Text* label = previewLabel.get()) {
        label->color = engine::Color::green;
        label->SetText("press S to clear");
    }
}

void Transparencycapture::Update() {
    if (!DebugMode::Enabled()) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::C)) StartCoroutine(CaptureRoutine());
    if (engine::Input::GetKeyDown(engine::KeyCode::S)) capturedImage.reset();
    if (engine::Input::GetKeyDown(engine::KeyCode::X))
        TransparencyCaptureHelper::SaveScreenshot("capture.png");
}

void Transparencycapture::LateUpdate() {
    const bool shown = static_cast<bool>(capturedImage);
    if (engine::RawImage* image = preview.get()) {
        image->texture = capturedImage;
        if (image->gameObject().activeSelf() != shown) image->gameObject().SetActive(shown);
    }
    if (engine::Text* label = previewLabel.get()) {
        if (label->gameObject().activeSelf() != shown) label->gameObject().SetActive(shown);
    }
}

engine::Routine Transparencycapture::CaptureRoutine() {
    capturedImage.reset();
    // The old image is dropped before this wait, so a LateUpdate in between can hide the preview.
    co_await engine::WaitForEndOfFrame{};
    capturedImage = TransparencyCaptureHelper::CaptureScreenshot();
    // SaveScreenshot renders again instead of writing capturedImage.
    TransparencyCaptureHelper::SaveScreenshot("capture" + std::to_string(counter_) + ".png");
    ++counter_;
    capturedImage.reset();
}
