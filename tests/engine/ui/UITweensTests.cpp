// Tween shortcuts on UI targets: graphics, canvas groups and rects.
#include "engine/ui/UITestScene.h"

#include <engine/core/World.h>
#include <engine/tween/Tweens.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Text.h>
#include <engine/ui/UITweens.h>

using namespace engine;

namespace {

class UITweensTest : public uitest::UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        canvas = MakeCanvas("canvas");
        // MakeRect adds an Image by default, and the next line relies on that to find one.
        rect = MakeRect("panel", canvas->transform(), {0, 0}, {100, 100});
        image = rect->gameObject().GetComponent<Image>();
    }
    // Runs 50 frames a second, rounded to the nearest whole frame: 0.25 becomes 13 frames, or 0.26
    // seconds.
    static void Seconds(float s) { Runtime::RunFrames(static_cast<int>(s * 50.0f + 0.5f), 0.02); }
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
    Image* image = nullptr;
};

TEST_F(UITweensTest, FadeChangesOnlyTheAlpha) {
    image->color = {0.2f, 0.4f, 0.6f, 1.0f};
    UITweens::Fade(*image, 0.0f, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    // A linear fade loses 0.02 a frame, so the tolerance is one and a half frames.
    EXPECT_NEAR(image->color.a, 0.5f, 0.03f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);
    EXPECT_FLOAT_EQ(image->color.b, 0.6f);
}

TEST_F(UITweensTest, ColourOfATextReachesItsTarget) {
    RectTransform* labelRect = MakeRect("label", canvas->transform(), {0, 0}, {100, 100}, false);
    auto* text = labelRect->gameObject().AddComponent<Text>();
    UITweens::ColorTo(*text, Color::red, 0.4f);
    Seconds(0.5f);
    EXPECT_EQ(text->color, Color::red);
}

// Two tweens run side by side on one object. After 13 frames the linear move is about 52 percent
// done, near x = 21; the second wait takes both past their 0.5 seconds.
TEST_F(UITweensTest, CanvasGroupFadeAndAnchoredMove) {
    auto* group = rect->gameObject().AddComponent<CanvasGroup>();
    UITweens::Fade(*group, 0.25f, 0.5f);
    UITweens::AnchorPos(*rect, {40, -80}, 0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_GT(rect->anchoredPosition().x, 5.0f);
    EXPECT_LT(rect->anchoredPosition().x, 35.0f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(40, -80));
}

// The single number is applied to all three axes, z included.
TEST_F(UITweensTest, ScaleOfARect) {
    UITweens::Scale(*rect, 2.0f, 0.2f);
    Seconds(0.3f);
    EXPECT_EQ(rect->localScale(), Vector3(2, 2, 2));
}

// Only 0.4 of the tween's 1 second passes, so it can't have ended by finishing. The handle
// outlives the target and can still be asked, and the count shows that no other tween is left
// running.
TEST_F(UITweensTest, ATweenStopsWithItsDestroyedTarget) {
    Tween t = UITweens::Fade(*image, 0.0f, 1.0f);
    Seconds(0.2f);
    Destroy(&rect->gameObject());
    Seconds(0.2f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
