#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Vector3.h>

#include "corvane/tracking/Tracker.h"

#include "ship/DroneController.h"

namespace Corvane {

class Enemy;

// The targeting of the two utility drone kinds of the player and the wingman (drone types 15 and 16):
// picks the nearest enemy in reach, locks on when close enough, turns the drone towards it, drives the
// enemies' target icons and raises the target events on the event hub. Owner numbering is the drones':
// 0 the player, 1 the wingman.
class TargetTracker : public Tracker {
public:
    static constexpr int WeaponDroneType = 15;  // never targets below the player's ship
    static constexpr int UtilityDroneType = 16;
    // The engage distance measures from this far above the reference object.
    static constexpr float EngageHeight = 4.0f;

    float DetectRadius() const { return detectRadius_; }
    void SetDetectRadius(float radius) { detectRadius_ = radius; }

    void ChooseTarget() override;
    // The nearest listed enemy to the reference within EngangeDistance, or none.
    Enemy* FindNearestEnemy(const engine::GameObject& reference) const;
    // The distance from the enemy to the point EngageHeight above the reference.
    static float EngageDistanceOf(const engine::GameObject& enemy, const engine::GameObject& reference);
    // The drone's fire angle (degrees, 0 up, counter-clockwise) towards the point.
    float CalcFireAngle(const engine::Vector3& point) const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    int Owner() const;
    bool IsTrackedDrone() const { return DroneType == WeaponDroneType || DroneType == UtilityDroneType; }
    void SetFireAngle(float angle) const;
    void LockTarget();
    void LoseTarget();
    bool ShouldLoseTarget() const;

    engine::Ref<DroneController> droneController_;
    float detectRadius_ = 0.0f;
};

}  // namespace Corvane
