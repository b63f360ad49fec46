/*
 * Fixes a heading in Start, then sums the travelled distance in LateUpdate and puts the object
 * back at its recorded start once the sum reaches RepeatDistance.
 */
#include "corvane/movement/RepeaterMover.h"

#include <engine/core/Quaternion.h>
#include <engine/core/Transform.h>

#include "corvane/helpers/Math2D.h"

namespace Corvane {

void RepeaterMover::Start() {
    const float length = direction.magnitude();
    // A vector too short to have a direction becomes zero instead of being divided by almost
    // nothing.
    direction = length <= 1e-5f ? engine::Vector3::zero : direction / length;
    // An eight-way setting wins over the free direction vector.
    moveDirection = MoverDirection != EightWayDirection::None ? Directions::EightWayVector(MoverDirection)
                                                              : engine::Vector2{direction.x, direction.y};
    startPosition = transform().position();
    // A sprite drawn nose-up faces the flight.
    if (UseRotation) {
        transform().SetRotation(engine::Quaternion::Euler(0, 0, Math2D::VectorAngle(moveDirection) + 270.0f));
    }
}

void RepeaterMover::LateUpdate() {
    distance_ += DeltaDistance();
    if (distance_ >= RepeatDistance) {
        transform().SetPosition(startPosition);
        distance_ = 0.0f;
        // Raised last, so listeners find the object at its start and Distance() at 0.
        OnRepeat.Raise(nullptr);
    }
}

}  // namespace Corvane
