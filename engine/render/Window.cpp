/*
 * Owns the one SDL window behind a file-local pointer, and holds the arithmetic that fits a
 * virtual picture into a window or display. After Create succeeds the other window calls act on it
 * until Destroy; without a window they do nothing, answer false or return null. The sizing
 * functions read no window state, so they can run before one is open.
 */
#include <engine/render/detail/Window.h>

#include <SDL.h>

#include <algorithm>

#include <engine/core/Log.h>

namespace engine::detail {

namespace {
SDL_Window* g_window = nullptr;
}

bool Window::Create(const std::string& title, int width, int height, bool fullscreen) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    g_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, width), std::max(1, height), flags);
    if (!g_window) {
        Log::Errorf("cannot open a window: {}", SDL_GetError());
        return false;
    }
    return true;
}

void Window::Destroy() {
    if (g_window) SDL_DestroyWindow(g_window);
    g_window = nullptr;
}

SDL_Window* Window::handle() {
    return g_window;
}

bool Window::IsFullscreen() {
    // The desktop full-screen flag has several bits and shares one with plain
    // SDL_WINDOW_FULLSCREEN, so the whole mask is compared.
    return g_window &&
           (SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::SetFullscreen(bool fullscreen) {
    if (!g_window) return;
    if (SDL_SetWindowFullscreen(g_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warningf("cannot switch full screen: {}", SDL_GetError());
    }
}

void Window::SetSize(int width, int height) {
    if (g_window) SDL_SetWindowSize(g_window, std::max(1, width), std::max(1, height));
}

Window::Size Window::SizeForDisplay(int displayWidth, int displayHeight, int virtualWidth,
                                    int virtualHeight) {
    constexpr double kShare = 0.9;
    if (displayWidth <= 0 || displayHeight <= 0 || virtualWidth <= 0 || virtualHeight <= 0) return {1, 1};
    // The tighter axis decides: a 1000x1000 display and a 100x200 picture give min(9, 4.5), so a
    // 450x900 window.
    const double scale =
        std::min(displayWidth * kShare / virtualWidth, displayHeight * kShare / virtualHeight);
    return {std::max(1, static_cast<int>(virtualWidth * scale)),
            std::max(1, static_cast<int>(virtualHeight * scale))};
}

Rect Window::Letterbox(float windowWidth, float windowHeight, float virtualWidth, float virtualHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || virtualWidth <= 0 || virtualHeight <= 0) return {0, 0, 0, 0};
    // A 1000x600 window showing 400x300 gets scale 2: an 800x600 box at (100, 0), with bars left
    // and right.
    const float scale = std::min(windowWidth / virtualWidth, windowHeight / virtualHeight);
    const float w = virtualWidth * scale;
    const float h = virtualHeight * scale;
    return {(windowWidth - w) * 0.5f, (windowHeight - h) * 0.5f, w, h};
}

Vector2 Window::WindowToVirtual(Vector2 p, Vector2 windowSize, Vector2 virtualSize) {
    const Rect box = Letterbox(windowSize.x, windowSize.y, virtualSize.x, virtualSize.y);
    if (box.width <= 0 || box.height <= 0) return {0, 0};
    const float x = (p.x - box.x) / box.width * virtualSize.x;
    const float yDown = (p.y - box.y) / box.height * virtualSize.y;
    // Window y grows downward and virtual y upward, hence the flip. Points over the bars are not
    // clamped and land outside the virtual picture.
    return {x, virtualSize.y - yDown};
}

}  // namespace engine::detail
