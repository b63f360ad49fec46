/*
 * Pushes hand-made SDL events into the queue of an offscreen window and checks what one
 * Application::Step() makes of them. Input must report them in virtual pixels counted from the
 * bottom left, and a quit event must end the loop. Events have to be pushed before the step that
 * is to handle them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include <engine/core/Runtime.h>
#include <engine/input/Input.h>
#include <engine/render/Application.h>
#include <engine/render/Graphics.h>
#include <engine/render/Screen.h>

namespace engine {
namespace {

// A real window on SDL's offscreen video driver: window events reach Input through the letterbox.
class WindowEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // Must come before Init, which starts the video driver. The final 0 keeps a driver already
        // chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ApplicationOptions options;
        // The window is exactly twice the virtual size on both axes, so the letterbox adds no bars
        // and window pixels are simply halved.
        options.windowWidth = 200;
        options.windowHeight = 400;
        options.virtualWidth = 100;
        options.virtualHeight = 200;
        options.vsync = false;
        // GoogleTest still runs TearDown after a skip in SetUp, so Shutdown is also called when
        // Init has failed.
        if (!Application::Init(options)) GTEST_SKIP() << "no offscreen video driver here";
    }
    void TearDown() override {
        Application::Shutdown();
        Runtime::Reset();
        Screen::Reset();
    }
};

TEST_F(WindowEventTest, KeysPointerAndFingersArriveInVirtualScreenPixels) {
    ASSERT_TRUE(Graphics::hasDevice());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_A;
    SDL_PushEvent(&key);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;  // the window centre column...
    motion.motion.y = 100;  // ...a quarter down: three quarters up the virtual screen
    SDL_PushEvent(&motion);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 123456789;
    // SDL gives finger positions as fractions of the window: 0.25 * 200 = 50 window pixels, or 25
    // virtual ones.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    SDL_PushEvent(&finger);
    ASSERT_TRUE(Application::Step());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_NEAR(Input::mousePosition().x, 50, 0.01f);
    EXPECT_NEAR(Input::mousePosition().y, 150, 0.01f);
    ASSERT_EQ(Input::touchCount(), 1);
    // SDL's large finger id is replaced by a small one that starts at 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 25, 0.01f);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 100, 0.01f);
    EXPECT_EQ(Graphics::framesRendered(), 1u);
}

TEST_F(WindowEventTest, ClosingTheWindowQuits) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(Application::Step());
    EXPECT_TRUE(Runtime::quitRequested());
}

}  // namespace
}  // namespace engine
