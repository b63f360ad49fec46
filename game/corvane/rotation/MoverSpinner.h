#pragma once

#include <engine/core/Component.h>
#include <engine/core/Object.h>

#include "corvane/rotation/RotationEditor.h"

namespace Corvane {

class Mover;

enum class SpinMode { Normal = 0, Loop = 1, Bank = 2 };

// Rolls an object about its scroll axis with its mover: a steady spin (up to a limit), a rocking between
// two limits, or a bank into sideways motion that levels out again when the motion stops.
class MoverSpinner : public engine::Component, public RotationEditor {
public:
    engine::Ref<Mover> mover;  // the object's own mover when not set
    float SpinSpeed = 0.0f;    // degrees per second
    float LimitAngle = 0.0f;   // degrees; 0 is no limit for Normal and Loop, and no bank for Bank
    SpinMode Mode = SpinMode::Normal;

    void Start() override;
    float EditRotation(float angle) override;

private:
    float Bank(float angle);

    float lastSideSign = 0.0f;
};

}  // namespace Corvane
