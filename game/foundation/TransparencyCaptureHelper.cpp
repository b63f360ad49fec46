/*
 * Recovers transparency from two opaque renders of the same view. Capture switches the main camera
 * to a solid background, renders over black and then over white, merges the two with CombinePixel
 * and puts the camera's settings back. CaptureScreenshot and SaveScreenshot build on it, and no
 * state is kept between calls.
 */
#include "foundation/TransparencyCaptureHelper.h"

#include <engine/assets/DataPaths.h>
#include <engine/core/Log.h>
#include <engine/render/Camera.h>
#include <engine/render/CameraReadback.h>
#include <engine/render/Screen.h>

engine::Color TransparencyCaptureHelper::CombinePixel(engine::Color b, engine::Color w) {
    // True only when all four channels are practically zero; opaque black (alpha 1) goes on to the
    // formula.
    if (b.r * b.r + b.g * b.g + b.b * b.b + b.a * b.a < 1e-10f) return w;
    // A colour c with alpha a renders as c*a over black and c*a + 1 - a over white. Red alone
    // decides: 0.3 over black and 0.8 over white give alpha 0.5 and an output red of 0.6.
    const float alpha = b.r + 1.0f - w.r;
    // A pixel that is no darker over black than over white is fully transparent.
    if (!(alpha > 0.0f)) return engine::Color(0, 0, 0, 0);
    return engine::Color(b.r / alpha, b.g / alpha, b.b / alpha, alpha);
}

std::shared_ptr<engine::Texture2D> TransparencyCaptureHelper::Capture(const engine::Rect& pixels) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Error("TransparencyCaptureHelper: no main camera to capture");
        return nullptr;
    }
    // These belong to the live camera, so both are kept for restoring after the renders.
    const engine::CameraClearFlags clearFlags = camera->clearFlags;
    const engine::Color background = camera->backgroundColor;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;

    camera->backgroundColor = engine::Color(0, 0, 0, 1);
    std::shared_ptr<engine::Texture2D> onBlack = engine::RenderCameraToTexture(*camera, pixels);
    camera->backgroundColor = engine::Color(1, 1, 1, 1);
    std::shared_ptr<engine::Texture2D> onWhite = engine::RenderCameraToTexture(*camera, pixels);

    const int width = onWhite->width();
    const int height = onWhite->height();
    // The merged pixels overwrite the white render, which becomes the result.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            onWhite->SetPixel(x, y, CombinePixel(onBlack->GetPixel(x, y), onWhite->GetPixel(x, y)));
    }
    onWhite->Apply();
    onBlack.reset();
    camera->backgroundColor = background;
    camera->clearFlags = clearFlags;
    return onWhite;
}

std::shared_ptr<engine::Texture2D> TransparencyCaptureHelper::CaptureScreenshot() {
    return Capture(engine::Rect{0, 0, static_cast<float>(engine::Screen::width()),
                                static_cast<float>(engine::Screen::height())});
}

std::filesystem::path TransparencyCaptureHelper::CapturePath(const std::string& fileName) {
    return engine::DataPaths::PersistentDataPath() / fileName;
}

bool TransparencyCaptureHelper::SaveScreenshot(const std::string& fileName) {
    const std::filesystem::path name(fileName);
    // Checked before anything is rendered: "a.png" passes, "sub/a.png" and ".." do not.
    if (fileName.empty() || name.has_parent_path() || name.is_absolute() || fileName == "." ||
        fileName == "..") {
        engine::Log::Errorf("TransparencyCaptureHelper: '{}' is not a plain file name", fileName);
        return false;
    }
    std::shared_ptr<engine::Texture2D> capture = CaptureScreenshot();
    if (!capture) return false;
    const std::filesystem::path path = CapturePath(fileName);
    const bool saved = capture->SavePNG(path);
    if (!saved) engine::Log::Errorf("TransparencyCaptureHelper: cannot write {}", path.string());
    return saved;
}
