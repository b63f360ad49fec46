#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Which SDL renderer a window draws with: OpenGL when it can be had, else software (Auto); or one of them.
enum class RendererChoice { Auto, Software, OpenGL };

struct ApplicationOptions {
    // No window; time advances by fixedFrameTime per frame, never by the wall clock.
    bool headless = false;
    // A headless run draws nothing unless asked: with this set it draws every frame into memory through
    // SDL's software renderer (no window and no video driver needed), so a screenshot can be saved.
    bool drawWhenHeadless = false;
    // The window's size; 0 sizes it to the display it opens on, in the virtual screen's aspect.
    int windowWidth = 0;
    int windowHeight = 0;
    // The screen size the game lays itself out in; the window shows it scaled to fit.
    int virtualWidth = 720;
    int virtualHeight = 1280;
    bool vsync = true;
    // OpenGL falls back to software (logged) when it cannot be had.
    RendererChoice renderer = RendererChoice::Auto;
    bool fullscreen = false;
    std::string title = "Starwake";
    double fixedFrameTime = 1.0 / 60.0;
};

// The program's frame loop and the application services. Init opens the window (or none when headless)
// and the drawing device; Run drives Runtime::Frame in real time, polling window events into Input each
// frame, and shows each rendered frame. Alt+Enter or F11 toggles full screen; closing the window ends the
// game through RequestClose.
class Application {
public:
    static bool Init(const ApplicationOptions& options);
    static void Shutdown();
    static bool isInitialized();
    static bool isHeadless();

    // Runs frames until quit (or `maxFrames` when >= 0); returns the number of frames run.
    static int Run(int maxFrames = -1);
    // One frame: events, Runtime::Frame, present. False once quit was asked for.
    static bool Step();

    // Saves the last rendered frame as PNG; false (logged) without a device or when writing fails.
    static bool SaveScreenshot(const std::filesystem::path& path);

    static void Quit();
    // Ends the game the way a phone ends an app, so the managers can save first: focus lost (when
    // focused), pause, then the quit callbacks and the end of the loop. Closing the window, SIGTERM and
    // SIGINT come here; a second request while quitting does nothing.
    static void RequestClose();
    // Minimising pauses and restoring resumes; OnApplicationPause runs only on a change.
    static void SetPaused(bool paused);
    static bool isPaused();
    // Frames per second the loop aims for when vsync is off; -1 runs as fast as the display allows.
    static inline int targetFrameRate = -1;
    static bool isFocused();

    // Opens a web address in the system browser. Only http, https and mailto addresses are opened; any
    // other text is refused and logged, so no outside text ever reaches a program as a command.
    static bool OpenURL(std::string_view url);
    // The system clipboard (held in memory when there is no window system).
    static std::string clipboardText();
    static void SetClipboardText(const std::string& text);

    static void ToggleFullscreen();
};

// The quality level (0 lowest, named levels) and vertical sync.
class QualitySettings {
public:
    static int GetQualityLevel();
    // Levels outside the list are clamped.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static const std::vector<std::string>& names();
    static int vSyncCount();
    static void SetVSyncCount(int count);
};

}  // namespace engine
