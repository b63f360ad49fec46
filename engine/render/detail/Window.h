#pragma once

#include <string>

#include <engine/core/Rect.h>
#include <engine/core/Vector2.h>

struct SDL_Window;

namespace engine::detail {

// The application's one window, when there is one, and the letterbox that fits the virtual screen into it.
class Window {
public:
    static bool Create(const std::string& title, int width, int height, bool fullscreen);
    static void Destroy();
    static SDL_Window* handle();
    static bool IsFullscreen();
    static void SetFullscreen(bool fullscreen);
    static void SetSize(int width, int height);

    // The largest rectangle of the virtual screen's aspect centred in a window of that size (top-left
    // origin).
    static Rect Letterbox(float windowWidth, float windowHeight, float virtualWidth, float virtualHeight);
    // The window size a game of that virtual screen opens with on a display whose usable area is given:
    // the field's aspect, as large as fits in nine tenths of the area (so it clears a laptop's panels),
    // never below 1x1. The display's own aspect does not matter: a wide screen gets a tall narrow window.
    struct Size {
        int width = 0;
        int height = 0;
    };
    static Size SizeForDisplay(int displayWidth, int displayHeight, int virtualWidth, int virtualHeight);
    // A window point (top-left origin, window units) to virtual-screen pixels (bottom-left origin).
    static Vector2 WindowToVirtual(Vector2 windowPoint, Vector2 windowSize, Vector2 virtualSize);
};

}  // namespace engine::detail
