#pragma once

#include <engine/core/Component.h>
#include <engine/core/Vector3.h>

// Interim: a drone's controller as far as the drone targeting needs it: the owner, the lead aim of its
// record and the fire angle it turns its gun to. The record's values are held here directly until the
// drone records exist; the controller that binds the record, follows its target and turns the drone
// replaces this class in place.
class DroneController : public engine::Component {
public:
    int owner = 0;               // 0 player, 1 wingman
    float globalLeadAim = 0.0f;  // the drone record's lead aim
    float fireAngle = 0.0f;      // authored: the angle used when there is no target
    engine::Vector3 PositionOffset;

    // The angle (degrees, 0 up, counter-clockwise) the drone turns its gun to.
    void SetFireAngle(float angle) { currentFireAngle_ = angle; }
    float CurrentFireAngle() const { return currentFireAngle_; }

private:
    float currentFireAngle_ = 0.0f;
};
