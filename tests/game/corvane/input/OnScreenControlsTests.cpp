/*
 * Drives the on-screen stick and the hold button with scripted fingers and checks direction, knob
 * position and sprite. The tests put their widget under the canvas made in SetUp, fill in its
 * public fields and run one frame before touching it. Finger positions are taken from the rect's
 * centre on screen, read after that frame. A finger change takes effect in the frames run after
 * it.
 */
#include "corvane/input/HoldButton.h"
#include "corvane/input/JoyStick.h"

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/input/Input.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/UITestInput.h>

#include "engine/ui/UITestScene.h"

using namespace Corvane;
using engine::ScriptedInput;
using engine::Vector2;

namespace {

class OnScreenControlsTest : public uitest::UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    engine::Canvas* canvas = nullptr;
};

TEST_F(OnScreenControlsTest, TheStickFollowsTheFingerInsideThePadAndStaysOnItsRim) {
    engine::RectTransform* pad = MakeRect("Pad", canvas->transform(), {0, 0}, {200, 200});
    engine::RectTransform* knob = MakeRect("Knob", *pad, {0, 0}, {40, 40}, false);
    auto* stick = pad->gameObject().AddComponent<JoyStick>();
    stick->Background = pad;
    stick->Stick = knob;
    stick->StickLimit = 0.5f;
    engine::Runtime::RunFrames(1);
    const Vector2 centre = engine::UITestInput::ScreenCenterOf(*pad);

    // Half the pad's width is 100, so a finger 50 to the right gives 50 / 100 = 0.5, and the knob
    // goes to 100 x 0.5 x 0.5 = 25.
    ScriptedInput::PlaceFinger(0, centre + Vector2{50, 0});
    engine::Runtime::RunFrames(1);
    EXPECT_NEAR(stick->Direction().x, 0.5f, 1e-4f);
    EXPECT_NEAR(knob->anchoredPosition().x, 25.0f, 1e-3f);  // radius x direction x limit

    // Three radii away, straight down: a unit direction and the knob on the (limited) rim.
    ScriptedInput::MoveFinger(0, centre + Vector2{0, -300});
    engine::Runtime::RunFrames(2);
    EXPECT_NEAR(stick->Direction().x, 0.0f, 1e-4f);
    EXPECT_NEAR(stick->Direction().y, -1.0f, 1e-4f);
    EXPECT_NEAR(knob->anchoredPosition().y, -50.0f, 1e-3f);

    ScriptedInput::LiftFinger(0);
    engine::Runtime::RunFrames(1);
    EXPECT_EQ(stick->Direction(), Vector2::zero);
    EXPECT_EQ(knob->anchoredPosition(), Vector2::zero);
}

TEST_F(OnScreenControlsTest, APadOfNoWidthGivesNoDirection) {
    engine::RectTransform* pad = MakeRect("Pad", canvas->transform(), {0, 0}, {0, 200});
    auto* stick = pad->gameObject().AddComponent<JoyStick>();
    stick->Background = pad;
    engine::Runtime::RunFrames(1);
    // Half of no width is 0, and dividing the offset of 30 by it would give infinity, so the stick
    // has to catch this case and report zero. The press is handed over directly, as a rect without
    // area gives a finger nothing to hit.
    engine::PointerEventData press;
    press.position = engine::UITestInput::ScreenCenterOf(*pad) + Vector2{30, 0};
    stick->OnPointerDown(press);
    EXPECT_EQ(stick->Direction(), Vector2::zero);
}

TEST_F(OnScreenControlsTest, TheHoldButtonSwapsItsSpriteWhileHeld) {
    engine::RectTransform* rect = MakeRect("Boost", canvas->transform(), {0, 0}, {120, 120});
    auto* button = rect->gameObject().AddComponent<HoldButton>();
    // The sprites have equal contents but are separate objects; shared pointers compare by
    // address, so the checks can tell Idle from Hold.
    button->Idle = std::make_shared<engine::Sprite>(nullptr, engine::RectInt{}, Vector2{1, 1});
    button->Hold = std::make_shared<engine::Sprite>(nullptr, engine::RectInt{}, Vector2{1, 1});
    engine::Runtime::RunFrames(1);
    auto* image = rect->gameObject().GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite, button->Idle);

    ScriptedInput::PlaceFinger(0, engine::UITestInput::ScreenCenterOf(*rect));
    engine::Runtime::RunFrames(1);
    EXPECT_TRUE(button->Holding());
    EXPECT_EQ(image->sprite, button->Hold);

    ScriptedInput::LiftFinger(0);
    engine::Runtime::RunFrames(1);
    EXPECT_FALSE(button->Holding());
    EXPECT_EQ(image->sprite, button->Idle);
}

}  // namespace
