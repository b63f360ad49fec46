/*
 * Checks curve and gradient evaluation against values that can be worked out by hand. The tests
 * build their objects from key lists, a factory, AddKey calls or JSON text, then sample them with
 * Evaluate; no state passes from one test to the next. Interpolated results are compared within
 * 1e-5, because float rounding may differ in the last digits.
 */
#include <engine/animation/AnimationCurve.h>
#include <engine/animation/Gradient.h>
#include <engine/assets/Json.h>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace engine;

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAgainstKnownValues) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time;
        float expected;
    };
    // Tangents 2 at both ends of a 0..1 rise; at s = 0.25 the Hermite weights are h10 = 0.140625,
    // h01 = 0.15625, h11 = -0.046875: 0.28125 + 0.15625 - 0.09375.
    const AnimationCurve sloped({{0, 0, 0, 2}, {1, 1, 2, 0}});
    // The slope is 10 / 2 = 5, so time 0.5 gives 2.5. Times -3 and 9 lie outside the keys and take
    // the end values 0 and 10.
    const AnimationCurve ramp = AnimationCurve::Linear(0, 0, 2, 10);
    // Flat ends reduce the Hermite sum to 3s² - 2s³: at s = 0.25 that is 0.1875 - 0.03125 =
    // 0.15625.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    AnimationCurve three({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}});
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent put into the Hermite sum would give infinity or NaN, so it has to act as
    // a step: 3 holds through 0.99 and 7 starts exactly at 1.
    const AnimationCurve step({{0, 3, 0, inf}, {1, 7, inf, 0}});
    const Case cases[] = {
        {"linear middle", ramp, 0.5f, 2.5f},
        {"linear end", ramp, 2.0f, 10.0f},
        {"linear clamped before", ramp, -3.0f, 0.0f},
        {"linear clamped after", ramp, 9.0f, 10.0f},
        {"ease middle", ease, 0.5f, 0.5f},
        {"ease quarter", ease, 0.25f, 0.15625f},
        {"tangents", sloped, 0.25f, 0.34375f},
        {"three keys peak", three, 1.0f, 1.0f},
        {"three keys second segment", three, 1.5f, 0.5f},
        {"step holds", step, 0.99f, 3.0f},
        {"step lands", step, 1.0f, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f);
    }
}

TEST(AnimationCurveTest, WrapModesRepeatOrMirrorTheKeys) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    curve.postWrapMode = WrapMode::Loop;
    curve.preWrapMode = WrapMode::PingPong;
    EXPECT_NEAR(curve.Evaluate(2.25f), 0.25f, 1e-5f);
    // Mirroring turns -0.25 into 0.25, where looping would give 0.75. At -1.25 both modes give
    // 0.75, so this line is the one that tells them apart.
    EXPECT_NEAR(curve.Evaluate(-0.25f), 0.25f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(-1.25f), 0.75f, 1e-5f);
    curve.postWrapMode = WrapMode::PingPong;
    EXPECT_NEAR(curve.Evaluate(1.25f), 0.75f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(2.25f), 0.25f, 1e-5f);
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurvesAreConstant) {
    EXPECT_EQ(AnimationCurve().Evaluate(5.0f), 0.0f);
    // The default curve of a stage: one key at time 0 with value 0.
    AnimationCurve one({{0, 4, 0, 0}});
    EXPECT_EQ(one.Evaluate(-1.0f), 4.0f);
    EXPECT_EQ(one.Evaluate(100.0f), 4.0f);
}

TEST(AnimationCurveTest, KeysStayInTimeOrder) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    // The result is the index where the key landed. An earlier time goes in front, so 0 comes back
    // a second time.
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 5.0f), 1);
    // A second key at a taken time is refused with -1, and the first value, 5, stays.
    EXPECT_EQ(curve.AddKey(0.5f, 99.0f), -1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys[1].value, 5.0f);
}

TEST(AnimationCurveTest, AnAuthoredCurveReadsFromJsonInAnyKeyOrder) {
    const char* text = R"({"keys": [{"time": 2, "value": 4, "inTangent": 2, "outTangent": 2},
                                     {"time": 0, "value": 0, "inTangent": 2, "outTangent": 2}],
                           "postWrapMode": 2})";
    AnimationCurve curve;
    JsonResult r = Json::FromJson(text, curve);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(curve.postWrapMode, WrapMode::Loop);
    EXPECT_NEAR(curve.Evaluate(1.0f), 2.0f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(3.0f), 2.0f, 1e-5f);
}

TEST(GradientTest, BlendsColourAndAlphaFromTheirOwnKeys) {
    // At 0.25 the colour is a quarter of the way to blue, but alpha is already halfway from 1 to
    // 0, since its last key sits at 0.5.
    Gradient g({{Color::red, 0.0f}, {Color::blue, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    const Color mid = g.Evaluate(0.25f);
    EXPECT_NEAR(mid.r, 0.75f, 1e-5f);
    EXPECT_NEAR(mid.b, 0.25f, 1e-5f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-5f);
    EXPECT_NEAR(g.Evaluate(0.75f).a, 0.0f, 1e-5f);
    // Clamped to the 0..1 range, as the 256-pixel ramp of a force field samples it.
    EXPECT_EQ(g.Evaluate(-1.0f), Color::red);
    EXPECT_NEAR(g.Evaluate(7.0f).b, 1.0f, 1e-5f);
}

TEST(GradientTest, FixedModeHoldsEachKeyUpToItsTime) {
    // Sorted by time the keys are red 0.25, green 0.5, blue 1. A key's own time still belongs to
    // it, so 0.5 is green and 0.51 blue; without alpha keys alpha is 1.
    Gradient g({{Color::green, 0.5f}, {Color::red, 0.25f}, {Color::blue, 1.0f}}, {});
    g.mode = GradientMode::Fixed;
    EXPECT_EQ(g.Evaluate(0.1f), Color::red);
    EXPECT_EQ(g.Evaluate(0.3f), Color::green);
    EXPECT_EQ(g.Evaluate(0.5f), Color::green);
    EXPECT_EQ(g.Evaluate(0.51f), Color::blue);
    EXPECT_EQ(g.Evaluate(0.51f).a, 1.0f);
}

TEST(GradientTest, WithoutKeysItIsOpaqueWhite) {
    EXPECT_EQ(Gradient().Evaluate(0.4f), Color::white);
}
