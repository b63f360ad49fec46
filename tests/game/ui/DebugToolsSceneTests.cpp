/*
 * Checks which debug tools the level scene's interface contains in a normal and in a debug run,
 * and that a growing log does not paint over the debug menu's buttons. DebugMode must be requested
 * before the base fixture builds the scene, because the choice of tools is made then. The mode and
 * the log text outlive a scene, so both fixtures put them back after tearing it down. Clicks go by
 * object name and report whether they reached something.
 */
#include <memory>
#include <string>

#include <engine/core/Log.h>
#include <engine/core/World.h>
#include <engine/render/Graphics.h>
#include <engine/render/Texture.h>
#include <engine/ui/RichText.h>
#include <engine/ui/Text.h>
#include <engine/ui/UITestInput.h>

#include "foundation/DebugMenu.h"
#include "foundation/DebugMode.h"
#include "foundation/FpsCounter.h"
#include "foundation/GlobalDebugManager.h"
#include "foundation/LogManager.h"
#include "foundation/TimeControl.h"
#include "foundation/Transparencycapture.h"
#include "game/ui/UIShellFixture.h"

namespace {

using engine::UITestInput;

// The level scene's interface built as a normal run (false) or a --debug run (true) would build it.
class DebugToolsSceneTest : public uishell::UIShellTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        DebugMode::Request(GetParam());
        LogManager::ResetLogText();
        UIShellTest::SetUp();
    }
    void TearDown() override {
        // The scene goes first, then the mode and the log are reset, so the next test starts in a
        // normal run with an empty log.
        UIShellTest::TearDown();
        DebugMode::Request(false);
        LogManager::ResetLogText();
    }
};

TEST_P(DebugToolsSceneTest, TheDebugMenuIsReachableOnlyInADebugRun) {
    const bool debug = GetParam();
    // Release builds decide by the flag alone.
    ASSERT_EQ(DebugMode::Enabled(), debug);
    ASSERT_TRUE(LogManager::Instance());  // the log is kept in every run
    EXPECT_EQ(static_cast<bool>(ui->DebugMenu), debug);
    EXPECT_EQ(GlobalDebugManager::GlobalDebug(), debug);
    EXPECT_EQ(engine::FindObjectOfType<TimeControl>() != nullptr, debug);
    EXPECT_EQ(engine::FindObjectOfType<Transparencycapture>() != nullptr, debug);
    // In a debug run this click also opens the menu, and the steps below depend on that.
    EXPECT_EQ(UITestInput::Click("Debug Menu Button"), debug);
    if (!debug) {
        EXPECT_FALSE(GlobalDebugManager::GlobalDebug());
        return;
    }

    // A headless click through the menu: open it, see the log, clear it, close it.
    ASSERT_TRUE(ui->DebugMenu->activeInHierarchy());
    DebugMenu* menu = ui->DebugMenu->GetComponent<DebugMenu>();
    ASSERT_TRUE(menu && menu->LogText && menu->LogOutput);
    // The tags are part of the message. The log has to show them as plain characters, so the
    // visible text below must still contain them, with the entry on a line of its own.
    engine::Log::Warning("<b>Vesna</b> sent a wingman");
    EXPECT_NE(engine::RichText::VisibleText(menu->LogText->text()).find("\n<b>Vesna</b> sent a wingman\n"),
              std::string::npos)
        << menu->LogText->text() << "|" << LogManager::LogText();
    ASSERT_TRUE(UITestInput::Click("Debug Clear Log Button"));
    EXPECT_EQ(LogManager::LogText().find("Vesna"), std::string::npos);
    ASSERT_TRUE(UITestInput::Click("Debug Log Button"));
    // The log starts out shown when the menu opens, so one click on its button hides it.
    EXPECT_FALSE(menu->LogOutput->activeSelf());
    ASSERT_TRUE(UITestInput::Click("Debug Menu Button"));
    EXPECT_FALSE(ui->DebugMenu->activeInHierarchy());
}

TEST_P(DebugToolsSceneTest, TheFrameCounterIsBuiltInEveryRunAndShownWithTheDebugSwitch) {
    // The argument includes inactive objects; in a normal run the counter exists but is switched
    // off and would otherwise not be found.
    FpsCounter* fps = engine::FindObjectOfType<FpsCounter>(true);
    ASSERT_TRUE(fps);
    EXPECT_EQ(fps->gameObject().activeSelf(), GetParam());
}

// Runs each TEST_P once per mode and ends the test names in Normal or Debug instead of an index.
INSTANTIATE_TEST_SUITE_P(Runs, DebugToolsSceneTest, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? std::string("Debug") : std::string("Normal");
});

// The debug menu drawn by the software device in a --debug run.
class DebugLogDrawingTest : public uishell::UIShellTest {
protected:
    void SetUp() override {
        DebugMode::Request(true);
        LogManager::ResetLogText();
        UIShellTest::SetUp();
        // Created after the base set-up, and destroyed before the scene is torn down, so the
        // device exists only while there is a scene to draw.
        ASSERT_TRUE(engine::Graphics::CreateSoftwareDevice(screenWidth, screenHeight));
    }
    void TearDown() override {
        engine::Graphics::DestroyDevice();
        UIShellTest::TearDown();
        DebugMode::Request(false);
        LogManager::ResetLogText();
    }
};

// However long the log grows, it stays in its box: the menu's buttons above it look as they did.
TEST_F(DebugLogDrawingTest, ALongLogLeavesTheMenusButtonsAsTheyWere) {
    ASSERT_TRUE(UITestInput::Click("Debug Menu Button"));
    ASSERT_TRUE(ui->DebugMenu->GetComponent<DebugMenu>()->LogOutput->activeInHierarchy());
    // Both pictures are taken two frames after the last change, so the added log lines are the
    // intended difference between them.
    engine::Runtime::RunFrames(2, uishell::kFrame);
    const std::shared_ptr<engine::Texture2D> before = engine::Graphics::CaptureScreen();
    // The 80 lines test the box's height; the long name after them, which has no spaces, tests its
    // width.
    for (int i = 0; i < 80; ++i)
        engine::Log::Info("line " + std::to_string(i) +
                          " of a log that has grown far past what its box holds");
    engine::Log::Info(
        "testing::internal::AVeryLongNameWithoutAnywhereToBreakItThatRunsPastTheBoxesRightEdge");
    engine::Runtime::RunFrames(2, uishell::kFrame);
    const std::shared_ptr<engine::Texture2D> after = engine::Graphics::CaptureScreen();
    ASSERT_TRUE(before && after);
    for (const char* name :
         {"Debug Log Button", "Debug Clear Log Button", "Debug Main Menus Button", "Debug Points Button"}) {
        engine::Vector3 corners[4];
        engine::FindGameObject(name)->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        // Corners 0 and 2 are opposite ones, taken here as the lowest and highest x and y of the
        // button on the screen.
        const engine::Vector3 min = camera->WorldToScreenPoint(corners[0]);
        const engine::Vector3 max = camera->WorldToScreenPoint(corners[2]);
        int changed = 0;
        // The loops stay a pixel or more inside the button, so edge pixels shared with the
        // surroundings do not count as changes.
        for (int y = static_cast<int>(min.y) + 1; y < static_cast<int>(max.y) - 1; ++y)
            for (int x = static_cast<int>(min.x) + 1; x < static_cast<int>(max.x) - 1; ++x) {
                const engine::Color32 a = before->GetPixel32(x, y);
                const engine::Color32 b = after->GetPixel32(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) ++changed;
            }
        EXPECT_EQ(changed, 0) << name;
    }
}

}  // namespace
