#pragma once

#include <string>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Transform.h>
#include <engine/core/Vector3.h>

class DroneIngameData;

// Interim: a drone's controller as far as the drone targeting and the drone inventory need it: the bound
// record's UID, the owner, the record's lead aim and fire angle, the follow target and the position
// offset, and the fire angle it turns its gun to. The controller that follows its target and turns the
// drone replaces this class in place.
class DroneController : public engine::Component {
public:
    static constexpr int PlayerOwner = 0;
    static constexpr int WingmanOwner = 1;

    int owner = PlayerOwner;     // 0 player, 1 wingman
    float globalLeadAim = 0.0f;  // the drone record's lead aim
    float fireAngle = 0.0f;      // authored: the angle used when there is no target
    std::string droneUID;        // the bound record's item UID
    engine::Ref<engine::GameObject> followTarget;
    // The drone's offset from its follow target.
    engine::Vector3 PositionOffset;

    // Names the drone after the record's UID, keeps record, owner and follow target, and parents the drone
    // under the drone manager's player (owner 0) or wingman (owner 1) parent, keeping its local placement.
    // The two target-tracking drone types get a target tracker with the record's engagement distance.
    void InitDroneData(const DroneIngameData& data, int droneOwner, engine::Transform* follow);

    // The angle (degrees, 0 up, counter-clockwise) the drone turns its gun to.
    void SetFireAngle(float angle) { currentFireAngle_ = angle; }
    float CurrentFireAngle() const { return currentFireAngle_; }

private:
    float currentFireAngle_ = 0.0f;
};
