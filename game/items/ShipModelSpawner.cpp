/*
 * Instances the active ship's model under this object's transform and releases it again. A spawn
 * starts from the UserDataLoaded event or, with createWithEnableDisable set, from OnEnable; both
 * pick the model with UseActiveShipModel and request it with InstanceAddressable. The request runs
 * asynchronously in pending_, and SetupInstance finishes the model once it arrives. From then on
 * instancedChildAddressable marks the living instance and blocks further requests until
 * ReleaseInstance clears it.
 */
#include "items/ShipModelSpawner.h"

#include <engine/core/Log.h>
#include <engine/core/Transform.h>

#include "data/DataManager.h"
#include "data/ShipManager.h"
#include "foundation/EventManager.h"
#include "foundation/GlobalDebugManager.h"

void ShipModelSpawner::SetStartPosRotationScale(engine::Vector3 position, engine::Vector3 rotation,
                                                engine::Vector3 scale) {
    startPosition = position;
    startRotation = rotation;
    startScale = scale;
}

void ShipModelSpawner::Awake() {
    if (EventManager* events = EventManager::Instance())
        events->UserDataLoaded.Subscribe(this, &ShipModelSpawner::SpawnOnUserData);
    else
        engine::Log::Error("ShipModelSpawner: EventManager missing, the ship's model waits for no data");
}

void ShipModelSpawner::OnDestroy() {
    if (EventManager::IsInitialized())
        EventManager::Instance()->UserDataLoaded.Unsubscribe(this, &ShipModelSpawner::SpawnOnUserData);
    pending_.Release();
}

void ShipModelSpawner::OnEnable() {
    if (!createWithEnableDisable) return;
    UseActiveShipModel();
    InstanceAddressable();
}

void ShipModelSpawner::OnDisable() {
    if (createWithEnableDisable) ReleaseInstance();
}

// Leaves modelReference_ unchanged on every early return. Missing game data is passed over without
// a log, since UserDataLoaded brings another attempt.
void ShipModelSpawner::UseActiveShipModel() {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->InitFinished() || !data->gameData) return;
    const ShipManager* ships = ShipManager::Instance();
    if (!ships) {
        engine::Log::Error("ShipModelSpawner: ShipManager missing, the active ship's model is not known");
        return;
    }
    const ShipStatsSO* stats = ships->GetShipStatsWithType(data->gameData->ActiveShipType());
    if (!stats) {
        engine::Log::Error("ShipModelSpawner: no stats of the active ship, its model is not known");
        return;
    }
    modelReference_ = stats->shipModelData.model;
}

void ShipModelSpawner::SpawnOnUserData(engine::Object*, const EventArgs&) {
    // A reference already set means the model was chosen earlier, so a repeated event neither
    // changes it nor spawns again.
    if (!modelReference_.empty()) return;
    UseActiveShipModel();
    InstanceAddressable();
}

void ShipModelSpawner::InstanceAddressable() {
    const GlobalDebugManager* debug = GlobalDebugManager::Instance();
    if (debug && debug->debugAddressableIssueWorkaround) return;
    if (modelReference_.empty() || instancedChildAddressable) return;
    // One instance at a time: a request while one is on its way would leave a second model behind.
    if (pending_.IsValid() && !pending_.IsDone()) return;
    pending_ = engine::Addressables::InstantiateAsync(modelReference_, &transform(), false);
    pending_.Completed(*this, [this](const engine::AsyncOperationHandle<engine::GameObject>& done) {
        // Only the latest request may deliver: a completion whose handle no longer equals pending_
        // is dropped.
        if (!(done == pending_)) return;
        if (engine::GameObject* instance = done.Result()) {
            SetupInstance(*instance);
        } else {
            engine::Log::Error("ShipModelSpawner: model " + modelReference_.RuntimeKey() +
                               " could not be instanced: " + done.Error());
        }
    });
}

void ShipModelSpawner::SetupInstance(engine::GameObject& instance) {
    instancedChildAddressable = &instance;
    engine::Transform& t = instance.transform();
    if (overwriteTransformData) {
        t.SetLocalPosition(startPosition);
        t.SetLocalScale(startScale);
        t.SetEulerAngles(startRotation);
    }
    // Runs with or without the transform overwrite. The instance itself stays active; only its
    // direct children are switched off, which hides whatever lies below them too.
    for (int i = 0; i < t.childCount(); ++i) t.GetChild(i)->gameObject().SetActive(false);
}

void ShipModelSpawner::ReleaseInstance() {
    // A model still on its way is called off too, so it cannot appear after the release.
    if (pending_.IsValid() && !pending_.IsDone()) pending_.Release();
    if (engine::GameObject* instance = instancedChildAddressable.get()) {
        engine::Addressables::ReleaseInstance(instance);
        // Clearing the reference lets InstanceAddressable spawn anew at the next enable.
        instancedChildAddressable = {};
    }
}
