/*
 * Follows a path through points from curve to movement. Curve2D joins the points with segments and
 * answers a position for t from 0 to 1, Curve2DSampler turns that into a table of points with the
 * distance travelled up to each, and CurveWalker moves along such a table by distance and reports
 * a direction. Walker tests that need exact corners fill the table by hand through SamplerThrough,
 * so the shape of the curve plays no part there. Expected values are worked out by hand. Paths
 * with too few points, intervals of zero length and positions past either end must still give
 * finite answers.
 */
#include "corvane/curves/Curve2D.h"
#include "corvane/curves/Curve2DSampler.h"
#include "corvane/curves/CurveWalker.h"
#include "corvane/curves/WayPoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace Corvane;
using engine::Vector2;

namespace {

// An absolute tolerance. Coordinates here stay around 10 or below, where it leaves room for many
// float roundings.
constexpr float kTol = 1e-4f;

void ExpectNear(Vector2 actual, Vector2 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol) << actual.ToString();
    EXPECT_NEAR(actual.y, expected.y, tol) << actual.ToString();
}

// False for NaN as well as infinity, the two results a division by a zero-length interval could
// give.
bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

std::shared_ptr<Curve2DSampler> SamplerThrough(std::vector<Vector2> points) {
    // A hand-made table: the points as given, the distances accumulated along them.
    Curve2D unused{std::vector<Vector2>{}};
    auto sampler = std::make_shared<Curve2DSampler>(unused, 2);
    // The constructor fills the table from the curve it is given, so its samples have to go before
    // the hand-made ones are added.
    sampler->Samples.clear();
    float distance = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        // The first point has no predecessor and stays at distance 0. An empty list leaves the
        // table empty.
        if (i > 0) distance += Vector2::Distance(points[i - 1], points[i]);
        sampler->Samples.push_back({points[i], distance});
    }
    return sampler;
}

// A segment runs from P1 to P2 and takes its tangents from the neighbours P0 and P3. At the ends
// of a path a neighbour is made by mirroring: for (0, 0) and (1, 0), P0 is 2 (0, 0) - (1, 0) =
// (-1, 0) and P3 is 2 (1, 0) - (0, 0) = (2, 0).
TEST(Curve2DTest, SegmentKindsAndMirroredEnds) {
    const std::vector<Vector2> two{{0, 0}, {1, 0}};
    const Curve2D single(two);
    ASSERT_EQ(single.segments.size(), 1u);
    EXPECT_EQ(single.segments[0].kind, CurveSegmentKind::Single);
    ExpectNear(single.segments[0].P0, {-1, 0});
    ExpectNear(single.segments[0].P3, {2, 0});

    const std::vector<Vector2> four{{0, 0}, {1, 1}, {2, 0}, {3, 2}};
    const Curve2D curve(four);
    ASSERT_EQ(curve.segments.size(), 3u);
    EXPECT_EQ(curve.segments[0].kind, CurveSegmentKind::First);
    EXPECT_EQ(curve.segments[1].kind, CurveSegmentKind::Middle);
    EXPECT_EQ(curve.segments[2].kind, CurveSegmentKind::Last);
    ExpectNear(curve.segments[0].P0, {-1, -1});  // 2 p0 - p1
    // A middle segment has real neighbours on both sides, so nothing is mirrored.
    ExpectNear(curve.segments[1].P0, {0, 0});
    ExpectNear(curve.segments[1].P3, {3, 2});
    ExpectNear(curve.segments[2].P3, {4, 4});  // 2 p3 - p2
    for (const CurveSegment& s : curve.segments) EXPECT_EQ(s.tension, 0.5f);
}

// t is spread over the segments: with three points, t = 0.25 is halfway through the first of two.
// There P0 is (-1, -1), so y is 0.5 * 1 + 0.0625 * (1 + 1) - 0.0625 * (0 - 0) = 0.625.
TEST(Curve2DTest, PointsAgainstHandComputedValues) {
    struct Case {
        std::vector<Vector2> points;
        float t;
        Vector2 expected;
    };
    const Case cases[] = {
        {{{0, 0}, {1, 0}}, 0.5f, {0.5f, 0}},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 1.0f / 3.0f, {1, 0}},
        {{{0, 0}, {1, 1}, {2, 0}}, 0.5f, {1, 1}},
        // First segment at u = 0.5: 0.5 P2 + 0.0625 (P2 - P0) - 0.0625 (P3 - P1).
        {{{0, 0}, {1, 1}, {2, 0}}, 0.25f, {0.5f, 0.625f}},
        {{{0, 0}, {1, 1}, {2, 0}}, 0.75f, {1.5f, 0.625f}},
        // Past the ends the end points themselves.
        {{{0, 0}, {1, 1}, {2, 0}}, -3.0f, {0, 0}},
        {{{0, 0}, {1, 1}, {2, 0}}, 7.0f, {2, 0}},
    };
    for (const Case& c : cases) {
        const Curve2D curve(c.points);
        ExpectNear(curve.PointAt(c.t), c.expected);
    }
}

TEST(Curve2DTest, EverySegmentTakesAnEqualShareOfT) {
    // A long and a short segment: t = 0.5 is the shared point whatever the lengths.
    const std::vector<Vector2> points{{0, 0}, {10, 0}, {11, 0}};
    const Curve2D curve(points);
    ExpectNear(curve.PointAt(0.5f), {10, 0});
    // Just below 1 stays on the last segment and close to its end.
    const Vector2 nearEnd = curve.PointAt(0.99999994f);
    // 0.99999994 is the largest float below 1. Times two segments it is still below 2, so it falls
    // in the second segment with u just under 1.
    EXPECT_TRUE(IsFinite(nearEnd));
    EXPECT_NEAR(nearEnd.x, 11.0f, 1e-3f);
}

TEST(Curve2DTest, TensionScalesTheTangents) {
    const std::vector<Vector2> points{{0, 0}, {1, 1}, {2, 0}};
    Curve2D curve(points);
    // The segments already exist here, so the new tension has to reach each of them. At t = 0.25,
    // y drops from 0.625 to 0.5 because the tangent part vanishes.
    curve.SetTension(0.0f);
    // Without tangents a segment is the smoothstep blend of its two points.
    ExpectNear(curve.PointAt(0.25f), {0.5f, 0.5f});
    for (const CurveSegment& s : curve.segments) EXPECT_EQ(s.tension, 0.0f);
}

TEST(Curve2DTest, LengthOfAStraightPathIsItsDistance) {
    const std::vector<Vector2> points{{0, 0}, {3, 0}, {3, 4}};
    const Curve2D straight(std::vector<Vector2>{{0, 0}, {3, 4}});
    // With two points the mirrored ends make both tangents, at tension 0.5, equal to the step
    // between the points. The position is then linear in t and the chords add up to 5.
    EXPECT_NEAR(straight.Length(16), 5.0f, kTol);
    const Curve2D bent(points);
    // A bend through the corner is longer than the two legs' chord and the result grows towards the
    // arc length as the chords get finer.
    EXPECT_GT(bent.Length(32), 5.0f);
    // The tolerance covers the rounding of a sum over many short chords.
    EXPECT_GE(bent.Length(64) + kTol, bent.Length(4));
    EXPECT_EQ(bent.Length(0), 0.0f);
}

// No points answer the origin and one point answers itself at both ends of t, so a caller gets a
// position without checking the count first.
TEST(Curve2DTest, FewerThanTwoPointsGiveNoSegmentsAndStillAnswer) {
    const Curve2D none(std::vector<Vector2>{});
    EXPECT_TRUE(none.segments.empty());
    ExpectNear(none.PointAt(0.5f), {0, 0});
    const Curve2D one(std::vector<Vector2>{{4, 5}});
    EXPECT_TRUE(one.segments.empty());
    ExpectNear(one.PointAt(0.0f), {4, 5});
    ExpectNear(one.PointAt(1.0f), {4, 5});
    EXPECT_EQ(one.Length(10), 0.0f);
}

TEST(Curve2DSamplerTest, SamplesAndDistancesOfAStraightPath) {
    const Curve2D curve(std::vector<Vector2>{{0, 0}, {2, 0}});
    // Three samples are spread evenly over t with both ends included: 0, 0.5 and 1.
    const Curve2DSampler sampler(curve, 3);
    ASSERT_EQ(sampler.Samples.size(), 3u);
    const Vector2 points[] = {{0, 0}, {1, 0}, {2, 0}};
    const float distances[] = {0, 1, 2};
    for (size_t i = 0; i < 3; ++i) {
        ExpectNear(sampler.Samples[i].Point, points[i]);
        EXPECT_NEAR(sampler.Samples[i].Distance, distances[i], kTol);
    }
}

TEST(Curve2DSamplerTest, DistancesAccumulateChordLengths) {
    const Curve2D curve(std::vector<Vector2>{{0, 0}, {1, 1}, {2, 0}});
    const Curve2DSampler sampler(curve, 5);
    ASSERT_EQ(sampler.Samples.size(), 5u);
    // t = 0.25 and 0.75 are (0.5, 0.625) and (1.5, 0.625), t = 0.5 is (1, 1).
    const float leg1 = std::sqrt(0.25f + 0.390625f);
    // The rise from 0.625 to 1 is 0.375, squared 0.140625, which makes leg2 0.625 against about
    // 0.8 for leg1. The curve is symmetric about x = 1, so the legs come as leg1, leg2, leg2,
    // leg1.
    const float leg2 = std::sqrt(0.25f + 0.140625f);
    const float expected[] = {0, leg1, leg1 + leg2, leg1 + 2 * leg2, 2 * leg1 + 2 * leg2};
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(sampler.Samples[i].Distance, expected[i], kTol) << i;
}

// Two samples are the least that form an interval a walker can move along, so smaller and negative
// counts are raised to 2.
TEST(Curve2DSamplerTest, ACountBelowTwoStillGivesBothEnds) {
    const Curve2D curve(std::vector<Vector2>{{0, 0}, {2, 0}});
    for (int count : {1, 0, -5}) {
        const Curve2DSampler sampler(curve, count);
        ASSERT_EQ(sampler.Samples.size(), 2u) << count;
        ExpectNear(sampler.Samples[1].Point, {2, 0});
        EXPECT_NEAR(sampler.Samples[1].Distance, 2.0f, kTol);
    }
}

// Eleven samples make ten intervals of length 1. The last one, index 9, starts at distance 9, so
// distance 12 gives a fraction of (12 - 9) / 1 = 3. The index is held at the end; distance and
// fraction are not.
TEST(CurveWalkerTest, AdvancingPastTheEndStopsAtTheLastInterval) {
    const Curve2D curve(std::vector<Vector2>{{0, 0}, {10, 0}});
    auto sampler = std::make_shared<Curve2DSampler>(curve, 11);
    CurveWalker walker(sampler);
    EXPECT_NEAR(walker.TotalLength(), 10.0f, kTol);
    walker.Advance(12.0f);
    EXPECT_EQ(walker.index(), 9);
    EXPECT_NEAR(walker.fraction(), 3.0f, 1e-3f);
    EXPECT_NEAR(walker.distance(), 12.0f, kTol);
    ExpectNear(walker.direction(), {1, 0});
}

TEST(CurveWalkerTest, ForwardDirectionBlendsFromThePreviousInterval) {
    CurveWalker walker(SamplerThrough({{0, 0}, {1, 0}, {1, 1}}));
    walker.Advance(0.5f);
    // The first interval has no predecessor to blend from and gives its own direction.
    ExpectNear(walker.direction(), {1, 0});
    walker.Advance(1.0f);  // halfway through the second interval
    // Distance 1.5 is half of the interval that starts at 1, so the direction is half of (1, 0)
    // plus half of (0, 1), with a length of about 0.71.
    EXPECT_EQ(walker.index(), 1);
    EXPECT_NEAR(walker.fraction(), 0.5f, kTol);
    // Not normalised: the mover slows in the bend.
    ExpectNear(walker.direction(), {0.5f, 0.5f});
}

TEST(CurveWalkerTest, BackwardDirectionBlendsIntoTheNextIntervalFromTheThirdOn) {
    CurveWalker walker(SamplerThrough({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    walker.Advance(2.5f);
    EXPECT_EQ(walker.index(), 2);
    // A step of 0 keeps the distance at 2.5 but works the direction out anew for moving back: half
    // of (1, 0), the third interval reversed, plus half of (0, -1), the second reversed.
    walker.Retreat(0.0f);
    EXPECT_NEAR(walker.fraction(), 0.5f, kTol);
    ExpectNear(walker.direction(), {0.5f, -0.5f});
    walker.Retreat(1.0f);  // distance 1.5: second interval, which has no next blend
    EXPECT_EQ(walker.index(), 1);
    // A blend with the first interval would have given (-0.5, -0.5) here.
    ExpectNear(walker.direction(), {0, -1});
}

// Moving back, the fraction counts from the far end of the interval: the first one ends at 1, so
// distance -0.5 gives (1 + 0.5) / 1 = 1.5.
TEST(CurveWalkerTest, RetreatBeforeTheStartKeepsTheFirstInterval) {
    const Curve2D curve(std::vector<Vector2>{{0, 0}, {10, 0}});
    CurveWalker walker(std::make_shared<Curve2DSampler>(curve, 11));
    walker.Advance(0.5f);
    walker.Retreat(1.0f);
    EXPECT_EQ(walker.index(), 0);
    EXPECT_NEAR(walker.distance(), -0.5f, kTol);
    EXPECT_NEAR(walker.fraction(), 1.5f, kTol);
    ExpectNear(walker.direction(), {-1, 0});
}

TEST(CurveWalkerTest, CoincidentSamplesNeverGiveNaN) {
    // A single-point path, and a table whose first two samples coincide.
    const Curve2D onePoint(std::vector<Vector2>{{3, 3}});
    // All 30 samples lie on (3, 3), so each interval and the total length are 0.
    const auto pointSampler = std::make_shared<Curve2DSampler>(onePoint, 30);
    const auto doubled = SamplerThrough({{0, 0}, {0, 0}, {1, 0}});
    for (const auto& sampler : {pointSampler, doubled}) {
        CurveWalker walker(sampler);
        for (int step = 0; step < 6; ++step) {
            walker.Advance(0.25f);
            EXPECT_TRUE(std::isfinite(walker.fraction()));
            EXPECT_TRUE(IsFinite(walker.direction()));
        }
        // The six steps forward reached 1.5, past the doubled table's end at 1; twelve back reach
        // -1.5, past its start.
        for (int step = 0; step < 12; ++step) {
            walker.Retreat(0.25f);
            EXPECT_TRUE(std::isfinite(walker.fraction()));
            EXPECT_TRUE(IsFinite(walker.direction()));
        }
    }
    CurveWalker onDoubled(doubled);
    onDoubled.Advance(0.5f);
    // The zero-length interval has direction (0, 0), so halfway through the next one the blend
    // with (1, 0) is (0.5, 0).
    ExpectNear(onDoubled.direction(), {0.5f, 0});
}

// An empty table and a null sampler are both accepted: the direction stays zero, and over the
// empty table the distance still adds up.
TEST(CurveWalkerTest, ASamplerWithoutIntervalsOnlyCountsDistance) {
    auto empty = SamplerThrough({});
    CurveWalker walker(empty);
    walker.Advance(2.0f);
    EXPECT_EQ(walker.TotalLength(), 0.0f);
    EXPECT_NEAR(walker.distance(), 2.0f, kTol);
    ExpectNear(walker.direction(), {0, 0});
    CurveWalker none(nullptr);
    none.Retreat(1.0f);
    ExpectNear(none.direction(), {0, 0});
}

TEST(WayPointsTest, PositionV3HasZeroDepth) {
    const WayPoints p({2, 3}, 1.5f);
    EXPECT_EQ(p.PositionV3(), (engine::Vector3{2, 3, 0}));
    EXPECT_EQ(p.time, 1.5f);
}

}  // namespace
