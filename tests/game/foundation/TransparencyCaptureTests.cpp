/*
 * Checks transparent screenshots from the single-pixel arithmetic up to the key press that writes
 * a numbered file. The pixel table calls the combining function directly, while the scene tests
 * render through the fixture's camera. They write into a temporary folder registered as the
 * persistent data path, so that folder has to be set before a capture is saved. Data path and
 * debug mode are shared by the whole process, which is why tear-down puts both back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <engine/assets/DataPaths.h>
#include <engine/core/Log.h>
#include <engine/core/World.h>
#include <engine/input/Input.h>

#include "engine/render/RenderTestFixture.h"
#include "foundation/DebugMode.h"
#include "foundation/TransparencyCaptureHelper.h"
#include "foundation/Transparencycapture.h"

namespace {

using engine::Color;

TEST(TransparencyCapture, TwoRendersCombineIntoColourAndAlpha) {
    struct Case {
        Color onBlack, onWhite, expected;
    };
    // The expected values follow from red: alpha is 1 minus the rise in red from black to white,
    // and colour is the black render divided by alpha. In the first row alpha is 1 - (1 - 0.5) =
    // 0.5 and red is 0.5 / 0.5 = 1. In the last row red rises by 1, so alpha is 0 and no colour
    // can be recovered.
    const Case cases[] = {
        // Half-transparent red: (0.5, 0, 0) over black, (1, 0.5, 0.5) over white.
        {{0.5f, 0, 0, 1}, {1, 0.5f, 0.5f, 1}, {1, 0, 0, 0.5f}},
        {{0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.4f, 0.6f, 1}},  // opaque
        {{0, 0, 0, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}},  // nothing at all over black: the white render stays
        // Red at full strength over white but green over black would divide by zero: transparent.
        {{0, 0.5f, 0, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Color got = TransparencyCaptureHelper::CombinePixel(c.onBlack, c.onWhite);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f);
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
        EXPECT_NEAR(got.a, c.expected.a, 1e-5f);
    }
}

class TransparencyCaptureScene : public engine::testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Seed and test name in the folder name keep tests apart; a folder left by an interrupted
        // run with the same seed is removed before use.
        dataDir = std::filesystem::temp_directory_path() /
                  ("starwake-capture-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::DataPaths::SetPersistentDataPath(dataDir);
    }
    void TearDown() override {
        // The debug request outlives the test, and leaving it on would let the capture keys work
        // in a later test that expects them off.
        DebugMode::Request(false);
        engine::DataPaths::SetPersistentDataPath({});
        std::filesystem::remove_all(dataDir);
        RenderTest::TearDown();
    }
    std::filesystem::path dataDir;
};

TEST_F(TransparencyCaptureScene, AHalfTransparentRedPixelIsCapturedAsRedWithHalfAlpha) {
    camera->backgroundColor = Color(0.1f, 0.7f, 0.3f, 1);
    Square("glass", {0, 0, 0}, Color(1, 0, 0, 0.5f)).transform().SetLocalScale({2, 2, 1});
    auto shot = TransparencyCaptureHelper::CaptureScreenshot();
    ASSERT_TRUE(shot);
    // The square covers (50, 50) and leaves (5, 5) bare, so one capture shows both a blended pixel
    // and an empty one.
    const Color centre = shot->GetPixel(50, 50);
    EXPECT_NEAR(centre.r, 1.0f, 0.02f);
    EXPECT_NEAR(centre.g, 0.0f, 0.02f);
    EXPECT_NEAR(centre.b, 0.0f, 0.02f);
    EXPECT_NEAR(centre.a, 0.5f, 0.02f);
    EXPECT_NEAR(shot->GetPixel(5, 5).a, 0.0f, 0.01f);  // the background is transparent
    // The camera is left as it was.
    EXPECT_EQ(camera->backgroundColor, Color(0.1f, 0.7f, 0.3f, 1));
    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::SolidColor);
}

TEST_F(TransparencyCaptureScene, CapturesGoToTheDataFolderAndOnlyUnderPlainNames) {
    Square("solid", {0, 0, 0}, Color::red);
    EXPECT_TRUE(TransparencyCaptureHelper::SaveScreenshot("capture.png"));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "capture.png"));
    // A relative path looks in the working directory, so a save that bypassed the data folder
    // would show up here.
    EXPECT_FALSE(std::filesystem::exists("capture.png"));
    engine::ScopedLogCapture capture(true);
    for (const char* bad : {"../capture.png", "/tmp/capture.png", "", "sub/capture.png"})
        EXPECT_FALSE(TransparencyCaptureHelper::SaveScreenshot(bad)) << bad;
}

TEST_F(TransparencyCaptureScene, WithoutAMainCameraNothingIsCaptured) {
    engine::Destroy(&camera->gameObject());
    // The helper is asked only after a frame has run, so the destruction has had time to take
    // effect.
    engine::Runtime::RunFrames(1);
    engine::ScopedLogCapture capture(true);
    EXPECT_FALSE(TransparencyCaptureHelper::CaptureScreenshot());
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "no main camera"));
}

TEST_F(TransparencyCaptureScene, TheCaptureKeysWorkOnlyWithTheDevelopmentTools) {
    auto* tool = engine::GameObject::Create("Capture")->AddComponent<Transparencycapture>();
    engine::Runtime::RunFrames(1);
    // Press and release each get a frame of their own, so two calls in a row count as two separate
    // key presses.
    auto pressC = [] {
        engine::ScriptedInput::PressKey(engine::KeyCode::C);
        engine::Runtime::RunFrames(1);
        engine::ScriptedInput::ReleaseKey(engine::KeyCode::C);
        engine::Runtime::RunFrames(1);
    };
    pressC();
    EXPECT_FALSE(std::filesystem::exists(dataDir / "capture0.png"));
    EXPECT_EQ(tool->captureCount(), 0);

    DebugMode::Request(true);
    pressC();
    pressC();
    // Numbering starts at 0 even after the earlier press without debug mode, so a refused press
    // uses up no number.
    EXPECT_TRUE(std::filesystem::exists(dataDir / "capture0.png"));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "capture1.png"));
    EXPECT_EQ(tool->captureCount(), 2);
    EXPECT_FALSE(tool->capturedImage);  // the routine drops its capture when done
}

}  // namespace
