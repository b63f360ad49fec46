/*
 * Runs the game against SDL: Init brings up video, window and renderer in that order, Step runs
 * one Runtime frame and shows it, and Shutdown takes the parts down again. SDL events are polled
 * from inside Runtime::Frame, by a system in the Input phase, and become Input events in virtual
 * screen coordinates or focus, pause and quit calls. The functions share one AppState, and each
 * step of Init leaves it in a form Shutdown can undo halfway. Headless runs have no SDL video, so
 * polling does nothing and time advances by a fixed amount per frame.
 */
#include <engine/render/Application.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/input/Input.h>
#include <engine/render/Graphics.h>
#include <engine/render/Screen.h>
#include <engine/render/detail/Window.h>

namespace engine {

namespace {

// One instance lives for the whole process. Shutdown puts back only the fields tied to the window,
// so the clipboard copy and the quality level survive a second Init.
struct AppState {
    bool initialized = false;
    ApplicationOptions options;
    bool sdlVideo = false;
    bool focused = true;
    bool paused = false;
    // Follows the Runtime's list of systems, not the window: a reset hook clears it and Shutdown
    // leaves it alone.
    bool pollInstalled = false;
    // Performance counter at the start of the latest frame; Step takes both the frame time and the
    // pacing from it.
    uint64_t lastCounter = 0;
    // The last text set through SetClipboardText, used when SDL offers none.
    std::string clipboard;
    int quality = 3;
    // Kept as a count from 0 to 4, though SDL is only told on or off.
    int vsync = 1;
    // SDL's finger ids are large and arbitrary; the game sees small ones, lowest free first.
    std::map<SDL_FingerID, int> fingerIds;
};

// Built on first use, so it is ready even for a call made while other globals are still being
// constructed.
AppState& App() {
    static AppState state;
    return state;
}

// The position is the quality level, so the default level 3 is "High".
const std::vector<std::string> kQualityNames = {"Very Low", "Low", "Medium", "High", "Very High"};

// With no window the size is 1 by 1, not zero.
Vector2 WindowSize() {
    int w = 1, h = 1;
    if (SDL_Window* win = detail::Window::handle()) SDL_GetWindowSize(win, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 VirtualSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vector2 ToVirtual(float x, float y) {
    return detail::Window::WindowToVirtual({x, y}, WindowSize(), VirtualSize());
}

// Gives a finger its small id, or -1 for an unknown finger when create is false. With 0 and 2 in
// use, a new finger tries 0, finds it taken, and gets 1. An id becomes free again once HandleEvent
// has passed on the finger's release.
int SmallFingerId(SDL_FingerID id, bool create) {
    auto& ids = App().fingerIds;
    if (auto it = ids.find(id); it != ids.end()) return it->second;
    if (!create) return -1;
    int next = 0;
    for (bool taken = true; taken; ++next) {
        taken = std::any_of(ids.begin(), ids.end(), [&](const auto& kv) { return kv.second == next; });
        if (!taken) break;
    }
    ids[id] = next;
    return next;
}

// SDL counts left, middle, right; the game's order is left, right, middle. Other buttons give -1
// and the caller drops them.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

void HandleEvent(const SDL_Event& e) {
    using K = InputEvent::Kind;
    switch (e.type) {
        case SDL_QUIT:
            Application::RequestClose();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                Application::SetPaused(true);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                // SDL also sends this when a maximised window returns to normal size; SetPaused
                // then finds nothing to change and stays silent.
                Application::SetPaused(false);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                App().focused = true;
                Runtime::SendApplicationFocus(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                App().focused = false;
                // The releases of keys held now may go to another window, so Input is told to let
                // go of them before the game hears of the lost focus.
                Input::PushEvent({K::ReleaseAll, 0, {}});
                Runtime::SendApplicationFocus(false);
            }
            break;
        case SDL_KEYDOWN:
            // A held key makes SDL repeat the press; only the first counts, which also keeps a
            // held F11 from flipping fullscreen back and forth.
            if (e.key.repeat) break;
            if (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                Application::ToggleFullscreen();
                break;
            }
            Input::PushEvent({K::KeyDown, static_cast<int>(e.key.keysym.scancode), {}});
            break;
        case SDL_KEYUP:
            Input::PushEvent({K::KeyUp, static_cast<int>(e.key.keysym.scancode), {}});
            break;
        case SDL_TEXTINPUT: {
            InputEvent typed;
            typed.kind = K::Text;
            typed.text = e.text.text;
            Input::PushEvent(typed);
            break;
        }
        case SDL_MOUSEMOTION:
            // SDL marks mouse events it makes up from touches with this id; the touch already
            // arrives as a finger event.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::PushEvent({K::PointerMove, 0, ToVirtual(float(e.motion.x), float(e.motion.y))});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = MouseButtonIndex(e.button.button);
            if (b < 0) break;
            // The position goes first, so that the click is handled where it happened even if no
            // motion event came before it.
            Input::PushEvent({K::PointerMove, 0, ToVirtual(float(e.button.x), float(e.button.y))});
            Input::PushEvent({e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp, b, {}});
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            Input::PushEvent({K::Wheel, 0, {e.wheel.preciseX, e.wheel.preciseY}});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vector2 win = WindowSize();
            // SDL gives finger positions as fractions of the window, so 0.5 in a window 800 wide
            // becomes 400 before the conversion to virtual coordinates.
            const Vector2 p = ToVirtual(e.tfinger.x * win.x, e.tfinger.y * win.y);
            // Only a touch that begins may claim an id; a move or release of a finger not known
            // here is dropped.
            const int id = SmallFingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            const K kind = e.type == SDL_FINGERDOWN ? K::FingerDown
                           : e.type == SDL_FINGERUP ? K::FingerUp
                                                    : K::FingerMove;
            // A release may come at a new place, so the finger is moved there first.
            if (kind == K::FingerUp) Input::PushEvent({K::FingerMove, id, p});
            Input::PushEvent({kind, id, p});
            // Done after the events are pushed, since the id must stay taken until then.
            if (kind == K::FingerUp) App().fingerIds.erase(e.tfinger.fingerId);
            break;
        }
        default:
            break;
    }
}

void PollEvents() {
    if (!App().sdlVideo) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

// Window events reach Input before its frame step (lower order runs first).
void EnsurePollInstalled() {
    auto& app = App();
    if (app.pollInstalled) return;
    app.pollInstalled = true;
    Runtime::AddSystem(
        FramePhase::Input, [] { PollEvents(); }, -100);
    // Without this the flag would stay set after a reset, and no later call would add the poll
    // system again.
    Runtime::AddResetHook([] { App().pollInstalled = false; });
}

// Copies the virtual screen into the window, scaled and centred by Letterbox, and shows it. Does
// nothing unless there is both a renderer and a window.
void Present() {
    SDL_Renderer* r = Graphics::windowRenderer();
    SDL_Window* win = detail::Window::handle();
    if (!r || !win) return;
    // Drawing must go to the window itself for the present, so the current target is remembered
    // here and put back at the end.
    SDL_Texture* drawTarget = SDL_GetRenderTarget(r);
    SDL_Texture* screen = Graphics::windowScreen();
    SDL_SetRenderTarget(r, nullptr);
    int ow = 1, oh = 1;
    // The renderer's size in pixels, which can differ from the window size on a high-density
    // display.
    SDL_GetRendererOutputSize(r, &ow, &oh);
    // The clear paints the bars around the picture; the copy below covers only the box.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const Rect box =
        detail::Window::Letterbox(float(ow), float(oh), float(Screen::width()), float(Screen::height()));
    const SDL_FRect dst{box.x, box.y, box.width, box.height};
    if (screen) {
        // The screen replaces what is under it; with blending, leftover alpha in it would let the
        // black show through.
        SDL_SetTextureBlendMode(screen, SDL_BLENDMODE_NONE);
        // Shown texel for pixel, the screen needs no filtering, which a GPU without hardware (Mesa's
        // software GL) spends a good part of a frame on; shown larger or smaller it is smoothed.
        int tw = 0, th = 0;
        SDL_QueryTexture(screen, nullptr, nullptr, &tw, &th);
        const bool oneToOne = dst.w == float(tw) && dst.h == float(th) && dst.x == std::floor(dst.x) &&
                              dst.y == std::floor(dst.y);
        SDL_SetTextureScaleMode(screen, oneToOne ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_RenderCopyF(r, screen, nullptr, &dst);
    }
    SDL_RenderPresent(r);
    SDL_SetRenderTarget(r, drawTarget);
}

// OpenGL first, unless software was asked for; software when OpenGL cannot be had. One line says which
// renderer it is and, after a fallback, why.
SDL_Renderer* CreateWindowRenderer(const ApplicationOptions& options) {
    SDL_Window* window = detail::Window::handle();
    std::string why;
    if (options.renderer != RendererChoice::Software) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
        SDL_RendererInfo info;
        // The driver hint is only a preference, and SDL may return another driver, so the name is
        // checked. A prefix match also accepts the OpenGL ES drivers, such as "opengles2".
        if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
            std::string_view(info.name).rfind("opengl", 0) == 0) {
            Log::Infof("renderer: {}", info.name);
            return renderer;
        }
        why = renderer ? std::string("OpenGL gave '") + info.name + "'" : std::string(SDL_GetError());
        // A window can have only one renderer, so this one has to go before the software one is
        // made.
        if (renderer) SDL_DestroyRenderer(renderer);
    } else {
        why = "asked for";
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        Log::Errorf("cannot create a renderer: {} (OpenGL: {})", SDL_GetError(), why);
        return nullptr;
    }
    if (options.renderer == RendererChoice::Software) {
        Log::Info("renderer: software (asked for)");
    } else {
        Log::Warningf("renderer: software (no OpenGL renderer: {})", why);
    }
    return renderer;
}

}  // namespace

// Returns false when a step fails; the windowed path first undoes what was already started.
// Calling it while initialized shuts the old session down first.
bool Application::Init(const ApplicationOptions& options) {
    if (App().initialized) Shutdown();
    auto& app = App();
    app.options = options;
    app.vsync = options.vsync ? 1 : 0;
    // SDL leaves batching off by default when a driver is picked by hint, as CreateWindowRenderer
    // does, so it is asked for outright.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Touches and the mouse stay apart; Input itself lets the mouse stand in for the first finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Set before any device exists, because the devices below are sized from Screen.
    Screen::SetVirtualSize(options.virtualWidth, options.virtualHeight);
    IMG_Init(IMG_INIT_PNG);

    if (options.headless) {
        if (options.drawWhenHeadless && !Graphics::CreateSoftwareDevice(Screen::width(), Screen::height())) {
            return false;
        }
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Errorf("cannot start the video system: {}", SDL_GetError());
            return false;
        }
        // Recorded at once, so that a Shutdown after a later failure also quits the subsystem.
        app.sdlVideo = true;
        int width = options.windowWidth;
        int height = options.windowHeight;
        // One missing dimension is enough to have both computed: 1280 by 0 does not keep the 1280.
        if (width <= 0 || height <= 0) {
            // The window opens centred on the first display; without its bounds, a size that fits most.
            SDL_Rect usable{0, 0, 768, 768};
            if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
                Log::Warningf("cannot read the display's size ({}); opening a small window", SDL_GetError());
            }
            const auto size = detail::Window::SizeForDisplay(usable.w, usable.h, options.virtualWidth,
                                                             options.virtualHeight);
            width = size.width;
            height = size.height;
        }
        if (!detail::Window::Create(options.title, width, height, options.fullscreen)) {
            Shutdown();
            return false;
        }
        SDL_Renderer* renderer = CreateWindowRenderer(options);
        if (!renderer) {
            Shutdown();
            return false;
        }
        if (!Graphics::AttachRenderer(renderer, Screen::width(), Screen::height())) {
            Shutdown();
            return false;
        }
    }
    app.initialized = true;
    // Starts the clock here, so the first frame's time leaves out the loading above.
    app.lastCounter = SDL_GetPerformanceCounter();
    Graphics::EnsureInstalled();
    Input::EnsureInstalled();
    EnsurePollInstalled();
    return true;
}

// Goes in reverse order of Init: the renderer's device before its window, the window before the
// video system. It also works on a half-finished Init, and sends no focus or pause callbacks.
void Application::Shutdown() {
    auto& app = App();
    Graphics::DestroyDevice();
    detail::Window::Destroy();
    if (app.sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    app.sdlVideo = false;
    app.initialized = false;
    app.focused = true;
    app.paused = false;
    app.fingerIds.clear();
}

bool Application::isInitialized() {
    return App().initialized;
}
bool Application::isHeadless() {
    return App().options.headless;
}
bool Application::isFocused() {
    return App().focused;
}

// Runs one frame and returns false once a quit is requested, either before the frame or during it.
bool Application::Step() {
    auto& app = App();
    if (Runtime::quitRequested()) return false;
    // A Runtime::Reset drops the systems; plug in again.
    Graphics::EnsureInstalled();
    Input::EnsureInstalled();
    EnsurePollInstalled();

    // Headless runs keep this fixed time, so their frame times don't depend on the machine's
    // speed.
    double dt = app.options.fixedFrameTime;
    if (!app.options.headless) {
        const uint64_t now = SDL_GetPerformanceCounter();
        dt = static_cast<double>(now - app.lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
        app.lastCounter = now;
    }
    Runtime::Frame(dt);
    if (!app.options.headless) {
        Present();
        // Without vsync, a target frame rate paces the loop.
        if (app.vsync == 0 && targetFrameRate > 0) {
            const double budget = 1.0 / targetFrameRate;
            // Measured from the start of the frame, so both the update and the present count as
            // spent.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - app.lastCounter) /
                                 static_cast<double>(SDL_GetPerformanceFrequency());
            // At a target of 60 the budget is 16.67 ms; after 10 ms of work 6.67 remain, cut to a
            // delay of 6 ms.
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    return !Runtime::quitRequested();
}

// A negative maxFrames runs until a quit, zero runs nothing. The result is the number of frames
// run, including the one that asked to quit.
int Application::Run(int maxFrames) {
    int frames = 0;
    while ((maxFrames < 0 || frames < maxFrames) && !Runtime::quitRequested()) {
        Step();
        ++frames;
    }
    return frames;
}

bool Application::SaveScreenshot(const std::filesystem::path& path) {
    return Graphics::SaveScreenshot(path);
}

void Application::Quit() {
    Runtime::Quit();
}

// Closing goes through focus lost, then paused, then quit, so the game gets the same callbacks as
// when it is left. States already reached send nothing again, and a call while quitting is
// ignored.
void Application::RequestClose() {
    if (Runtime::isQuitting()) return;
    auto& app = App();
    if (app.focused) {
        app.focused = false;
        Runtime::SendApplicationFocus(false);
    }
    SetPaused(true);
    Runtime::Quit();
}

// The callback is sent only on a change, and after the flag is set, so isPaused already gives the
// new value inside it.
void Application::SetPaused(bool paused) {
    auto& app = App();
    if (app.paused == paused) return;
    app.paused = paused;
    Runtime::SendApplicationPause(paused);
}

bool Application::isPaused() {
    return App().paused;
}

bool Application::OpenURL(std::string_view url) {
    std::string lower(url.substr(0, std::min<size_t>(url.size(), 8)));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const bool allowed =
        lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
    // A zero byte counts as a control character too; it would otherwise end the address early once
    // passed on as a C string.
    const bool clean =
        std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    if (!allowed || !clean || url.size() > 2048) {
        Log::Errorf("refusing to open '{}': only http, https and mailto addresses are opened", url);
        return false;
    }
    // A string_view need not end in a zero, which SDL_OpenURL relies on.
    const std::string text(url);
    if (SDL_OpenURL(text.c_str()) != 0) {
        Log::Warningf("cannot open {}: {}", text, SDL_GetError());
        return false;
    }
    return true;
}

// Prefers the system clipboard, and falls back to the last text set here when there is no video or
// SDL reports no text.
std::string Application::clipboardText() {
    if (App().sdlVideo && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        // SDL hands over ownership of the buffer, so it is copied and then freed here.
        SDL_free(text);
        return out;
    }
    return App().clipboard;
}

// Keeps its own copy first, so copy and paste also work headless.
void Application::SetClipboardText(const std::string& text) {
    App().clipboard = text;
    if (App().sdlVideo) SDL_SetClipboardText(text.c_str());
}

void Application::ToggleFullscreen() {
    Screen::SetFullScreen(!Screen::fullScreen());
}

int QualitySettings::GetQualityLevel() {
    return App().quality;
}

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    // Out-of-range levels go to the nearest end: 7 becomes 4, -1 becomes 0.
    App().quality = std::clamp(level, 0, static_cast<int>(kQualityNames.size()) - 1);
}

const std::vector<std::string>& QualitySettings::names() {
    return kQualityNames;
}
int QualitySettings::vSyncCount() {
    return App().vsync;
}

// A count of 3 is stored as 3 but only switches SDL's vsync on. Zero switches it off and lets
// targetFrameRate pace Step. Without a window the count is just stored.
void QualitySettings::SetVSyncCount(int count) {
    App().vsync = std::clamp(count, 0, 4);
    if (SDL_Renderer* r = Graphics::windowRenderer(); r && App().sdlVideo)
        SDL_RenderSetVSync(r, App().vsync > 0 ? 1 : 0);
}

}  // namespace engine
