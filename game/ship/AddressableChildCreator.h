#pragma once

#include <engine/assets/Addressables.h>
#include <engine/assets/AssetReference.h>
#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Vector3.h>
#include <engine/tween/Tween.h>

// Sits where a model loaded on demand belongs (the player's ship, the wingman, the previews, the item
// models of the reward and crafting screens) and creates the model as its own child: by asynchronous
// instancing of its asset reference, or by copying a template loaded already.
class AddressableChildCreator : public engine::Component {
public:
    engine::AssetReference assetRef;
    engine::Ref<engine::GameObject> instancedChildAddressable;
    // Instance when enabled, release when disabled.
    bool createWithEnableDisable = false;
    // Spin the model endlessly about y, one turn in rotationTime seconds.
    bool doRotate = false;
    float rotationTime = 10.0f;
    // Give each new instance the start values below (local position, world Euler angles, local scale).
    bool overwriteTransformData = false;
    engine::Vector3 startPosition;
    engine::Vector3 startRotation;
    engine::Vector3 startScale{1, 1, 1};
    engine::Tween spinTween;
    bool spinStarted = false;
    engine::AsyncOperationHandle<engine::GameObject> instanceHandle;

    // Nothing with the debug workaround on, without a reference, with an instance, or while an instancing
    // is still under way.
    void InstanceAddressable();
    // Replaces the first child (the previous model) by a copy of the template.
    void InstancePreloaded(const engine::GameObject& templ);
    void ReleaseInstance();
    void SetAssetReference(engine::AssetReference reference) { assetRef = std::move(reference); }
    void SetStartPosRotationScale(engine::Vector3 position, engine::Vector3 rotation, engine::Vector3 scale);
    void ResetRotation();

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnChildInstanced(engine::GameObject* instance);
    void ApplyStartValues(engine::GameObject& instance) const;
    void StopSpin();
};
