/*
 * Remembers the local pose once in Awake and rebuilds the world rotation from it in each
 * LateUpdate.
 */
#include "foundation/StopParentRotation.h"

#include <engine/core/Transform.h>

void StopParentRotation::Awake() {
    localPosition_ = transform().localPosition();
    localRotation_ = transform().localRotation();
}

void StopParentRotation::LateUpdate() {
    const engine::Transform* parent = transform().parent();
    if (!parent) return;
    engine::Vector3 angles = localRotation_.eulerAngles();
    const engine::Vector3 parentAngles = parent->eulerAngles();
    // Remembered angles (0, 30, 0) under a parent at (10, 90, 0), with only inheritXRotation set,
    // give (10, 30, 0).
    if (inheritXRotation) angles.x = parentAngles.x;
    if (inheritYRotation) angles.y = parentAngles.y;
    if (inheritZRotation) angles.z = parentAngles.z;
    transform().SetRotation(engine::Quaternion::Euler(angles.x, angles.y, angles.z));
    if (keepRelativPosToParent) transform().SetPosition(parent->position() + localPosition_);
}
