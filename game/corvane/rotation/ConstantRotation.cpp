/*
 * Advances an angle by speed times frame time, so the spin rate does not depend on the frame rate:
 * 90 degrees per second over 0.02 seconds adds 1.8.
 */
#include "corvane/rotation/ConstantRotation.h"

#include <engine/core/Time.h>

namespace Corvane {

float ConstantRotation::EditRotation(float angle) {
    return angle + Speed * engine::Time::deltaTime();
}

}  // namespace Corvane
