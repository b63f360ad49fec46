#include <engine/core/Guid.h>
#include <engine/core/Random.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

using engine::NewGuid;
using engine::Quaternion;
using engine::Random;
using engine::Vector2;
using engine::Vector3;

namespace {

// Every test seeds the generator itself; the fixture puts the previous state back so that tests do not
// leak into one another through the one global generator.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = Random::state(); }
    void TearDown() override { Random::SetState(saved_); }

private:
    Random::State saved_{};
};

// With x = y = z = 0 the next output is w ^ (w >> 19); these words make it have all 23 low bits set or none,
// which puts value() exactly at 1 or 0.
constexpr Random::State kNextValueIsOne{{0u, 0u, 0u, 0x007FFFF0u}};
constexpr Random::State kNextValueIsZero{{0u, 0u, 0u, 0u}};

struct SeedSequence {
    int seed;
    uint32_t nextUInts[8];
    int ranges0To100[5];
};

// Recorded once from an independent implementation of the algorithm. Seeded galaxies and waves depend on
// these numbers: if this test fails, the generator changed and every saved seed now means something else.
const SeedSequence kSequences[] = {
    {0,
     {1900725526u, 1900725046u, 559298752u, 107093222u, 556206921u, 106114856u, 2522056474u, 2160081946u},
     {26, 46, 52, 22, 21}},
    {1,
     {3690984874u, 2346916618u, 2899782266u, 2285563962u, 2890667570u, 1071936506u, 712313478u, 1972475090u},
     {74, 18, 66, 62, 70}},
    {12345,
     {692788716u, 3673367756u, 558115199u, 1391799970u, 589364589u, 1622567041u, 1622784569u, 2613184690u},
     {16, 56, 99, 70, 89}},
};

}  // namespace

TEST_F(RandomTest, SeededSequencesMatchTheRecordedValues) {
    for (const SeedSequence& expected : kSequences) {
        SCOPED_TRACE(testing::Message() << "seed " << expected.seed);
        Random::InitState(expected.seed);
        for (uint32_t value : expected.nextUInts) EXPECT_EQ(Random::NextUInt(), value);
        Random::InitState(expected.seed);
        for (int value : expected.ranges0To100) EXPECT_EQ(Random::Range(0, 100), value);
    }
}

TEST_F(RandomTest, InitStateFillsTheStateWithTheLinearRecurrence) {
    Random::InitState(1);
    EXPECT_EQ(Random::state(), (Random::State{{1u, 1812433254u, 1900727103u, 3690981084u}}));
    // A negative seed is taken as its 32-bit pattern.
    Random::InitState(-1);
    const Random::State state = Random::state();
    EXPECT_EQ(state.s[0], 0xFFFFFFFFu);
    EXPECT_EQ(state.s[1], 0xFFFFFFFFu * 1812433253u + 1u);
}

TEST_F(RandomTest, RangeIntFollowsTheBoundRules) {
    struct Case {
        int seed;
        int min;
        int max;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {3, 7, 7, {7, 7, 7}},                       // equal bounds give the bound
        {-3, -4, -4, {-4, -4}},                     // also when negative
        {-7, 10, -5, {-2, 6, 8, 6, -3}},            // reversed bounds: a value in (max, min]
        {42, -20, -10, {-17, -18, -15, -13, -16}},  // a range entirely below zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ") seed " << c.seed);
        Random::InitState(c.seed);
        for (int value : c.expected) EXPECT_EQ(Random::Range(c.min, c.max), value);
    }
}

TEST_F(RandomTest, RangeIntWithEqualBoundsDrawsNothing) {
    Random::InitState(99);
    const Random::State before = Random::state();
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::state(), before);
}

TEST_F(RandomTest, RangeIntCoversItsRangeAndNeverReachesTheExcludedBound) {
    struct Case {
        int min;
        int max;
    };
    const Case cases[] = {{0, 10}, {-5, 3}, {7, 8}, {-3, -10}, {100, 0}};
    Random::InitState(2024);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        // Reversed bounds swap which end is included: (max, min].
        const int lowest = c.min < c.max ? c.min : c.max + 1;
        const int highest = c.min < c.max ? c.max - 1 : c.min;
        std::set<int> seen;
        for (int i = 0; i < 100'000; ++i) {
            const int value = Random::Range(c.min, c.max);
            ASSERT_GE(value, lowest);
            ASSERT_LE(value, highest);
            seen.insert(value);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), highest - lowest + 1);
    }
}

TEST_F(RandomTest, RangeIntSurvivesTheWidestBounds) {
    Random::InitState(5);
    for (int i = 0; i < 1000; ++i) {
        const int forward = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(forward, INT_MAX);
        const int reversed = Random::Range(INT_MAX, INT_MIN);
        EXPECT_GT(reversed, INT_MIN);
    }
}

TEST_F(RandomTest, ValueAndRangeFloatMatchTheRecordedValues) {
    Random::InitState(12345);
    EXPECT_EQ(Random::value(), 0.586850703f);
    EXPECT_EQ(Random::value(), 0.899560571f);
    Random::InitState(12345);
    const float expected[] = {2.80864525f, 6.17027569f, 2.22455168f, 6.34147167f};
    for (float value : expected) EXPECT_EQ(Random::Range(-3.5f, 7.25f), value);
}

TEST_F(RandomTest, RangeFloatIncludesBothBoundsExactly) {
    struct Case {
        float min;
        float max;
    };
    // -7.7 + (1.1 - -7.7) rounds to just above 1.1 in float: the top end must still be exactly max.
    const Case cases[] = {{2.0f, 5.0f}, {-7.7f, 1.1f}, {-0.3f, 1.1f}, {5.0f, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        Random::SetState(kNextValueIsZero);
        EXPECT_EQ(Random::Range(c.min, c.max), c.min);
        Random::SetState(kNextValueIsOne);
        EXPECT_EQ(Random::Range(c.min, c.max), c.max);
    }
    Random::SetState(kNextValueIsOne);
    EXPECT_EQ(Random::value(), 1.0f);
    Random::SetState(kNextValueIsZero);
    EXPECT_EQ(Random::value(), 0.0f);
}

TEST_F(RandomTest, RangeFloatStaysBetweenItsBounds) {
    struct Case {
        float min;
        float max;
    };
    const Case cases[] = {{0.0f, 1.0f}, {-7.7f, 1.1f}, {0.75f, 1.25f}, {10.0f, -10.0f}, {3.0f, 3.0f}};
    Random::InitState(77);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        const float low = std::fmin(c.min, c.max);
        const float high = std::fmax(c.min, c.max);
        for (int i = 0; i < 100'000; ++i) {
            const float value = Random::Range(c.min, c.max);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
        }
    }
}

TEST_F(RandomTest, RestoringTheStateRepeatsTheSequence) {
    Random::InitState(31337);
    Random::NextUInt();
    const Random::State saved = Random::state();
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
    const float firstValue = Random::value();

    Random::InitState(1);  // something else in between
    Random::NextUInt();

    Random::SetState(saved);
    std::vector<int> second;
    for (int i = 0; i < 20; ++i) second.push_back(Random::Range(0, 1000));
    EXPECT_EQ(first, second);
    EXPECT_EQ(Random::value(), firstValue);
}

TEST_F(RandomTest, InsideUnitCircleIsInsideAndUniformOverTheArea) {
    Random::InitState(8);
    constexpr int kDraws = 20'000;
    int innerHalfRadius = 0;
    for (int i = 0; i < kDraws; ++i) {
        const Vector2 p = Random::insideUnitCircle();
        ASSERT_LE(p.sqrMagnitude(), 1.0f + 1e-5f);
        if (p.sqrMagnitude() < 0.25f) ++innerHalfRadius;
    }
    // Uniform over the area puts a quarter of the points within half the radius (not half of them, which a
    // radius drawn without the square root would give).
    EXPECT_NEAR(static_cast<double>(innerHalfRadius) / kDraws, 0.25, 0.02);
}

TEST_F(RandomTest, SpherePointsLieOnOrInsideTheUnitSphere) {
    Random::InitState(9);
    constexpr int kDraws = 20'000;
    int upperCap = 0;
    int innerHalfRadius = 0;
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 on = Random::onUnitSphere();
        ASSERT_NEAR(on.magnitude(), 1.0f, 1e-5f);
        if (on.z > 0.5f) ++upperCap;
        const Vector3 inside = Random::insideUnitSphere();
        ASSERT_LE(inside.sqrMagnitude(), 1.0f + 1e-5f);
        if (inside.sqrMagnitude() < 0.25f) ++innerHalfRadius;
    }
    // Uniform on the sphere: the cap above z = 0.5 holds a quarter of the surface.
    EXPECT_NEAR(static_cast<double>(upperCap) / kDraws, 0.25, 0.02);
    // Uniform in the ball: half the radius holds an eighth of the volume.
    EXPECT_NEAR(static_cast<double>(innerHalfRadius) / kDraws, 0.125, 0.02);
}

TEST_F(RandomTest, RotationsAreUnitAndUniform) {
    Random::InitState(10);
    constexpr int kDraws = 20'000;
    int upTurnedIntoUpperCap = 0;
    for (int i = 0; i < kDraws; ++i) {
        const Quaternion q = Random::rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        // A uniform rotation sends a fixed direction to a uniform point on the sphere.
        if ((q * Vector3(0.0f, 1.0f, 0.0f)).y > 0.5f) ++upTurnedIntoUpperCap;
    }
    EXPECT_NEAR(static_cast<double>(upTurnedIntoUpperCap) / kDraws, 0.25, 0.02);
}

TEST_F(RandomTest, RotationZTurnsOnlyAboutZByTheDrawnAngle) {
    Random::InitState(11);
    const Random::State saved = Random::state();
    const float angle = Random::Range(0.0f, 360.0f);
    Random::SetState(saved);
    const Quaternion q = Random::rotationZ();
    const Quaternion expected = Quaternion::Euler(0.0f, 0.0f, angle);
    EXPECT_FLOAT_EQ(q.x, 0.0f);
    EXPECT_FLOAT_EQ(q.y, 0.0f);
    EXPECT_FLOAT_EQ(q.z, expected.z);
    EXPECT_FLOAT_EQ(q.w, expected.w);
}

TEST(Guid, IsThirtyTwoLowercaseHexDigitsOfVersionFour) {
    for (int i = 0; i < 200; ++i) {
        const std::string guid = NewGuid();
        ASSERT_EQ(guid.size(), 32u) << guid;
        for (char c : guid) ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << guid;
        EXPECT_EQ(guid[12], '4') << guid;
        EXPECT_NE(std::string("89ab").find(guid[16]), std::string::npos) << guid;
    }
}

TEST(Guid, IsUniqueAndLeavesTheGlobalGeneratorAlone) {
    const Random::State saved = Random::state();
    Random::InitState(4);
    const Random::State before = Random::state();
    std::set<std::string> seen;
    for (int i = 0; i < 10'000; ++i) seen.insert(NewGuid());
    EXPECT_EQ(seen.size(), 10'000u);
    EXPECT_EQ(Random::state(), before);
    Random::SetState(saved);
}
