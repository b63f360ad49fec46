// Buttons, toggles with groups, and sliders driven through the event system.
#include "engine/ui/UITestScene.h"

#include <engine/core/Runtime.h>
#include <engine/input/Input.h>
#include <engine/ui/Button.h>
#include <engine/ui/Slider.h>
#include <engine/ui/Toggle.h>
#include <engine/ui/UITestInput.h>

using namespace engine;

namespace {

// Every toggle made here reports into one shared list, so a test can check the order of
// notifications across toggles and not just their final states.
class WidgetTest : public uitest::UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        canvas = MakeCanvas("canvas");
    }
    // Builds an 80x80 toggle with a 40x40 check mark as its child. The initial state and the group
    // are set before the listener is added, so this toggle's own setup cannot land in heard.
    Toggle* MakeToggle(const std::string& name, Vector2 pos, ToggleGroup* group, bool on) {
        RectTransform* rt = MakeRect(name, canvas->transform(), pos, {80, 80});
        RectTransform* check = MakeRect(name + "Check", *rt, {0, 0}, {40, 40});
        // The check mark covers the middle of the toggle, so it is taken out of raycasting to let
        // a press there hit the toggle itself.
        check->gameObject().GetComponent<Image>()->raycastTarget = false;
        auto* t = rt->gameObject().AddComponent<Toggle>();
        t->graphic = check->gameObject().GetComponent<Image>();
        t->SetIsOnWithoutNotify(on);
        t->SetGroup(group);
        // The name is captured by value because the parameter is only a reference and may be gone
        // by the time the listener fires.
        t->onValueChanged.AddListener(nullptr,
                                      [this, name](bool v) { heard.push_back(name + (v ? "=on" : "=off")); });
        return t;
    }
    Canvas* canvas = nullptr;
    std::vector<std::string> heard;
};

TEST_F(WidgetTest, AButtonThatIsNotInteractableIgnoresClicks) {
    RectTransform* rt = MakeRect("Buy", canvas->transform(), {0, 0}, {200, 80});
    auto* b = rt->gameObject().AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener(nullptr, [&] { ++clicks; });
    UITestInput::Click("Buy");
    b->SetInteractable(false);
    UITestInput::Click("Buy");
    // Interactable goes back on first, so the third click can only be refused because the
    // component is disabled.
    b->SetInteractable(true);
    b->SetEnabled(false);
    UITestInput::Click("Buy");
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, AButtonIsTintedPressedWhileHeld) {
    RectTransform* rt = MakeRect("Buy", canvas->transform(), {0, 0}, {200, 80});
    auto* b = rt->gameObject().AddComponent<Button>();
    auto* image = rt->gameObject().GetComponent<Image>();
    ScriptedInput::MovePointer(*UITestInput::ScreenCenterOf("Buy"));
    // Press and release are scripted separately because the pressed state exists only between
    // them. Each is followed by one frame, in which the event system handles it.
    ScriptedInput::PressMouseButton(0);
    Runtime::Frame(1.0 / 60);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(image->tint(), b->colors.pressedColor);
    ScriptedInput::ReleaseMouseButton(0);
    Runtime::Frame(1.0 / 60);
    EXPECT_NE(b->currentSelectionState(), Selectable::SelectionState::Pressed);
    // The authored colour is never overwritten by the tint.
    EXPECT_EQ(image->color, Color::white);
}

TEST_F(WidgetTest, ATapFlipsAToggleAndShowsItsCheckMark) {
    Toggle* t = MakeToggle("Sound", {0, 0}, nullptr, false);
    UITestInput::Tap("Sound");
    EXPECT_TRUE(t->isOn());
    // The check mark is shown through the alpha of its tint, which must have reached its end value
    // when Tap returns, with no fade still running.
    EXPECT_EQ(t->graphic->tint().a, 1.0f);
    UITestInput::Tap("Sound");
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(t->graphic->tint().a, 0.0f);
    const std::vector<std::string> expected = {"Sound=on", "Sound=off"};
    EXPECT_EQ(heard, expected);
}

TEST_F(WidgetTest, AGroupKeepsExactlyOneToggleOn) {
    auto* group = canvas->gameObject().AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", {-200, 0}, group, true);
    Toggle* b = MakeToggle("B", {0, 0}, group, false);
    Toggle* c = MakeToggle("C", {200, 0}, group, false);
    // The first frame is where a group settles its members. A is already on, so this adds nothing
    // to heard.
    Runtime::RunFrames(1);

    UITestInput::Click("B");
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(c->isOn());
    // The comparison covers order as well as content: the toggle going off reports before the one
    // coming on, and C, whose state does not change, stays silent.
    const std::vector<std::string> expected = {"A=off", "B=on"};
    EXPECT_EQ(heard, expected);

    // The one that is on cannot be clicked off.
    UITestInput::Click("B");
    EXPECT_TRUE(b->isOn());

    // With switching off allowed, the same click that was just refused leaves the group with
    // nothing on.
    group->allowSwitchOff = true;
    UITestInput::Click("B");
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, AGroupWithNothingOnTurnsItsFirstToggleOnAtStart) {
    auto* group = canvas->gameObject().AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", {-200, 0}, group, false);
    Toggle* b = MakeToggle("B", {0, 0}, group, false);
    Runtime::RunFrames(1);
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
    // Code may clear the group although allowSwitchOff was left alone; that rule stops a click,
    // not this call.
    group->SetAllTogglesOff(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

// Adds a horizontal slider whose fill and handle each sit in an area stretched over the whole
// track. A value v from 0 to 1 therefore puts the right edge of the fill and the centre of the
// handle at x = 160 + 400 * v.
class SliderTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // A 400-wide track centred on screen: x 160 .. 560.
        track = MakeRect("Volume", canvas->transform(), {0, 0}, {400, 40});
        RectTransform* fillArea = MakeRect("FillArea", *track, {0, 0}, {0, 0}, false);
        // Anchors from 0,0 to 1,1 with zero offsets stretch the area over its parent, whatever
        // size it was made with.
        fillArea->SetAnchorsAndOffsets({0, 0}, {1, 1}, {0, 0}, {0, 0});
        fill = MakeRect("Fill", *fillArea, {0, 0}, {0, 0});
        fill->SetAnchorsAndOffsets({0, 0}, {1, 1}, {0, 0}, {0, 0});
        RectTransform* handleArea = MakeRect("HandleArea", *track, {0, 0}, {0, 0}, false);
        handleArea->SetAnchorsAndOffsets({0, 0}, {1, 1}, {0, 0}, {0, 0});
        handle = MakeRect("Handle", *handleArea, {0, 0}, {20, 40});
        slider = track->gameObject().AddComponent<Slider>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.AddListener(nullptr, [this](float v) { values.push_back(v); });
        // Lays everything out now, because a test may read world corners without running a frame
        // first.
        Canvas::ForceUpdateCanvases();
    }
    RectTransform* track = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, ValuesAreClampedRoundedAndNormalised) {
    struct Case {
        float min, max;
        bool whole;
        float set;
        float value, normalized;
    };
    // For 12.5 in 10..20 the normalised value is (12.5 - 10) / 10 = 0.25. With whole numbers 3.6
    // is rounded to 4 first, giving 0.4 and not 0.36. When both limits are 5 there is no span to
    // divide by, and the result is 0.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f, 0.25f}, {0, 1, false, 3.0f, 1.0f, 1.0f},
        {0, 1, false, -2.0f, 0.0f, 0.0f},   {10, 20, false, 12.5f, 12.5f, 0.25f},
        {0, 10, true, 3.6f, 4.0f, 0.4f},    {5, 5, false, 7.0f, 5.0f, 0.0f},
        {-1, 1, false, 0.0f, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        // One slider runs through all the rows, so old limits are still in force while new ones go
        // in: the minimum becomes 10 while the maximum is still 1. The value is set last, since
        // its clamping and rounding depend on the other three.
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.min << ".." << c.max << " set " << c.set;
        EXPECT_FLOAT_EQ(slider->normalizedValue(), c.normalized)
            << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST_F(SliderTest, SettingTheSameValueAgainTellsNobody) {
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValueWithoutNotify(0.7f);
    // The first 0.5 is reported, the repeat changes nothing and 0.7 is stored silently, which
    // leaves one entry. ASSERT stops the test before the list is indexed.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], 0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 0.7f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    slider->SetValue(0.25f);
    Vector3 c[4];
    fill->GetWorldCorners(c);
    // Corners 0 and 2 are diagonally opposite, so their x values are the left and right edges: 160
    // and 160 + 0.25 * 400 = 260.
    EXPECT_NEAR(c[0].x, 160.0f, 1e-3);
    EXPECT_NEAR(c[2].x, 260.0f, 1e-3);
    handle->GetWorldCorners(c);
    // The handle is judged by its middle, the mean of its two edges, because it is 20 wide and
    // reaches to both sides of the value.
    EXPECT_NEAR((c[0].x + c[2].x) * 0.5f, 260.0f, 1e-3);
}

TEST_F(SliderTest, PressingAndDraggingMoveTheValueUnderTheFinger) {
    // x 460 lies 300 past the left end of the track at 160, and 300 / 400 = 0.75.
    UITestInput::ClickAt({460, 640});  // three quarters along
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
    // A drag from there to the left end and beyond stops at the minimum.
    UITestInput::DragAt({460, 640}, {100, 640}, 6);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.back(), 0.0f);
}

TEST_F(SliderTest, ASmallDragStillMovesASlider) {
    slider->SetValue(0.5f);
    // 4 pixels: below the drag threshold, but a slider drags from the first pixel.
    UITestInput::DragAt({360, 640}, {364, 640}, 2);
    // The drag starts at the centre, x 360, where the value is 0.5, and its 4 pixels add 4 / 400 =
    // 0.01.
    EXPECT_NEAR(slider->value(), 0.51f, 1e-4);
}

}  // namespace
