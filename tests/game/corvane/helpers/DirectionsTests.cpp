/*
 * Checks the small direction, angle and value helpers. Directions sorts a vector into four or
 * eight sectors or by the sign of one axis, and turns directions back into angles and vectors;
 * Math2D converts between vectors and degrees, eases and interpolates, and draws a random
 * rotation. Angles count counter-clockwise from the right, from 0 up to 360. ObservableEnumValue
 * stores an enum and calls its handler when the value changes. Tables of cases concentrate on
 * sector borders, zero vectors and values outside the usual range.
 */
#include "corvane/helpers/Directions.h"
#include "corvane/helpers/Math2D.h"
#include "corvane/helpers/ObservableEnumValue.h"

#include <gtest/gtest.h>

#include <cmath>

#include <engine/core/Random.h>

using namespace Corvane;
using engine::Vector2;

namespace {

// The tested diagonals belong to the sector they open: 45 degrees is Up, 135 is Left and 315 is
// Right. A vector of length 1e-6 is too short to have a direction and counts as None.
TEST(DirectionsTest, FourWaySectorsSplitAtTheDiagonals) {
    struct Case {
        Vector2 v;
        FourWayDirection expected;
    };
    const Case cases[] = {
        {{1, 2}, FourWayDirection::Up},     {{2, -1}, FourWayDirection::Right},
        {{-1, -2}, FourWayDirection::Down}, {{-2, 1}, FourWayDirection::Left},
        {{1, 1}, FourWayDirection::Up},     {{-1, 1}, FourWayDirection::Left},
        {{0, 0}, FourWayDirection::None},   {{1e-6f, 0}, FourWayDirection::None},
        {{1, -1}, FourWayDirection::Right},  // 315 itself starts the right sector
    };
    for (const Case& c : cases) EXPECT_EQ(Directions::ToFourWay(c.v), c.expected) << c.v.ToString();
}

// The diagonals are sectors of their own here: (1, 1) is UpRight, while the four-way split puts it
// into Up.
TEST(DirectionsTest, EightWaySectors) {
    struct Case {
        Vector2 v;
        EightWayDirection expected;
    };
    const Case cases[] = {
        {{1, 0.0001f}, EightWayDirection::Right}, {{0, -2}, EightWayDirection::Down},
        {{1, 1}, EightWayDirection::UpRight},     {{-1, 1}, EightWayDirection::UpLeft},
        {{-1, -1}, EightWayDirection::DownLeft},  {{1, -1}, EightWayDirection::DownRight},
        {{0, 3}, EightWayDirection::Up},          {{-3, 0}, EightWayDirection::Left},
        {{0, 0}, EightWayDirection::None},
    };
    for (const Case& c : cases) EXPECT_EQ(Directions::ToEightWay(c.v), c.expected) << c.v.ToString();
}

TEST(DirectionsTest, VerticalAndHorizontalUseExactZero) {
    // The other component is ignored, however large it is.
    EXPECT_EQ(Directions::ToVertical({5, 0}), VerticalDirection::None);
    EXPECT_EQ(Directions::ToHorizontal({0, 3}), HorizontalDirection::None);
    // A tiny component still counts, unlike the sector classifications.
    EXPECT_EQ(Directions::ToVertical({0, -1e-9f}), VerticalDirection::Down);
    EXPECT_EQ(Directions::ToHorizontal({1e-9f, 0}), HorizontalDirection::Right);
    EXPECT_EQ(Directions::ToHorizontal({-2, 0}), HorizontalDirection::Left);
}

TEST(DirectionsTest, AnglesAndVectorsOfTheDirections) {
    EXPECT_EQ(Directions::FourWayAngle(FourWayDirection::Up), 90.0f);
    EXPECT_EQ(Directions::FourWayAngle(FourWayDirection::Down), 270.0f);
    EXPECT_EQ(Directions::FourWayAngle(FourWayDirection::Left), 180.0f);
    EXPECT_EQ(Directions::FourWayAngle(FourWayDirection::None), 0.0f);
    const Vector2 diagonal = Directions::EightWayVector(EightWayDirection::UpLeft);
    // Half a unit on each axis, so a diagonal is about 0.71 long and not a unit vector. 0.5 is
    // exact in binary, which allows the exact comparison.
    EXPECT_EQ(diagonal.x, -0.5f);
    EXPECT_EQ(diagonal.y, 0.5f);
    EXPECT_EQ(Directions::EightWayVector(EightWayDirection::None).sqrMagnitude(), 0.0f);
}

// The zero vector has no angle and answers 90 by convention. Results below the horizontal are
// positive: (1, -1) is 315, not -45.
TEST(Math2DTest, VectorAngleCountsCounterClockwiseFromRight) {
    struct Case {
        Vector2 v;
        float expected;
    };
    const Case cases[] = {{{0, 0}, 90}, {{0, -1}, 270}, {{-1, 0}, 180}, {{1, -1}, 315},
                          {{1, 0}, 0},  {{1, 1}, 45},   {{-1, -1}, 225}};
    for (const Case& c : cases) EXPECT_NEAR(Math2D::VectorAngle(c.v), c.expected, 1e-4f) << c.v.ToString();
    // The depth of 7 plays no part in the angle.
    EXPECT_NEAR(Math2D::VectorAngle(engine::Vector3{-1, 1, 7}), 135.0f, 1e-4f);
}

TEST(Math2DTest, AngleToVectorRoundTrips) {
    for (float angle : {0.0f, 30.0f, 135.0f, 250.0f, 359.0f}) {
        EXPECT_NEAR(Math2D::VectorAngle(Math2D::AngleToVector2(angle)), angle, 1e-3f);
    }
    EXPECT_EQ(Math2D::AngleToVector3(90).z, 0.0f);
}

TEST(Math2DTest, EaseInAndInverseLerpClamp) {
    // The squared t eases the start: 2 + (4 - 2) * 0.25 = 2.5. A t outside 0 to 1 gives the nearer
    // end.
    EXPECT_FLOAT_EQ(Math2D::EaseIn(2, 4, 0.5f), 2.5f);
    EXPECT_FLOAT_EQ(Math2D::EaseIn(2, 4, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Math2D::EaseIn(2, 4, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Math2D::InverseLerp(0.5f, 0.5f, 0.75f), 0.0f);
    // The value comes first, then the range: (0.625 - 0.5) / (0.75 - 0.5) = 0.5.
    EXPECT_FLOAT_EQ(Math2D::InverseLerp(0.625f, 0.5f, 0.75f), 0.5f);
    EXPECT_FLOAT_EQ(Math2D::InverseLerp(2.0f, 0.5f, 0.75f), 1.0f);
}

TEST(Math2DTest, RandomZRotationIsAWholeDegreeAboutZFromOneDraw) {
    for (int seed : {1, 7, 99}) {
        engine::Random::InitState(seed);
        // The same draw the rotation is expected to make, recorded together with the generator
        // state it leaves behind.
        const int expected = engine::Random::Range(0, 361);
        const engine::Random::State afterOneDraw = engine::Random::state();
        // Seeding again replays the sequence from its start. Equal states afterwards prove that
        // the rotation took exactly one draw, so other users of the shared generator see the same
        // numbers as before.
        engine::Random::InitState(seed);
        const engine::Vector3 e = Math2D::RandomZRotation().eulerAngles();
        EXPECT_EQ(engine::Random::state(), afterOneDraw);
        EXPECT_NEAR(e.x, 0.0f, 1e-3f);
        EXPECT_NEAR(e.y, 0.0f, 1e-3f);
        // Angles a full turn apart are the same rotation: a draw of 360 read back as 0 gives 0 -
        // 360 + 720 = 360, which leaves 0. Adding 720 keeps the dividend positive.
        EXPECT_NEAR(std::fmod(e.z - static_cast<float>(expected) + 720.0f, 360.0f), 0.0f, 1e-2f);
    }
}

enum class Light { Off = 0, On = 1 };

// Reads the value back from inside the callback, so seen shows what was already stored when the
// handler ran. It holds a plain pointer, so the value must outlive the calls.
struct ChangeCounter {
    ObservableEnumValue<Light>* value = nullptr;
    int calls = 0;
    Light seen = Light::Off;
    void Changed() {
        ++calls;
        seen = value->Value();
    }
};

TEST(ObservableEnumValueTest, CallsBackOnceAfterStoringANewValueAndNeverForTheSameValue) {
    ObservableEnumValue<Light> value;
    ChangeCounter counter{&value};
    value.AddChangeHandler(&counter, &ChangeCounter::Changed);
    EXPECT_EQ(value.Value(), Light::Off);
    // Off is already the starting value, so storing it again is no change and makes no call.
    value.SetValue(Light::Off);
    EXPECT_EQ(counter.calls, 0);
    value.SetValue(Light::On);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.seen, Light::On);
    // A handler is identified by the object together with the method, so removal needs the same
    // pair as adding. Later changes are still stored, just no longer reported.
    value.RemoveChangeHandler(&counter, &ChangeCounter::Changed);
    value.SetValue(Light::Off);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(value.Value(), Light::Off);
}

}  // namespace
