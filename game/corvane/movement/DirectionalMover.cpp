#include "corvane/movement/DirectionalMover.h"

namespace Corvane {

namespace {
engine::Vector3 NormalizedOrZero(engine::Vector3 v) {
    const float length = v.magnitude();
    return length <= 1e-5f ? engine::Vector3::zero : v / length;
}
}  // namespace

void DirectionalMover::ChangeDirection(engine::Vector3 newDirection, bool isAngleOverride) {
    moveDirection = {newDirection.x, newDirection.y};
    if (isAngleOverride) IsAngleOverride = true;
}

void DirectionalMover::Start() {
    if (IsAngleOverride) return;
    direction = NormalizedOrZero(direction);
    // The preset diagonals are not unit length: a diagonal mover is slower than a straight one.
    moveDirection = MoverDirection != EightWayDirection::None ? Directions::EightWayVector(MoverDirection)
                                                              : engine::Vector2{direction.x, direction.y};
}

}  // namespace Corvane
