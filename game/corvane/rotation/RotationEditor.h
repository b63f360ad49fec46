#pragma once

namespace Corvane {

// Decides one axis of an object's rotation each frame: given the axis's current angle in degrees, it
// returns the new one. The rotation manager asks one editor per axis.
class RotationEditor {
public:
    virtual ~RotationEditor() = default;
    virtual float EditRotation(float angle) = 0;
};

enum class RotationAxis { X = 0, Y = 1, Z = 2 };

}  // namespace Corvane
