#include "foundation/MathHelper.h"

#include <cmath>

namespace {

// Adding 360 to a tiny negative angle rounds to exactly 360 in float; that is the same direction
// as 0, and callers rely on the result staying below 360.
float WrapNegative(float a) {
    if (a < 0.0f) a += 360.0f;
    return a >= 360.0f ? 0.0f : a;
}

}  // namespace

float MathHelper::AngleBetweenPoints(engine::Vector2 from, engine::Vector2 to) {
    return AngleOfVector(engine::Vector2(to.x - from.x, to.y - from.y));
}

float MathHelper::AngleOfVector(engine::Vector2 direction) {
    return WrapNegative(std::atan2(-direction.x, direction.y) * Rad2Deg);
}

float MathHelper::AddAngles(float a, float b) {
    return NormalizeAngle(a + b);
}

float MathHelper::NormalizeAngle(float a) {
    return WrapNegative(std::fmod(a, 360.0f));
}

engine::Vector2 MathHelper::DirectionFromAngle(float a) {
    const float radians = a * Deg2Rad;
    return engine::Vector2(-std::sin(radians), std::cos(radians));
}
