/*
 * Binds a newly created drone object to its inventory record and hangs it under its owner's parent
 * object, adding a target tracker for the utility types.
 */
#include "ship/DroneController.h"

#include <engine/core/Log.h>

#include "corvane/tracking/TargetTracker.h"
#include "data/DroneIngameData.h"
#include "data/DroneStatsSO.h"
#include "foundation/RequiredManager.h"
#include "ship/DroneManager.h"

void DroneController::InitDroneData(const DroneIngameData& data, int droneOwner, engine::Transform* follow) {
    // The drone manager finds a drone's record by this name, so it must stay equal to the UID.
    gameObject().SetName(data.itemUID);
    droneUID = data.itemUID;
    owner = droneOwner;
    globalLeadAim = data.globalLeadAim;
    fireAngle = static_cast<float>(data.fireAngle);
    followTarget = follow ? &follow->gameObject() : nullptr;
    if (DroneManager* drones = RequireManager<DroneManager>("DroneManager", "DroneController")) {
        const engine::Ref<engine::GameObject>& parent =
            droneOwner == PlayerOwner ? drones->PlayerDronesParent : drones->WingmanDronesParent;
        if (parent) {
            transform().SetParent(&parent->transform(), false);
        } else {
            engine::Log::Errorf("drone {}: the drone manager has no {} drone parent", data.itemUID,
                                droneOwner == PlayerOwner ? "player" : "wingman");
        }
    }
    if (DroneStatsSO::IsUtilityDroneType(data.baseDroneType)) {
        auto* tracker = GetComponent<Corvane::TargetTracker>();
        // A tracker already on the object is reused, so a second one is not added beside it.
        if (!tracker) tracker = gameObject().AddComponent<Corvane::TargetTracker>();
        tracker->DroneType = data.baseDroneType;
        tracker->EngangeDistance = data.globalEngagementDistance;
    }
}
