/*
 * Spins an object by subscribing one constant-rate editor per axis to its rotation manager. Start
 * creates the editors and may set random start angles; Update then copies the speed fields into
 * them, so a speed changed during play takes effect at the next update.
 */
#include "corvane/rotation/BasicRotator.h"

#include <engine/core/Random.h>
#include <engine/core/Transform.h>

#include "corvane/rotation/RotationManager.h"
#include "foundation/SceneObjectHelper.h"

namespace Corvane {

// The editor pointers are left out on purpose: with shared editors, the original and the copy
// would overwrite each other's speeds.
BasicRotator::BasicRotator(const BasicRotator& other)
    : engine::Component(other),
      SpeedOnX(other.SpeedOnX),
      SpeedOnY(other.SpeedOnY),
      SpeedOnZ(other.SpeedOnZ),
      HasRandomXStartRotation(other.HasRandomXStartRotation),
      HasRandomYStartRotation(other.HasRandomYStartRotation),
      HasRandomZStartRotation(other.HasRandomZStartRotation) {}

void BasicRotator::SubscribeEditors(float x, float y, float z) {
    auto* manager = SceneObjectHelper::GetOrAddComponent<RotationManager>(gameObject());
    xRotation_ = std::make_shared<ConstantRotation>(x);
    yRotation_ = std::make_shared<ConstantRotation>(y);
    zRotation_ = std::make_shared<ConstantRotation>(z);
    manager->Subscribe(xRotation_, RotationAxis::X);
    manager->Subscribe(yRotation_, RotationAxis::Y);
    manager->Subscribe(zRotation_, RotationAxis::Z);
}

void BasicRotator::Start() {
    SubscribeEditors(SpeedOnX, SpeedOnY, SpeedOnZ);
    // The manager added above records its start rotation after this, so the random angles stay.
    if (!HasRandomXStartRotation && !HasRandomYStartRotation && !HasRandomZStartRotation) return;
    // Starts from the current angles, so an axis without a random start keeps its own.
    engine::Vector3 euler = transform().eulerAngles();
    if (HasRandomXStartRotation) euler.x = static_cast<float>(engine::Random::Range(0, 360));
    if (HasRandomYStartRotation) euler.y = static_cast<float>(engine::Random::Range(0, 360));
    if (HasRandomZStartRotation) euler.z = static_cast<float>(engine::Random::Range(0, 360));
    transform().SetEulerAngles(euler);
}

void BasicRotator::Update() {
    // The three editors are created together, so testing one covers all; before Start there are
    // none.
    if (!xRotation_) return;
    xRotation_->Speed = SpeedOnX;
    yRotation_->Speed = SpeedOnY;
    zRotation_->Speed = SpeedOnZ;
}

void BasicRotator::StopRotation() {
    SubscribeEditors(0.0f, 0.0f, 0.0f);
    transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
}

}  // namespace Corvane
