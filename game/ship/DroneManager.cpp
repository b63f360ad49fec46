#include "ship/DroneManager.h"

#include <engine/core/Transform.h>
#include <engine/render/Renderer.h>

#include "corvane/weapons/IWeapon.h"
#include "data/DataManager.h"

void DroneManager::SetFirePlayerDrones(bool firing) {
    if (!PlayerDronesParent) return;
    for (engine::Transform* drone : PlayerDronesParent->transform().children()) {
        if (drone->childCount() == 0) continue;
        engine::Transform* mount = drone->GetChild(0);
        if (mount->childCount() == 0) continue;
        if (auto* gun = mount->GetChild(0)->gameObject().GetComponent<Corvane::IWeapon>())
            gun->SetIsFiring(firing);
    }
}

void DroneManager::SetDronesVisibility(bool visible) {
    if (!PlayerDronesParent) return;
    for (engine::Transform* drone : PlayerDronesParent->transform().children()) {
        for (engine::Renderer* r : drone->gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
            r->SetEnabled(visible);
        }
    }
}

void DroneManager::Start() {
    if (DataManager* data = DataManager::Instance()) data->DroneDataIsInit = true;
}
