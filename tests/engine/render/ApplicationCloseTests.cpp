/*
 * Drives the application through closing, minimising and restoring, and checks the order of the
 * callbacks a component receives. The fixture opens the application windowed or headless, attaches
 * a recorder that writes into the fixture's own list, and clears that list after one step so that
 * startup calls do not count. A test then raises a request or an SDL event, steps the application
 * and compares the list.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define STARWAKE_LSAN 1
#endif

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/render/Application.h>
#include <engine/render/Screen.h>

namespace engine {
namespace {

// Records the application callbacks in the order they arrive.
class LifeCycleRecorder : public Component {
public:
    // Must be set before the first callback arrives. The list belongs to the fixture, which resets
    // the runtime in Close while the list still exists.
    std::vector<std::string>* calls = nullptr;
    void OnApplicationFocus(bool hasFocus) override { calls->push_back(hasFocus ? "focus" : "focus lost"); }
    void OnApplicationPause(bool paused) override { calls->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { calls->push_back("quit"); }
};

// A running application, windowed on SDL's offscreen driver or headless, with one recording component.
class LifeCycleFixture {
protected:
    void Open(bool headless) {
#ifdef STARWAKE_LSAN
        // Leak checking is off for allocations made until the matching __lsan_enable in Close.
        // googletest runs TearDown even after a skip in SetUp, so the two calls stay paired.
        __lsan_disable();
#endif
        Runtime::Reset();
        // The final 0 keeps a driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ApplicationOptions options;
        options.headless = headless;
        options.windowWidth = 100;
        options.windowHeight = 200;
        options.vsync = false;
        // The skip returns from Open only, but it also marks the test as skipped, so googletest
        // does not run the test body.
        if (!Application::Init(options)) GTEST_SKIP() << "no offscreen video driver here";
        GameObject::Create("manager")->AddComponent<LifeCycleRecorder>()->calls = &calls_;
        ASSERT_TRUE(Application::Step());
        calls_.clear();
    }
    void Close() {
        Application::Shutdown();
        Runtime::Reset();
        Screen::Reset();
#ifdef STARWAKE_LSAN
        __lsan_enable();
#endif
    }

    std::vector<std::string> calls_;
};

class ApplicationCloseTest : public LifeCycleFixture, public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { Open(GetParam()); }
    void TearDown() override { Close(); }

    // Closing the window where there is one; a headless run is ended by SIGTERM/SIGINT the same way.
    void CloseTheGame() {
        if (GetParam()) {
            Application::RequestClose();
            return;
        }
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        // SDL copies the event into its queue, so the local variable may go out of scope before
        // Step reads it.
        SDL_PushEvent(&quit);
    }
};

class WindowPauseTest : public LifeCycleFixture, public ::testing::Test {
protected:
    void SetUp() override { Open(false); }
    void TearDown() override { Close(); }
};

TEST_P(ApplicationCloseTest, ClosingDeliversFocusLostPauseAndQuitInThatOrderOnce) {
    CloseTheGame();
    EXPECT_FALSE(Application::Step());
    EXPECT_TRUE(Runtime::quitRequested());
    EXPECT_EQ(calls_, (std::vector<std::string>{"focus lost", "pause", "quit"}));
    Application::RequestClose();
    EXPECT_EQ(calls_.size(), 3u) << "a second close request while quitting does nothing";
}

TEST_F(WindowPauseTest, MinimisingPausesAndRestoringResumes) {
    // The repeated minimise must not pause a second time, so three events give just one pause and
    // one resume.
    for (auto event : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(event);
        SDL_PushEvent(&e);
        ASSERT_TRUE(Application::Step());
    }
    EXPECT_EQ(calls_, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_FALSE(Application::isPaused());
}

// The parameter is the headless flag, so false opens a window.
INSTANTIATE_TEST_SUITE_P(WindowAndHeadless, ApplicationCloseTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Headless" : "Window"; });

}  // namespace
}  // namespace engine
