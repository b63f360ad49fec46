#include <engine/core/Log.h>
#include <engine/core/World.h>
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
    EXPECT_EQ(UITestInput::Click("Debug Menu Button"), debug);
    if (!debug) {
        EXPECT_FALSE(GlobalDebugManager::GlobalDebug());
        return;
    }

    // A headless click through the menu: open it, see the log, clear it, close it.
    ASSERT_TRUE(ui->DebugMenu->activeInHierarchy());
    DebugMenu* menu = ui->DebugMenu->GetComponent<DebugMenu>();
    ASSERT_TRUE(menu && menu->LogText && menu->LogOutput);
    engine::Log::Warning("<b>Vesna</b> sent a wingman");
    EXPECT_NE(engine::RichText::VisibleText(menu->LogText->text()).find("\n<b>Vesna</b> sent a wingman\n"),
              std::string::npos)
        << menu->LogText->text() << "|" << LogManager::LogText();
    ASSERT_TRUE(UITestInput::Click("Debug Clear Log Button"));
    EXPECT_EQ(LogManager::LogText().find("Vesna"), std::string::npos);
    ASSERT_TRUE(UITestInput::Click("Debug Log Button"));
    EXPECT_FALSE(menu->LogOutput->activeSelf());
    ASSERT_TRUE(UITestInput::Click("Debug Menu Button"));
    EXPECT_FALSE(ui->DebugMenu->activeInHierarchy());
}

TEST_P(DebugToolsSceneTest, TheFrameCounterIsBuiltInEveryRunAndShownWithTheDebugSwitch) {
    FpsCounter* fps = engine::FindObjectOfType<FpsCounter>(true);
    ASSERT_TRUE(fps);
    EXPECT_EQ(fps->gameObject().activeSelf(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Runs, DebugToolsSceneTest, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? std::string("Debug") : std::string("Normal");
});

}  // namespace
