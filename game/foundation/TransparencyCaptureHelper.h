#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <engine/core/Color.h>
#include <engine/core/Rect.h>
#include <engine/render/Texture.h>

// Captures what the main camera sees with its transparency: the camera renders once over black and once
// over white, and the difference of the two renders gives each pixel's alpha.
class TransparencyCaptureHelper {
public:
    // One pixel from its render over black and over white. A pixel that is black and transparent over
    // black keeps the white render's value.
    static engine::Color CombinePixel(engine::Color onBlack, engine::Color onWhite);

    // The rectangle (screen pixels) of the main camera, with transparency; none (and logged) without a
    // main camera.
    static std::shared_ptr<engine::Texture2D> Capture(const engine::Rect& pixels);
    // The whole screen.
    static std::shared_ptr<engine::Texture2D> CaptureScreenshot();

    // Saves a transparent capture of the whole screen as a PNG in the data folder (created or replaced).
    // The file name must be a plain name; false (and logged) otherwise or when nothing could be captured.
    static bool SaveScreenshot(const std::string& fileName);
    // Where a capture of that name goes.
    static std::filesystem::path CapturePath(const std::string& fileName);
};
