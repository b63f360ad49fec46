#pragma once

#include <memory>

#include <engine/core/Component.h>

#include "corvane/rotation/ConstantRotation.h"

namespace Corvane {

// Decorative spin on all three axes, optionally from random start angles (asteroids, debris, pick-ups).
class BasicRotator : public engine::Component {
public:
    float SpeedOnX = 0.0f;  // degrees per second
    float SpeedOnY = 0.0f;
    float SpeedOnZ = 0.0f;
    bool HasRandomXStartRotation = false;
    bool HasRandomYStartRotation = false;
    bool HasRandomZStartRotation = false;

    BasicRotator() = default;
    // A copy spins with editors of its own once it starts.
    BasicRotator(const BasicRotator& other);

    // Zero-speed editors on every axis and a level rotation. The speed fields are copied into the
    // editors every frame, so this holds only while the rotator is disabled.
    void StopRotation();

    void Start() override;
    void Update() override;

private:
    void SubscribeEditors(float x, float y, float z);

    std::shared_ptr<ConstantRotation> xRotation_;
    std::shared_ptr<ConstantRotation> yRotation_;
    std::shared_ptr<ConstantRotation> zRotation_;
};

}  // namespace Corvane
