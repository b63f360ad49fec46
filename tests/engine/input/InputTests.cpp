/*
 * Checks how scripted input becomes the state that Input reports frame by frame for keys, axes,
 * touches and the mouse. Tests queue events through ScriptedInput, run frames through Runtime and
 * then read Input; a queued event does not show until a frame has run, so that order matters.
 * Input's state is static, which is why the fixture resets the runtime before and after each test.
 */
#include <gtest/gtest.h>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/input/Input.h>

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // Some tests switch these public flags off, so they are put back on both sides of a test
        // rather than left to the reset.
        Input::mouseActsAsTouch = true;
        Input::multiTouchEnabled = true;
    }
    void TearDown() override {
        Runtime::Reset();
        Input::mouseActsAsTouch = true;
        Input::multiTouchEnabled = true;
    }
    // The smoothed axis depends on elapsed time, so the 0.1 second frame is part of the numbers
    // expected below.
    static void Step() { Runtime::RunFrames(1, 0.1); }
};

TEST_F(InputTest, KeyDownAndUpHoldForExactlyTheFrameOfTheChange) {
    ScriptedInput::PressKey(KeyCode::W);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));  // queued: nothing changes before the next frame
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::anyKeyDown());
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    ScriptedInput::ReleaseKey(KeyCode::W);
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::anyKey());
}

// The edges record what happened during the frame, while GetKey gives the state at its end: both
// edges are true and the key is up.
TEST_F(InputTest, ATapWithinOneFrameReportsBothEdges) {
    ScriptedInput::PressKey(KeyCode::Space);
    ScriptedInput::ReleaseKey(KeyCode::Space);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

// A component reading input in Update sees the state of the frame it runs in.
class KeyWatcher : public Component {
public:
    int downs = 0;
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) ++downs;
    }
};

// Three frames with the key held count one press. The release and new press then fall into one
// frame: the key is held before and after it, yet this counts as a second press.
TEST_F(InputTest, UpdateSeesEachPressOnce) {
    auto* w = GameObject::Create("w")->AddComponent<KeyWatcher>();
    ScriptedInput::PressKey(KeyCode::Escape);
    Runtime::RunFrames(3);
    ScriptedInput::ReleaseKey(KeyCode::Escape);
    ScriptedInput::PressKey(KeyCode::Escape);
    Runtime::RunFrames(2);
    EXPECT_EQ(w->downs, 2);
}

struct AxisCase {
    const char* axis;
    std::vector<KeyCode> held;
    float raw;
};

TEST_F(InputTest, NamedAxesReadTheirKeys) {
    const AxisCase cases[] = {
        {"Horizontal", {KeyCode::D}, 1},
        {"Horizontal", {KeyCode::LeftArrow}, -1},
        {"Horizontal", {KeyCode::A, KeyCode::D}, 0},
        {"Vertical", {KeyCode::UpArrow}, 1},
        {"Vertical", {KeyCode::S}, -1},
        {"Cancel", {KeyCode::Escape}, 1},
        {"Submit", {KeyCode::Return}, 1},
        {"Submit", {KeyCode::Space}, 1},
        {"Submit", {KeyCode::KeypadEnter}, 1},
        {"Cancel", {KeyCode::Return}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.axis) + " " + std::to_string(c.held.size()));
        // Pressed keys stay held, so without a reset the keys of one case would add to the axis of
        // the next.
        Runtime::Reset();
        for (KeyCode k : c.held) ScriptedInput::PressKey(k);
        Step();
        EXPECT_EQ(Input::GetAxisRaw(c.axis), c.raw);
        EXPECT_EQ(Input::GetButton(c.axis), c.raw != 0);
        // A and D together cancel out to 0, so the button does not read as held, but each key
        // still went down in this frame. That case is the reason for the size check.
        EXPECT_EQ(Input::GetButtonDown(c.axis), c.raw != 0 || c.held.size() > 1);
    }
}

TEST_F(InputTest, SmoothedAxisEasesInAndSnapsOnReversal) {
    ScriptedInput::PressKey(KeyCode::D);
    Step();  // 0.1 s at 3 units a second
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-4f);
    // Five more frames would bring 0.3 to 1.8, so this also shows the limit at 1.
    Runtime::RunFrames(5, 0.1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-4f);
    ScriptedInput::ReleaseKey(KeyCode::D);
    ScriptedInput::PressKey(KeyCode::A);
    Step();
    // On reversal the value drops to 0 before it moves by 0.3. Easing down from 1 would give 0.7
    // here.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-4f);
    // Digital buttons answer at once.
    ScriptedInput::PressKey(KeyCode::Escape);
    Step();
    EXPECT_EQ(Input::GetAxis("Cancel"), 1.0f);
}

TEST_F(InputTest, UnknownAxisLogsAndReadsZero) {
    ScopedLogCapture log(true);
    EXPECT_EQ(Input::GetAxis("Warp"), 0.0f);
    EXPECT_FALSE(Input::GetButtonDown("Warp"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Warp"));
}

TEST_F(InputTest, FingerPhasesFollowPlaceMoveHoldAndLift) {
    ScriptedInput::PlaceFinger(7, {100, 200});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    ScriptedInput::MoveFinger(7, {110, 230});
    Step();
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // Position is the newest point, deltaPosition the step since the last frame (230 - 200 = 30),
    // and rawPosition stays where the finger was placed.
    EXPECT_EQ(t.position.x, 110);
    EXPECT_EQ(t.deltaPosition.y, 30);
    EXPECT_EQ(t.rawPosition.y, 200);
    ScriptedInput::LiftFinger(7);
    Step();
    // A lifted finger stays in the list for one frame so that its end can be read, and is gone in
    // the next.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

// A touch has a single phase per frame, so the lift is held back to the next frame. A key tapped
// as quickly shows both edges at once.
TEST_F(InputTest, AFingerPlacedAndLiftedInOneFrameShowsBeganThenEnded) {
    ScriptedInput::PlaceFinger(1, {5, 5});
    ScriptedInput::LiftFinger(1);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SeveralFingersAreTrackedApartAndMultiTouchCanBeOff) {
    ScriptedInput::PlaceFinger(0, {10, 10});
    ScriptedInput::PlaceFinger(1, {50, 60});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    ScriptedInput::MoveFinger(1, {55, 60});
    ScriptedInput::CancelFinger(0);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // With finger 0 gone, finger 1 moves from index 1 to index 0. An index is good for one frame
    // only; follow a finger by its fingerId.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    Input::multiTouchEnabled = false;
    ScriptedInput::PlaceFinger(2, {1, 1});
    Step();
    // Finger 1 was already down and remains the one touch reported; the newly placed finger 2 is
    // not added.
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, GetTouchOutOfRangeLogsAndGivesADefaultTouch) {
    ScopedLogCapture log(true);
    const Touch t = Input::GetTouch(3);
    // 0 is also the id of a real finger in the test above, so the returned touch alone does not
    // reveal a bad index. Compare with touchCount first.
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "GetTouch(3)"));
}

TEST_F(InputTest, MouseButtonsPositionAndWheel) {
    ScriptedInput::MovePointer({300, 400});
    ScriptedInput::PressMouseButton(1);
    ScriptedInput::Scroll({0, -2});
    Step();
    EXPECT_EQ(Input::mousePosition().x, 300);
    EXPECT_EQ(Input::mousePosition().y, 400);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mouseScrollDelta().y, -2);
    Step();
    // The wheel reports the movement of one frame, not a running total, so it falls back to 0
    // without any event.
    EXPECT_EQ(Input::mouseScrollDelta().y, 0);
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, LeftMouseButtonActsAsTheFirstTouchWhileNoFingerIsDown) {
    ScriptedInput::MovePointer({20, 30});
    Step();
    EXPECT_EQ(Input::touchCount(), 0);  // hovering is no touch
    ScriptedInput::PressMouseButton(0);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    ScriptedInput::MovePointer({25, 30});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 5);
    EXPECT_EQ(Input::GetTouch(0).rawPosition.x, 20);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // A real finger takes over.
    ScriptedInput::PlaceFinger(4, {70, 70});
    Step();
    // The left button is still held, but its touch is hidden while a real finger is down: one
    // touch, not two.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    ScriptedInput::LiftFinger(4);
    // The first frame shows finger 4 as Ended and the second drops it, so the Ended touch checked
    // below can only be the mouse's.
    Runtime::RunFrames(2, 0.1);
    ScriptedInput::ReleaseMouseButton(0);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    Input::mouseActsAsTouch = false;
    ScriptedInput::PressMouseButton(0);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverything) {
    ScriptedInput::PressKey(KeyCode::A);
    ScriptedInput::PressMouseButton(0);
    ScriptedInput::PlaceFinger(3, {1, 1});
    Step();
    ScriptedInput::ReleaseAll();
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::touchCount(), 1);
    // Fingers let go this way end as Canceled rather than Ended, whereas keys and mouse buttons
    // report an ordinary release.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, ResetClearsStateAndInputStillWorksAfterIt) {
    ScriptedInput::PressKey(KeyCode::A);
    Step();
    Runtime::Reset();
    // No frame is run in between: a reset takes effect at once, unlike a queued release.
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    ScriptedInput::PressKey(KeyCode::B);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
}

}  // namespace
}  // namespace engine
