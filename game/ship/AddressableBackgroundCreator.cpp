/*
 * Start lets the derived class choose an asset, instances it under the holder asynchronously and,
 * on arrival, has the derived class pick the parts that spin. Disabling hands the instance back,
 * and destroying the holder releases the load handle.
 */
#include "ship/AddressableBackgroundCreator.h"

#include <engine/core/Log.h>
#include <engine/core/Transform.h>

#include "ship/BackgroundObjectSpin.h"

void AddressableBackgroundCreator::Start() {
    if (!ChooseAsset()) return;
    if (assetRef.empty() || instancedChildAddressable) return;
    instanceHandle = engine::Addressables::InstantiateAsync(assetRef, &transform(), false);
    // Until this callback runs, instancedChildAddressable is empty and OnDisable has nothing to
    // hand back. After a failed load it stays empty and AddSpin is not called.
    instanceHandle.Completed(*this, [this](engine::AsyncOperationHandle<engine::GameObject> done) {
        engine::GameObject* instance = done.Result();
        if (!instance) {
            engine::Log::Error("background object " + assetRef.RuntimeKey() +
                               " failed to load: " + done.Error());
            return;
        }
        instancedChildAddressable = instance;
        AddSpin(*instance);
    });
}

void AddressableBackgroundCreator::AddSpinTo(engine::GameObject& part) const {
    part.AddComponent<BackgroundObjectSpin>()->rotatingValues = rotatingValues;
}

void AddressableBackgroundCreator::OnDisable() {
    // The holder keeps its reference; the instance itself goes back to the asset system.
    if (engine::GameObject* instance = instancedChildAddressable.get())
        engine::Addressables::ReleaseInstance(instance);
}

void AddressableBackgroundCreator::OnDestroy() {
    if (instanceHandle.IsValid()) engine::Addressables::Release(instanceHandle);
}
