/*
 * Runs the application shell without a window and checks what comes out: frames counted, pixels
 * saved to a PNG, messages logged, settings read back. The tests that run frames call Init first,
 * and those that need a picture then register a scene builder, load it by index and let Run step
 * it. Application, Screen, SceneManager and QualitySettings are reached through static calls, so a
 * test can see what an earlier one left unless that state is reset. The last tests need no running
 * application and check pure geometry: how a window point maps into the letterboxed virtual screen
 * and how large the first window is.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/Scene.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/render/Application.h>
#include <engine/render/Camera.h>
#include <engine/render/Graphics.h>
#include <engine/render/Screen.h>
#include <engine/render/SpriteRenderer.h>
#include <engine/render/detail/Window.h>

namespace engine {
namespace {

// Puts the shared engine state back around each test that uses it. A plain TEST, such as the
// ScreenTest below, gets none of this and has to reset what it touches itself.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override {
        // Shutdown comes before the resets, so the application ends while the runtime still holds
        // its scene. It also runs after tests that never called Init, such as the clipboard one,
        // so it has to cope with an application that was not started.
        Application::Shutdown();
        Runtime::Reset();
        Screen::Reset();
    }
};

// Scene builder handed to RegisterScene and run when the scene loads. The camera sits at z -10 and
// looks towards +z, with the square at the origin, so red lands in the middle of the picture and
// the black background near the corners.
void BuildRedSquareScene(Scene& scene) {
    GameObject* cam = GameObject::CreateIn(scene, "Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color::black;
    GameObject* square = GameObject::CreateIn(scene, "Square");
    auto tex = std::make_shared<Texture2D>(1, 1);
    // The texel is white so that the renderer's tint comes through unchanged: white times red is
    // pure red, which the pixel check compares exactly.
    tex->SetPixel(0, 0, Color::white);
    auto* r = square->AddComponent<SpriteRenderer>();
    // One pixel at 0.5 pixels per unit gives 1 / 0.5 = 2 units a side.
    r->SetSprite(Sprite::Create(tex, 0.5f));  // 2 x 2 units
    r->color = Color::red;
}

TEST_F(ApplicationTest, HeadlessRunDrawsFramesAndSavesTheLastAsPng) {
    ApplicationOptions options;
    options.headless = true;
    // Drawing in a headless run has to be asked for. The next test leaves this out and ends up
    // with no graphics device.
    options.drawWhenHeadless = true;
    options.virtualWidth = 90;
    options.virtualHeight = 160;
    ASSERT_TRUE(Application::Init(options));
    EXPECT_EQ(Screen::width(), 90);
    SceneManager::RegisterScene(0, "Test", BuildRedSquareScene);
    SceneManager::LoadScene(0);
    // Run returns the number of frames it did, and each of them must also have been rendered.
    EXPECT_EQ(Application::Run(5), 5);
    EXPECT_EQ(Graphics::framesRendered(), 5u);
    // Headless time runs by the fixed frame time, not the wall clock.
    EXPECT_NEAR(Time::time(), 5.0 / 60.0, 1e-5);
    // The process id in the name keeps test processes running at the same time from writing to the
    // same file.
    const auto path =
        std::filesystem::temp_directory_path() / ("starwake_app_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(Application::SaveScreenshot(path));
    auto shot = Texture2D::Load(path);
    // Removed before the checks that can fail, so a picture that does not load leaves no file
    // behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 90);
    EXPECT_EQ(shot->height(), 160);
    // (45, 80) is the middle of the 90 x 160 picture, where the square is; (2, 2) is near a corner
    // and shows the background.
    EXPECT_EQ(shot->GetPixel32(45, 80), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(shot->GetPixel32(2, 2), (Color32{0, 0, 0, 255}));
}

TEST_F(ApplicationTest, HeadlessRunWithoutDrawingHasNoDeviceAndRefusesAScreenshot) {
    ApplicationOptions options;
    options.headless = true;
    ASSERT_TRUE(Application::Init(options));
    SceneManager::RegisterScene(0, "Test", BuildRedSquareScene);
    SceneManager::LoadScene(0);
    Application::Run(3);
    EXPECT_FALSE(Graphics::hasDevice());
    // Capturing starts after the run, so the error looked for below comes from the screenshot call
    // and not from start-up or the frames.
    ScopedLogCapture log(true);
    const auto path =
        std::filesystem::temp_directory_path() / ("starwake_none_" + std::to_string(::getpid()) + ".png");
    EXPECT_FALSE(Application::SaveScreenshot(path));
    // A refused screenshot must not leave an empty or partial file at the path either.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(log.Contains(LogType::Error, "screenshot"));
}

TEST_F(ApplicationTest, QuitEndsTheRun) {
    ApplicationOptions options;
    options.headless = true;
    ASSERT_TRUE(Application::Init(options));
    Application::Run(2);
    Application::Quit();
    // The request outlasts the call that reports it: Step returns false, and the Run after it
    // still finds it set and does 0 of its 10 frames.
    EXPECT_FALSE(Application::Step());
    EXPECT_EQ(Application::Run(10), 0);
}

TEST_F(ApplicationTest, OpenUrlRefusesAnythingButWebAndMailAddresses) {
    ScopedLogCapture log(true);
    // Most entries fail on their scheme or on having none. The https one has an accepted kind of
    // address at the start, so its refusal has to come from the line break: looking at the prefix
    // alone would not be enough.
    const char* refused[] = {"file:///etc/passwd",
                             "javascript:alert(1)",
                             "; rm -rf ~",
                             "xdg-open http://x",
                             "https://example.org/\nsecond line",
                             "",
                             "market://details?id=x"};
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(Application::OpenURL(url));
    }
    // Seven entries, seven errors: a refusal is logged as well as returned.
    EXPECT_EQ(log.Count(LogType::Error), 7);
}

TEST_F(ApplicationTest, ClipboardAndQualityWithoutAWindow) {
    // Init is not called in this test, so text set here has to be kept and read back without a
    // window.
    Application::SetClipboardText("user-42");
    EXPECT_EQ(Application::clipboardText(), "user-42");
    QualitySettings::SetQualityLevel(2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    // Levels outside the list are clamped, not refused: 99 becomes the last index, names().size()
    // - 1, and -3 becomes 0.
    QualitySettings::SetQualityLevel(99);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), static_cast<int>(QualitySettings::names().size()) - 1);
    QualitySettings::SetQualityLevel(-3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    QualitySettings::SetVSyncCount(0);
    EXPECT_EQ(QualitySettings::vSyncCount(), 0);
}

TEST(ScreenTest, OrientationAndAutoRotationAreHeldValues) {
    // Reset at the start because this test has no fixture, and again further down to show that the
    // orientation returns to Portrait.
    Screen::Reset();
    Screen::orientation = ScreenOrientation::LandscapeLeft;
    Screen::autorotateToPortrait = false;
    EXPECT_EQ(Screen::orientation, ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(Screen::autorotateToPortrait);
    EXPECT_EQ(Screen::currentResolution().width, Screen::width());
    Screen::Reset();
    EXPECT_EQ(Screen::orientation, ScreenOrientation::Portrait);
}

// The window point counts y down from the top, as windows do, while the expected virtual point
// counts y up from the bottom.
struct LetterboxCase {
    const char* name;
    Vector2 window;
    Vector2 windowPoint;
    Vector2 expectedVirtual;
};

// A 720 x 1280 virtual screen in windows of other shapes: bars at the sides or at top and bottom, and the
// pointer mapped into the virtual screen with y counting up from the bottom.
TEST(WindowTest, PointerMapsThroughTheLetterbox) {
    const Vector2 virtualSize{720, 1280};
    // Worked through for the 1920 x 1080 window: the scale is the smaller of 1920 / 720 and 1080 /
    // 1280, so 0.84375. The picture is 720 x 0.84375 = 607.5 wide and starts at 960 - 303.75 =
    // 656.25. The pointer at x 10 therefore maps to (10 - 656.25) / 0.84375, about -766: points on
    // a bar are not clamped to the edge.
    const LetterboxCase cases[] = {
        {"same size, top-left", {720, 1280}, {0, 0}, {0, 1280}},
        {"half size, centre", {360, 640}, {180, 320}, {360, 640}},
        {"wide window, bars at the sides", {1920, 1080}, {960 - 303.75f, 1080}, {0, 0}},
        {"tall window, bars above and below", {720, 1600}, {720, 160}, {720, 1280}},
        {"pointer on a bar lies outside",
         {1920, 1080},
         {10, 540},
         {-(960 - 303.75f - 10) * 1280 / 1080, 640}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2 v = detail::Window::WindowToVirtual(c.windowPoint, c.window, virtualSize);
        EXPECT_NEAR(v.x, c.expectedVirtual.x, 0.05f);
        EXPECT_NEAR(v.y, c.expectedVirtual.y, 0.05f);
    }
    const Rect box = detail::Window::Letterbox(1920, 1080, 720, 1280);
    EXPECT_NEAR(box.width, 607.5f, 1e-3f);
    EXPECT_NEAR(box.x, 656.25f, 1e-3f);
}

// The default window fits the display it opens on (a 768-pixel laptop screen included) in the field's shape.
TEST(WindowTest, TheDefaultWindowFitsTheDisplayInTheFieldsAspect) {
    // The expected heights are nine tenths of the display height, cut to whole pixels: 736 gives
    // 662 and 1080 gives 972. The widths follow from 720 / 1280, so 972 x 0.5625 = 546.75 gives
    // 546. Without a display size the result is 1 x 1, never zero.
    const struct {
        const char* name;
        int displayWidth, displayHeight;
        int width, height;
    } cases[] = {
        {"laptop, panel taken", 1366, 736, 372, 662},
        {"full HD", 1920, 1080, 546, 972},
        {"portrait tablet: width decides", 800, 1280, 648, 1152},
        {"no display size", 0, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto size = detail::Window::SizeForDisplay(c.displayWidth, c.displayHeight, 720, 1280);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
        // With no display height there is nothing to fit into, so the limit becomes the 1-pixel
        // minimum.
        EXPECT_LE(size.height, c.displayHeight > 0 ? c.displayHeight : 1);
    }
}

}  // namespace
}  // namespace engine
