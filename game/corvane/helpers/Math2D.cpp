/*
 * Converts between angles and vectors, and maps values onto and between two bounds.
 */
#include "corvane/helpers/Math2D.h"

#include <cmath>

#include <engine/core/Random.h>

namespace Corvane {

// The arctangent only covers -90 to 90 degrees, so the quadrant is restored by hand: (-1, 1) gives
// -45 + 180 = 135 and (1, -1) gives -45 + 360 = 315. An x of 0 is handled first to avoid the
// division.
float Math2D::VectorAngle(engine::Vector2 v) {
    if (v.x == 0.0f) return v.y >= 0.0f ? 90.0f : 270.0f;
    const float a = std::atan(v.y / v.x) * Rad2Deg;
    if (v.x < 0.0f) return a + 180.0f;
    if (v.y < 0.0f) return a + 360.0f;
    return a;
}

engine::Vector2 Math2D::AngleToVector2(float angle) {
    const float r = angle * Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

engine::Vector3 Math2D::AngleToVector3(float angle) {
    const engine::Vector2 v = AngleToVector2(angle);
    return {v.x, v.y, 0.0f};
}

engine::Quaternion Math2D::RandomZRotation() {
    // The integer range excludes its upper bound, so 361 makes 360 itself reachable.
    return engine::Quaternion::Euler(0.0f, 0.0f, static_cast<float>(engine::Random::Range(0, 361)));
}

float Math2D::EaseIn(float from, float to, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    // Quadratic, so it starts slowly: from 0 to 10, t = 0.5 gives 2.5.
    return from + (to - from) * t * t;
}

float Math2D::InverseLerp(float v, float lower, float upper) {
    // These two tests also catch equal bounds before the division.
    if (v <= lower) return 0.0f;
    if (v >= upper) return 1.0f;
    return (v - lower) / (upper - lower);
}

}  // namespace Corvane
