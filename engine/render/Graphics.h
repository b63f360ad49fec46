#pragma once

#include <filesystem>
#include <memory>

#include <engine/core/Color.h>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class Camera;
class DrawList;
class RenderTexture;
class Texture;
class Texture2D;

// The drawing device and the frame's render walk. Every frame (the runtime's Render phase) each enabled
// camera, in depth order, gathers the renderers of the loaded scenes in hierarchy order, sorts their
// geometry and draws it into the virtual screen (or its target texture). Without a device (a headless
// run that draws nothing) the walk is skipped. The layer plugs itself into the runtime on first use and
// again after each Runtime::Reset.
class Graphics {
public:
    // Uses an SDL renderer made elsewhere (the application window's); the virtual screen is a target texture.
    static bool AttachRenderer(SDL_Renderer* renderer, int virtualWidth, int virtualHeight);
    // A software device that draws into memory, with no window and no video driver: headless drawing,
    // tests and benchmarks.
    static bool CreateSoftwareDevice(int width, int height);
    static void DestroyDevice();
    static bool hasDevice();
    static SDL_Renderer* sdlRenderer();
    // The renderer of the window the frames are shown on (the drawing renderer itself with a GPU) and the
    // texture holding the last frame on it, brought up to date.
    static SDL_Renderer* windowRenderer();
    static SDL_Texture* windowScreen();
    // True when frames are drawn in memory by the engine's own rasteriser (no GPU).
    static bool drawsInMemory();
    // The device generation: textures uploaded under another generation are uploaded again.
    static uint64_t deviceGeneration();

    // Renders every camera now (the Render phase calls this once a frame).
    static void RenderFrame();
    // Renders one camera into its target (used by Camera::Render and the frame walk).
    static void RenderCamera(Camera& camera);
    // Frames rendered since the device was made.
    static uint64_t framesRendered();
    // Draw calls and batches of the last frame, for the debug tools and benchmarks.
    static int lastDrawCalls();

    // The last rendered frame of the virtual screen as a CPU texture; none without a device.
    static std::shared_ptr<Texture2D> CaptureScreen();
    static bool SaveScreenshot(const std::filesystem::path& path);

    // Engine: plugs the render walk into the runtime (idempotent; done again after a reset).
    static void EnsureInstalled();

private:
    static void DrawWithSdl(const DrawList& list);
    static void DrawInMemory(const DrawList& list, const SDL_Rect& viewport);
};

}  // namespace engine
