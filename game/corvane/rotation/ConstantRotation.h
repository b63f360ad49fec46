#pragma once

#include "corvane/rotation/RotationEditor.h"

namespace Corvane {

// Spins an axis at a fixed rate.
class ConstantRotation : public RotationEditor {
public:
    float Speed = 0.0f;  // degrees per second

    explicit ConstantRotation(float speed) : Speed(speed) {}
    float EditRotation(float angle) override;
};

}  // namespace Corvane
