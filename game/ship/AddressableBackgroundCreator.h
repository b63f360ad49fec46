#pragma once

#include <engine/assets/Addressables.h>
#include <engine/assets/AssetReference.h>
#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Vector3.h>

// The shared layout of the planet, nebula and station holders: when it starts, the holder picks its asset
// by its type, instances it under itself and gives the model's turning parts their spin.
class AddressableBackgroundCreator : public engine::Component {
public:
    engine::AssetReference assetRef;
    engine::Ref<engine::GameObject> instancedChildAddressable;
    // Degrees per second about x, y and z.
    engine::Vector3 rotatingValues;
    engine::AsyncOperationHandle<engine::GameObject> instanceHandle;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Sets assetRef from the holder's type; false (logged) without a BackgroundObjectsManager.
    virtual bool ChooseAsset() = 0;
    // Adds the spin to the parts of the new model that turn.
    virtual void AddSpin(engine::GameObject& instance) = 0;
    void AddSpinTo(engine::GameObject& part) const;
};
