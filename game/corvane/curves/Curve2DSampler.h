#pragma once

#include <vector>

#include <engine/core/Vector2.h>

namespace Corvane {

class ICurve2D;

struct CurveSample {
    engine::Vector2 Point;
    float Distance = 0.0f;  // path length from the first sample
};

// A curve sampled once into points with accumulated distances, so that every enemy of a curve wave can
// walk the same path by distance without evaluating the spline again.
class Curve2DSampler {
public:
    // Points evenly spaced in t; the distances approximate the arc length. A count below 2 is raised
    // to 2, the fewest that still have a first and a last point.
    Curve2DSampler(const ICurve2D& curve, int count);

    std::vector<CurveSample> Samples;
};

}  // namespace Corvane
