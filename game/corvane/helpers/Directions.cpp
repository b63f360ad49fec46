/*
 * Sorts vectors into direction sectors by their angle and maps directions back to angles or
 * vectors. Each sector includes its lower bound and excludes its upper one, so neighbours neither
 * overlap nor leave a gap. Right spans the wrap at 0 degrees, which is why it is the fall-through
 * result and not a range test.
 */
#include "corvane/helpers/Directions.h"

#include "corvane/helpers/Math2D.h"

namespace Corvane {

namespace {
// Below this squared length a vector has no direction to classify.
constexpr float kNoDirectionSqr = 1e-10f;
}  // namespace

FourWayDirection Directions::ToFourWay(engine::Vector2 v) {
    // Must come before the angle is taken, because VectorAngle gives 90 for the zero vector and it
    // would count as up. The squared limit stands for a length of 0.00001.
    if (v.sqrMagnitude() < kNoDirectionSqr) return FourWayDirection::None;
    const float a = Math2D::VectorAngle(v);
    // Each sector is 90 degrees wide and centred on its axis, so 45 itself is up and 315 is right.
    if (a >= 45.0f && a < 135.0f) return FourWayDirection::Up;
    if (a >= 135.0f && a < 225.0f) return FourWayDirection::Left;
    if (a >= 225.0f && a < 315.0f) return FourWayDirection::Down;
    return FourWayDirection::Right;
}

EightWayDirection Directions::ToEightWay(engine::Vector2 v) {
    if (v.sqrMagnitude() < kNoDirectionSqr) return EightWayDirection::None;
    const float a = Math2D::VectorAngle(v);
    // The sectors are 45 degrees wide and centred on their directions: (1, 0.3) lies at about 16.7
    // degrees and is still right, while (1, 0.5) at about 26.6 is up-right.
    if (a >= 22.5f && a < 67.5f) return EightWayDirection::UpRight;
    if (a >= 67.5f && a < 112.5f) return EightWayDirection::Up;
    if (a >= 112.5f && a < 157.5f) return EightWayDirection::UpLeft;
    if (a >= 157.5f && a < 202.5f) return EightWayDirection::Left;
    if (a >= 202.5f && a < 247.5f) return EightWayDirection::DownLeft;
    if (a >= 247.5f && a < 292.5f) return EightWayDirection::Down;
    if (a >= 292.5f && a < 337.5f) return EightWayDirection::DownRight;
    return EightWayDirection::Right;
}

VerticalDirection Directions::ToVertical(engine::Vector2 v) {
    if (v.y == 0.0f) return VerticalDirection::None;
    return v.y > 0.0f ? VerticalDirection::Up : VerticalDirection::Down;
}

HorizontalDirection Directions::ToHorizontal(engine::Vector2 v) {
    if (v.x == 0.0f) return HorizontalDirection::None;
    return v.x > 0.0f ? HorizontalDirection::Right : HorizontalDirection::Left;
}

float Directions::FourWayAngle(FourWayDirection d) {
    switch (d) {
        case FourWayDirection::Up:
            return 90.0f;
        case FourWayDirection::Down:
            return 270.0f;
        case FourWayDirection::Left:
            return 180.0f;
        // Right and None both give 0, so the angle alone cannot tell them apart.
        default:
            return 0.0f;
    }
}

// Passing the result to ToEightWay gives the same direction back, None included; keep that in mind
// when changing a vector here.
engine::Vector2 Directions::EightWayVector(EightWayDirection d) {
    switch (d) {
        case EightWayDirection::Up:
            return {0.0f, 1.0f};
        case EightWayDirection::UpLeft:
            return {-0.5f, 0.5f};
        case EightWayDirection::UpRight:
            return {0.5f, 0.5f};
        case EightWayDirection::Down:
            return {0.0f, -1.0f};
        case EightWayDirection::DownLeft:
            return {-0.5f, -0.5f};
        case EightWayDirection::DownRight:
            return {0.5f, -0.5f};
        case EightWayDirection::Left:
            return {-1.0f, 0.0f};
        case EightWayDirection::Right:
            return {1.0f, 0.0f};
        default:
            return {0.0f, 0.0f};
    }
}

}  // namespace Corvane
