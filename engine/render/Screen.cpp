/*
 * Holds the virtual screen size in two file-level variables and passes window requests on to
 * detail::Window. Display queries go to SDL and fall back to fixed or virtual values when video
 * isn't running or the query fails.
 */
#include <engine/render/Screen.h>

#include <SDL.h>

#include <algorithm>

#include <engine/render/detail/Window.h>

namespace engine {

namespace {
int g_width = 720;
int g_height = 1280;
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}

void Screen::SetVirtualSize(int width, int height) {
    // Sizes below 1 are raised, so (0, -5) becomes 1 x 1.
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}

bool Screen::fullScreen() {
    return detail::Window::IsFullscreen();
}
void Screen::SetFullScreen(bool fullScreen) {
    detail::Window::SetFullscreen(fullScreen);
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    detail::Window::SetSize(width, height);
    detail::Window::SetFullscreen(fullScreen);
}

Resolution Screen::currentResolution() {
    SDL_DisplayMode mode;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        // SDL reports a refresh rate of 0 when it is unspecified; 60 is used then.
        return {mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60};
    }
    return {g_width, g_height, 60};
}

float Screen::dpi() {
    float ddpi = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        return ddpi;
    return 96.0f;
}

// Restores the values held here; the window keeps its size and full-screen state.
void Screen::Reset() {
    g_width = 720;
    g_height = 1280;
    orientation = ScreenOrientation::Portrait;
    autorotateToPortrait = true;
    autorotateToPortraitUpsideDown = true;
    autorotateToLandscapeLeft = true;
    autorotateToLandscapeRight = true;
}

}  // namespace engine
