#pragma once

#include <engine/assets/Addressables.h>
#include <engine/assets/AssetReference.h>
#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Vector3.h>

#include "foundation/EventArgs.h"

// Places the model of the player's active ship under its own object, wherever a menu shows the ship: the
// model is instanced asynchronously as a child, optionally placed anew, its sub-objects hidden, and
// released again.
class ShipModelSpawner : public engine::Component {
public:
    // The current instance, or none.
    engine::Ref<engine::GameObject> instancedChildAddressable;
    // Instance when enabled, release when disabled.
    bool createWithEnableDisable = false;
    // Give a new instance the three start values below.
    bool overwriteTransformData = false;
    engine::Vector3 startPosition{0, 0, 0};
    // Euler angles in world space.
    engine::Vector3 startRotation{0, 0, 0};
    engine::Vector3 startScale{1, 1, 1};

    void SetAssetReference(engine::AssetReference reference) { modelReference_ = std::move(reference); }
    const engine::AssetReference& GetAssetReference() const { return modelReference_; }
    // The values act on the next instance.
    void SetStartPosRotationScale(engine::Vector3 position, engine::Vector3 rotation, engine::Vector3 scale);
    void InstanceAddressable();
    void ReleaseInstance();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UseActiveShipModel();
    void SpawnOnUserData(engine::Object* sender, const EventArgs& args);
    void SetupInstance(engine::GameObject& instance);

    engine::AssetReference modelReference_;
    engine::AsyncOperationHandle<engine::GameObject> pending_;
};
