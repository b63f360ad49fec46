/*
 * Drives colour and alpha tweens on sprite renderers and materials, and reads the colours back
 * after a known number of frames. Every test starts and ends with a runtime reset, so no tween or
 * object carries over. Tweens advance only while frames run, which makes each expected colour a
 * plain fraction of the way from start to target.
 */
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/World.h>
#include <engine/render/Material.h>
#include <engine/render/SpriteRenderer.h>
#include <engine/tween/Tweens.h>

#include <memory>

#include <gtest/gtest.h>

using namespace engine;

namespace {

class RenderTweenTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }

    static SpriteRenderer& MakeRenderer(const char* name) {
        return *GameObject::Create(name)->AddComponent<SpriteRenderer>();
    }
    // A frame is 0.25 s, so a linear tween of 0.5 s is halfway after one frame and at its end
    // after two.
    static void Frames(int n) { Runtime::RunFrames(n, 0.25); }
};

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

}  // namespace

TEST_F(RenderTweenTest, AFlashingSpriteFadesItsAlphaBackAndForthAndKeepsItsColour) {
    // The tutorial finger: from its colour to the same colour at alpha 0, 0.5 s, back and forth forever.
    SpriteRenderer& finger = MakeRenderer("finger");
    finger.color = Color{0.2f, 0.4f, 0.6f, 1.0f};
    // With -1 loops the tween never completes by itself. Each pass takes two frames, so alpha
    // reads 0.5, 0, 0.5 after frames one to three.
    Tween flash = Tweens::Fade(finger, 0.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Frames(1);
    ExpectColor(finger.color, {0.2f, 0.4f, 0.6f, 0.5f});
    Frames(1);
    ExpectColor(finger.color, {0.2f, 0.4f, 0.6f, 0.0f});
    // Someone recolours it meanwhile: the fade keeps the new colour.
    finger.color.r = 1.0f;
    Frames(1);
    ExpectColor(finger.color, {1.0f, 0.4f, 0.6f, 0.5f});
    // That makes 20 frames, or 5 s: ten passes of 0.5 s, and the tween is still running.
    Frames(17);
    EXPECT_TRUE(flash.IsActive());
    // Disabling the finger kills the tween and leaves the colour where it is.
    flash.Kill();
    // A copy, not a reference, or the comparison below would test the colour against itself.
    const Color held = finger.color;
    Frames(3);
    ExpectColor(finger.color, held);
}

TEST_F(RenderTweenTest, ColourTweenOfASpriteRendererEndsOnTheTarget) {
    SpriteRenderer& r = MakeRenderer("dot");
    Tweens::ColorTo(r, Color::cyan, 0.5f).SetEase(Ease::Linear);
    Frames(1);
    // The renderer starts white, so halfway to cyan only red has changed, from 1 to 0.5.
    ExpectColor(r.color, {0.5f, 1.0f, 1.0f, 1.0f});
    Frames(1);
    ExpectColor(r.color, Color::cyan);
}

TEST_F(RenderTweenTest, AMaterialFadeOfOneRendererLeavesTheSharedMaterialAlone) {
    SpriteRenderer& icon = MakeRenderer("icon");
    SpriteRenderer& other = MakeRenderer("other");
    auto shared = std::make_shared<Material>();
    shared->SetColor(Color{1.0f, 0.5f, 0.0f, 1.0f});
    icon.SetSharedMaterial(shared);
    other.SetSharedMaterial(shared);
    int faded = 0;
    Tweens::MaterialFade(icon, 0.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++faded; });
    Frames(1);
    // material() has to give the icon a material of its own here: the fade shows through it, while
    // the shared one keeps alpha 1 in the checks below.
    EXPECT_NEAR(icon.material().color().a, 0.5f, 1e-4f);
    Frames(1);
    EXPECT_EQ(faded, 1);
    ExpectColor(icon.material().color(), {1.0f, 0.5f, 0.0f, 0.0f});
    ExpectColor(other.sharedMaterial()->color(), {1.0f, 0.5f, 0.0f, 1.0f});
    ExpectColor(shared->color(), {1.0f, 0.5f, 0.0f, 1.0f});
}

TEST_F(RenderTweenTest, AMaterialColourTweenOnANamedPropertyAndOnAHeldMaterial) {
    SpriteRenderer& r = MakeRenderer("field");
    Tweens::MaterialColorTo(r, Color::red, 0.25f, "_RampColorTint");
    auto title = std::make_shared<Material>();
    title->SetColor(Color::white);
    std::weak_ptr<Material> watch = title;
    Tweens::Fade(title, 0.0f, 1.0f).SetEase(Ease::Linear);
    title.reset();  // the tween keeps the material alive while it runs
    // After 0.5 s the 0.25 s tint is finished, and the 1 s fade is halfway, at alpha 0.5.
    Frames(2);
    ExpectColor(r.material().GetColor("_RampColorTint"), Color::red);
    ASSERT_FALSE(watch.expired());
    EXPECT_NEAR(watch.lock()->color().a, 0.5f, 1e-4f);
    // At 1.25 s the fade is over and must have released the last owning pointer, so the weak
    // pointer expires.
    Frames(3);
    EXPECT_TRUE(watch.expired());
}

TEST_F(RenderTweenTest, ATweenOfADestroyedRendererStops) {
    SpriteRenderer& r = MakeRenderer("gone");
    Tween t = Tweens::MaterialColorTo(r, Color::green, 1.0f);
    Tween u = Tweens::Fade(r, 0.0f, 1.0f);
    Frames(1);
    // Only the component is destroyed, not its GameObject, so the tweens have to follow the life
    // of the renderer itself.
    Destroy(&r);
    Frames(3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(u.IsActive());
}

TEST_F(RenderTweenTest, AMissingMaterialGivesNoTween) {
    ScopedLogCapture log(true);
    // A null material still yields a Tween handle that can be queried; it is merely inactive, and
    // each call logs one warning.
    EXPECT_FALSE(Tweens::Fade(std::shared_ptr<Material>(), 0.0f, 1.0f).IsActive());
    EXPECT_FALSE(Tweens::ColorTo(std::shared_ptr<Material>(), Color::red, 1.0f).IsActive());
    EXPECT_EQ(log.Count(LogType::Warning), 2);
    Frames(2);
}
