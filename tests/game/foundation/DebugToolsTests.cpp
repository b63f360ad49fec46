/*
 * Runs the debug and development helpers in a scripted engine world and checks what they leave
 * behind: log text, time scale, label text, active flags and captured log entries. A typical case
 * builds objects, adds the component, advances frames by hand and reads the state back. Start
 * code, key handling and deferred destruction need a frame to run, so the position of the
 * RunFrames calls between the steps matters. Several helpers keep static state that outlives a
 * single case, and the fixture resets it on both sides. The two LogCut cases need no world,
 * because they work on plain strings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>
#include <engine/core/World.h>
#include <engine/input/Input.h>
#include <engine/render/SpriteRenderer.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/RichText.h>
#include <engine/ui/Text.h>

#include "data/CollectableManager.h"
#include "foundation/CopyWeaponPos.h"
#include "foundation/CreateDestroyLogger.h"
#include "foundation/DebugMenu.h"
#include "foundation/DebugMode.h"
#include "foundation/FpsCounter.h"
#include "foundation/GlobalDebugManager.h"
#include "foundation/LogManager.h"
#include "foundation/SetTestData.h"
#include "foundation/TimeControl.h"
#include "ui/UIManager.h"

using engine::GameObject;
using engine::Runtime;

namespace {

// The step for cases that count frames rather than seconds. The frame counter case, whose result
// depends on the duration, passes 1/64 s instead.
constexpr double kFrame = 1.0 / 60.0;

class DebugToolsTest : public ::testing::Test {
protected:
    // The log text, the debug mode request and the counter flag are static, so a value set by one
    // case would otherwise reach the next. Each case starts with an empty log, development tools
    // off and the counter not asked for.
    void SetUp() override {
        Runtime::Reset();
        LogManager::ResetLogText();
        DebugMode::Request(false);
        FpsCounter::shownByFlag = false;
    }
    void TearDown() override {
        Runtime::Reset();
        LogManager::ResetLogText();
        DebugMode::Request(false);
        FpsCounter::shownByFlag = false;
        // The time control cases finish with the time scale at 0, so normal speed is put back for
        // whatever runs next.
        engine::Time::SetTimeScale(1);
    }

    // A UI manager whose debug menu has a log window.
    static engine::Text* MakeLogWindow() {
        // The tree is UI, then Debug Menu, then Log Text, each parented to the one before. Each
        // object gets its RectTransform before the UI component that goes on it.
        GameObject* root = GameObject::Create("UI");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        auto* ui = root->AddComponent<UIManager>();
        GameObject* menuObject = GameObject::Create("Debug Menu", &root->transform());
        menuObject->AddComponent<engine::RectTransform>();
        auto* menu = menuObject->AddComponent<DebugMenu>();
        GameObject* textObject = GameObject::Create("Log Text", &menuObject->transform());
        textObject->AddComponent<engine::RectTransform>();
        menu->LogText = textObject->AddComponent<engine::Text>();
        // Two links lead to the window: the UI manager points to the menu object, and the
        // DebugMenu component on that object points to the text. The case without a UI manager
        // covers what happens when this path is absent.
        ui->DebugMenu = menuObject;
        return menu->LogText.get();
    }
};

TEST(LogCut, KeepsTheNewestTextOnceTheLogIsLongerThanTheLimit) {
    // Each row gives the length of the old text, the new entry and the length expected afterwards.
    // An entry is a newline, the message, a newline and the stack trace, so it adds two characters
    // to the message and trace. Up to 6000 characters the text is left whole; beyond that only the
    // newest 5000 stay.
    struct Case {
        size_t before;
        std::string message;
        std::string stackTrace;
        size_t expectedLength;
        bool endKept;  // the new entry ends the cut text
    };
    const Case cases[] = {
        {0, "hello", "", 7, true},                  // "\nhello\n"
        {5990, "abcde", "0123456789", 5000, true},  // 6007 characters: cut, the entry's tail stays
        {5993, "abc", "", 5998, true},              // below the limit: nothing is cut
        {5994, "abcd", "", 6000, true},             // exactly the limit: nothing is cut
        {5995, "abcd", "", 5000, true},             // one above: cut
        {20000, "m", "s", 5000, true},              // a long log shrinks to the kept length at once
    };
    for (const Case& c : cases) {
        // The filler has no line breaks and is one byte per character, so the cut point is never
        // moved and the expected lengths are exact.
        const std::string before(c.before, 'x');
        const std::string after = LogManager::Append(before, c.message, c.stackTrace);
        const std::string entry = "\n" + c.message + "\n" + c.stackTrace;
        EXPECT_EQ(after.size(), c.expectedLength) << c.before;
        // The tail must equal the whole entry, which shows that the cut takes text from the old
        // end and never from the message just added.
        EXPECT_EQ(after.substr(after.size() - entry.size()), entry) << c.before;
        // This holds for the rows that stay within the limit, such as 5993 + 5 = 5998. There the
        // old text must still stand in front, unchanged.
        if (c.expectedLength == c.before + entry.size()) {
            EXPECT_EQ(after.substr(0, c.before), before);
        }
    }
}

TEST(LogCut, NeverSplitsACharacter) {
    // Two-byte characters put the cut point inside one of them; the cut moves past it.
    std::string log;
    // 3100 characters of two bytes make 6200 bytes, and the entry adds 5, giving 6205. Keeping the
    // last 5000 would start at byte 1205, an odd offset and so the second byte of a character.
    // Moving on to 1206 leaves 4999 bytes, which is why the size may be one below the kept length.
    for (int i = 0; i < 3100; ++i) log += "\xC3\xA9";  // é
    const std::string after = LogManager::Append(log, "end", "");
    EXPECT_LE(after.size(), LogManager::kKeptLogLength);
    EXPECT_GE(after.size(), LogManager::kKeptLogLength - 1);
    // In UTF-8 a byte whose top two bits are 10 continues a character. The kept text must not
    // begin with one.
    EXPECT_NE(static_cast<unsigned char>(after[0]) & 0xC0u, 0x80u);
    EXPECT_EQ(after.substr(after.size() - 5), "\nend\n");
}

TEST_F(DebugToolsTest, TheLogWindowShowsEveryMessageEscapedAfterTheManagerStarts) {
    engine::Text* window = MakeLogWindow();
    GameObject::Create("Log")->AddComponent<LogManager>();
    engine::Log::Info("before start");  // the manager listens from its Start on
    // This frame runs the manager's Start, which is where it begins to listen. Messages logged
    // after it reach the text, the earlier one does not.
    Runtime::RunFrames(1, kFrame);
    engine::Log::Warning("<color=red>Mallory</color> joined");

    LogManager* log = LogManager::Instance();
    EXPECT_EQ(log->lastMessage, "<color=red>Mallory</color> joined");
    EXPECT_EQ(LogManager::LogText().find("before start"), std::string::npos);
    EXPECT_NE(LogManager::LogText().find("\n<color=red>Mallory</color> joined\n"), std::string::npos);
    // Another player's name shows as written, never as markup.
    EXPECT_EQ(engine::RichText::VisibleText(window->text()), LogManager::LogText());
    // The stored text stays raw and only the window gets the escaped form. Comparing both the
    // visible text and the markup shows that escaping changes how the text is stored in the
    // window, not what is read there.
    EXPECT_EQ(window->text(), engine::RichText::Escape(LogManager::LogText()));

    engine::Log::Error("boom");
    EXPECT_EQ(log->lastMessage, "boom");
    EXPECT_FALSE(log->lastStackTrace.empty());  // errors carry their stack trace into the text
    EXPECT_NE(LogManager::LogText().find(log->lastStackTrace), std::string::npos);

    // Clearing has to empty the static text and the window together, otherwise the window would go
    // on showing entries that are no longer stored.
    log->ClearLog();
    EXPECT_EQ(LogManager::LogText(), "");
    EXPECT_EQ(window->text(), "");
}

TEST_F(DebugToolsTest, ClearingAndLoggingWithoutAUIManagerOnlyChangeTheText) {
    // No UIManager exists here, so there is no window to write to. Logging and clearing must still
    // work on the stored text.
    auto* log = GameObject::Create("Log")->AddComponent<LogManager>();
    Runtime::RunFrames(1, kFrame);
    engine::Log::Info("kept");
    EXPECT_NE(LogManager::LogText().find("kept"), std::string::npos);
    log->ClearLog();
    EXPECT_EQ(LogManager::LogText(), "");
}

TEST_F(DebugToolsTest, ADestroyedManagerStopsListening) {
    auto* log = GameObject::Create("Log")->AddComponent<LogManager>();
    Runtime::RunFrames(1, kFrame);
    engine::Destroy(&log->gameObject());
    // Destroy takes effect when a frame ends, so the manager is gone only after this frame. A
    // message logged before it could still be recorded.
    Runtime::RunFrames(1, kFrame);
    engine::Log::Info("after the manager");
    EXPECT_EQ(LogManager::LogText().find("after the manager"), std::string::npos);
}

TEST_F(DebugToolsTest, ForwardTimeRunsTimeStepFramesThenPausesAgain) {
    auto* control = GameObject::Create("Time")->AddComponent<TimeControl>();
    // The step count is set before ForwardTime is called, and it is counted in frames. With 3, two
    // frames leave the scale at 1 and the third sets it back to 0.
    control->timeStep = 3;
    Runtime::RunFrames(1, kFrame);
    control->PauseTime();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    control->ForwardTime();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Runtime::RunFrames(1, kFrame);
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(control->stepping());
    Runtime::RunFrames(1, kFrame);  // the third step after ForwardTime pauses
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(control->stepping());
    // Frames go on running at time scale 0. Five more show that a finished countdown neither
    // resumes time nor starts again.
    Runtime::RunFrames(5, kFrame);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(DebugToolsTest, TheStepKeysWorkOnlyWithTheDevelopmentTools) {
    auto* control = GameObject::Create("Time")->AddComponent<TimeControl>();
    control->timeStep = 2;
    Runtime::RunFrames(1, kFrame);
    // SetUp has switched the development tools off, so this press must leave the time scale alone.
    // The same key pauses further down, once the tools are requested.
    engine::ScriptedInput::PressKey(engine::KeyCode::P);
    Runtime::RunFrames(1, kFrame);
    engine::ScriptedInput::ReleaseKey(engine::KeyCode::P);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "a normal run has no pause key";

    DebugMode::Request(true);
    engine::ScriptedInput::PressKey(engine::KeyCode::P);
    Runtime::RunFrames(1, kFrame);
    engine::ScriptedInput::ReleaseKey(engine::KeyCode::P);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::ScriptedInput::PressKey(engine::KeyCode::O);
    Runtime::RunFrames(1, kFrame);  // the frame in which O is pressed does not count
    engine::ScriptedInput::ReleaseKey(engine::KeyCode::O);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // With a timeStep of 2 the press frame is free, this frame is the first step and the next one
    // is the second, which pauses. Unlike a direct ForwardTime call between frames, the key
    // therefore gives three frames at scale 1 up to the pause.
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(DebugToolsTest, TheFrameCounterStartsHighAndApproachesTheFrameRate) {
    GameObject* go = GameObject::Create("Fps");
    go->AddComponent<engine::RectTransform>();
    auto* text = go->AddComponent<engine::Text>();
    // The flag has to be set before the counter is added, because the counter settles its
    // visibility when it is added, with no frame run yet.
    FpsCounter::shownByFlag = true;
    auto* fps = go->AddComponent<FpsCounter>();
    fps->fpsText = text;
    EXPECT_TRUE(go->activeSelf());
    // Frames of 1/64 s: the smoothed time is 1/640 s after the first one.
    Runtime::RunFrames(1, 1.0 / 64.0);
    // Each frame moves the smoothed time a tenth of the way from its old value to the frame's
    // duration. Starting from 0, the first frame gives 1/640 s, hence 640.
    EXPECT_EQ(text->text(), "fps: 640");
    Runtime::RunFrames(10, 1.0 / 64.0);
    // After 11 frames 0.9^11 is about 0.314, so the smoothed time is about 0.686/64 s. That is a
    // rate of about 93.3, shown as 94 because the label rounds up.
    EXPECT_EQ(text->text(), "fps: 94");  // 1/64 x (1 - 0.9^11) s: still well above
    Runtime::RunFrames(300, 1.0 / 64.0);
    // The rate is rounded up, and the smoothed time settles within a rounding step below 1/64 s.
    EXPECT_TRUE(text->text() == "fps: 64" || text->text() == "fps: 65") << text->text();
    // A duration of zero has no rate, so the label shows a dash instead of dividing by it.
    EXPECT_EQ(FpsCounter::FpsLabel(0.0f), "fps: -");
}

TEST_F(DebugToolsTest, TheFrameCounterIsHiddenUnlessAskedForAndF3TogglesIt) {
    struct Case {
        bool flag;
        bool globalDebug;
        bool shown;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        // The world is rebuilt for each row, so that the GlobalDebugManager of the previous row
        // cannot influence this one. Either source alone, the flag or globalDebug, is enough to
        // show the counter.
        Runtime::Reset();
        FpsCounter::shownByFlag = c.flag;
        GameObject::Create("Debug")->AddComponent<GlobalDebugManager>()->globalDebug = c.globalDebug;
        GameObject* go = GameObject::Create("Fps");
        go->AddComponent<FpsCounter>();
        EXPECT_EQ(go->activeSelf(), c.shown) << c.flag << c.globalDebug;
        // The toggle sits on an object of its own, which stays active while the counter's object
        // is hidden. Otherwise a hidden counter would depend on itself to be shown again.
        GameObject::Create("Toggle")->AddComponent<FpsCounterToggle>()->counter = go;
        Runtime::RunFrames(1, kFrame);
        engine::ScriptedInput::PressKey(engine::KeyCode::F3);
        Runtime::RunFrames(1, kFrame);
        engine::ScriptedInput::ReleaseKey(engine::KeyCode::F3);
        // F3 inverts the current state whatever caused it, so it also hides a counter that the
        // flag or globalDebug had shown.
        EXPECT_EQ(go->activeSelf(), !c.shown);
    }
}

TEST_F(DebugToolsTest, MenuTogglesSwitchTheirObjectsAndToggleStuffFollowsItsFlag) {
    GameObject* menuObject = GameObject::Create("Debug Menu");
    auto* menu = menuObject->AddComponent<DebugMenu>();
    GameObject* log = GameObject::Create("Log Output", &menuObject->transform());
    GameObject* store = GameObject::Create("Store Menu");
    store->SetActive(false);
    menu->LogOutput = log;
    menu->FireStoreMenu = store;
    GameObject* things[6];
    for (int i = 0; i < 6; ++i) things[i] = GameObject::Create("thing" + std::to_string(i + 1));
    menu->thing1 = things[0];
    menu->thing2 = things[1];
    menu->thing3 = things[2];
    menu->thing4 = things[3];
    menu->thing5 = things[4];
    menu->thing6 = things[5];
    // One object starts inactive to tell two behaviours apart. ToggleStuff sets all six from its
    // flag; inverting each object would switch this one on at the first call.
    things[2]->SetActive(false);

    menu->ToggleLogOutput();
    EXPECT_FALSE(log->activeSelf());
    menu->ToggleFirestoreMenu();
    EXPECT_TRUE(store->activeSelf());
    menu->ToggleStuff();
    EXPECT_FALSE(menu->toggleIsOn);
    for (GameObject* t : things) EXPECT_FALSE(t->activeSelf());
    menu->ToggleStuff();
    for (GameObject* t : things) EXPECT_TRUE(t->activeSelf());
    menu->ToggleDebugMenu();
    EXPECT_FALSE(menuObject->activeSelf());

    // The log window of a closed menu opens on the next toggle: its activity in the hierarchy counts.
    menuObject->SetActive(false);
    // The log object is active itself but not in the hierarchy, because its parent is closed. A
    // toggle that read activeSelf would switch it off here; reading the hierarchy leaves it on.
    log->SetActive(true);
    menu->ToggleLogOutput();
    EXPECT_TRUE(log->activeSelf());
}

TEST_F(DebugToolsTest, DeallocationPointsGoThroughTheCollectableManagerOrAreReportedMissing) {
    auto* debug = GameObject::Create("Debug")->AddComponent<GlobalDebugManager>();
    {
        engine::ScopedLogCapture capture(true);
        // No CollectableManager exists yet, so the call must report the missing manager by name
        // instead of failing.
        debug->DebugAdd10deallocationpoints();
        EXPECT_TRUE(capture.Contains(engine::LogType::Error, "CollectableManager"));
    }
    auto* collectables = GameObject::Create("Collectables")->AddComponent<CollectableManager>();
    // The count is read first and the check is relative to it, so the case does not depend on how
    // many points a new manager holds.
    const auto before = collectables->GetItemCountofType(
        static_cast<CollectableType>(GlobalDebugManager::kDeallocationPointsType));
    debug->DebugAdd10deallocationpoints();
    EXPECT_EQ(collectables->GetItemCountofType(
                  static_cast<CollectableType>(GlobalDebugManager::kDeallocationPointsType)),
              before + 10);
}

TEST_F(DebugToolsTest, CreateDestroyLoggerReportsItsObjectsLifeAndHidesItsMesh) {
    engine::ScopedLogCapture capture(true);
    GameObject* go = GameObject::Create("Ghost");
    auto* mesh = go->AddComponent<engine::MeshRenderer>();
    go->AddComponent<CreateDestroyLogger>();
    // No frame has run since the component was added, so the creation message is logged during
    // AddComponent. The messages carry the object's name and are logged as errors.
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "Ghost created"));
    go->SetActive(false);
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "Ghost on disable, disable mesh renderer"));
    EXPECT_FALSE(mesh->enabled());
    engine::Destroy(go);
    // The last message belongs to the actual destruction, which waits for the end of the frame.
    Runtime::RunFrames(1, kFrame);
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "Ghost destoryed"));
}

TEST_F(DebugToolsTest, CopyWeaponPosWritesTheChildrensWorldPositionsInOrder) {
    GameObject* ship = GameObject::Create("Ship");
    ship->transform().SetPosition({10, 0, 0});
    auto* copy = ship->AddComponent<CopyWeaponPos>();
    copy->CopyWeaponPositionsToSO();  // no asset: nothing happens
    GameObject::Create("Gun A", &ship->transform())->transform().SetLocalPosition({1, 2, 0});
    GameObject::Create("Gun B", &ship->transform())->transform().SetLocalPosition({-1, 0, 0});
    copy->shipSO = std::make_shared<ShipStatsSO>();
    // Three placeholder positions for two children show that the list is replaced, not appended to
    // or overwritten in part.
    copy->shipSO->shipModelData.weaponPos = {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}};
    copy->CopyWeaponPositionsToSO();
    // An ASSERT ends the case on a wrong size, so the two index accesses below cannot run past the
    // end.
    ASSERT_EQ(copy->shipSO->shipModelData.weaponPos.size(), 2u);
    // The ship stands at x = 10, so the local (1, 2, 0) becomes (11, 2, 0) in the world, and (-1,
    // 0, 0) becomes (9, 0, 0). The entries follow the order in which the children were attached.
    EXPECT_EQ(copy->shipSO->shipModelData.weaponPos[0], (engine::Vector3{11, 2, 0}));
    EXPECT_EQ(copy->shipSO->shipModelData.weaponPos[1], (engine::Vector3{9, 0, 0}));
}

TEST_F(DebugToolsTest, TheTestPanelNamesWhatIsMissingAndWritesNothingInANormalRun) {
    auto* panel = GameObject::Create("Test Panel")->AddComponent<SetTestData>();
    engine::ScopedLogCapture capture(true);
    // None of the managers the panel relies on has been created. Each action must log an error
    // that names what it lacks.
    panel->LoginAnonymous();
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "FirebaseManager"));
    panel->PrintServerTime();
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "OnlineManager"));
    panel->ManualUserDataSave();
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "DataManager.SavePlayerData"));
    // The fixture leaves debug mode off, and in that state the panel refuses to write: the call
    // returns false and says so in the log.
    EXPECT_FALSE(panel->SubmitTestData());
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "test writes are off"));
}

}  // namespace
