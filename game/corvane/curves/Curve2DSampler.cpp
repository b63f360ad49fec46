/*
 * Walks a curve once at equal parameter steps and stores each point with the running sum of the
 * chords up to it.
 */
#include "corvane/curves/Curve2DSampler.h"

#include "corvane/curves/ICurve2D.h"

namespace Corvane {

Curve2DSampler::Curve2DSampler(const ICurve2D& curve, int count) {
    const int n = count < 2 ? 2 : count;
    Samples.reserve(static_cast<size_t>(n));
    Samples.push_back({curve.PointAt(0.0f), 0.0f});
    // The n points bound n - 1 steps: 5 samples lie 0.25 apart in t.
    const float step = 1.0f / static_cast<float>(n - 1);
    for (int i = 1; i < n; ++i) {
        const engine::Vector2 point = curve.PointAt(static_cast<float>(i) * step);
        const CurveSample& previous = Samples.back();
        Samples.push_back({point, previous.Distance + engine::Vector2::Distance(previous.Point, point)});
    }
}

}  // namespace Corvane
