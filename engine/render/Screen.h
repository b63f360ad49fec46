#pragma once

namespace engine {

enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
};

// The game's screen: a virtual size that the game field is laid out in, whatever the window (the window
// shows it scaled and letterboxed). Orientation and the auto-rotation switches are held as values on a
// desktop, where nothing rotates.
class Screen {
public:
    static int width();
    static int height();
    // Engine and tests: the virtual size (at least 1 x 1).
    static void SetVirtualSize(int width, int height);

    static inline ScreenOrientation orientation = ScreenOrientation::Portrait;
    static inline bool autorotateToPortrait = true;
    static inline bool autorotateToPortraitUpsideDown = true;
    static inline bool autorotateToLandscapeLeft = true;
    static inline bool autorotateToLandscapeRight = true;

    static bool fullScreen();
    static void SetFullScreen(bool fullScreen);
    // Sets the window to width x height (and full screen or not). The virtual size stays.
    static void SetResolution(int width, int height, bool fullScreen);
    // The native size of the display the game runs on (the virtual size when there is no display).
    static Resolution currentResolution();
    static float dpi();

    // Back to the defaults (a 720 x 1280 portrait screen).
    static void Reset();
};

}  // namespace engine
