/*
 * Gives its object a model by one of two routes: InstanceAddressable loads it asynchronously and
 * finishes in OnChildInstanced, while InstancePreloaded copies a ready template within the call.
 * Both store the model in instancedChildAddressable, apply the start values if asked to, and clear
 * spinStarted. Update waits for a model with that flag cleared and then starts the endless spin
 * once.
 */
#include "ship/AddressableChildCreator.h"

#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/tween/Ease.h>
#include <engine/tween/Tweens.h>

#include "foundation/GlobalDebugManager.h"

void AddressableChildCreator::InstanceAddressable() {
    const GlobalDebugManager* debug = GlobalDebugManager::Instance();
    if (debug && debug->debugAddressableIssueWorkaround) return;
    if (assetRef.empty() || instancedChildAddressable) return;
    // A second call while the first instancing is under way would make a second model.
    if (instanceHandle.IsValid() && !instanceHandle.IsDone()) return;
    instanceHandle = engine::Addressables::InstantiateAsync(assetRef, &transform(), false);
    instanceHandle.Completed(*this, [this](engine::AsyncOperationHandle<engine::GameObject> done) {
        if (engine::GameObject* instance = done.Result()) {
            OnChildInstanced(instance);
        } else {
            engine::Log::Error("model " + assetRef.RuntimeKey() + " of " + gameObject().name() +
                               " failed to load: " + done.Error());
        }
    });
}

void AddressableChildCreator::OnChildInstanced(engine::GameObject* instance) {
    instancedChildAddressable = instance;
    if (overwriteTransformData) ApplyStartValues(*instance);
    // The old tween turned the previous model's transform; clearing the flag lets Update start one
    // on this model.
    spinStarted = false;
}

void AddressableChildCreator::ApplyStartValues(engine::GameObject& instance) const {
    engine::Transform& t = instance.transform();
    t.SetLocalPosition(startPosition);
    t.SetLocalScale(startScale);
    // Set in world space, unlike position and scale, so the parent's rotation does not turn the
    // model's starting pose.
    t.SetEulerAngles(startRotation);
}

// Child 0 is taken to be the previous model, so other children of this object must not come before
// it.
void AddressableChildCreator::InstancePreloaded(const engine::GameObject& templ) {
    // Without a previous model there is nothing to take away.
    if (transform().childCount() > 0) engine::Destroy(&transform().GetChild(0)->gameObject());
    StopSpin();
    engine::GameObject* copy = engine::Instantiate(templ, &transform());
    instancedChildAddressable = copy;
    if (overwriteTransformData) ApplyStartValues(*copy);
    spinStarted = false;
}

void AddressableChildCreator::ReleaseInstance() {
    engine::GameObject* instance = instancedChildAddressable.get();
    if (!instance) return;
    engine::Addressables::ReleaseInstance(instance);
    // Cleared at once, because InstanceAddressable refuses to make a new model while one is held.
    instancedChildAddressable = nullptr;
}

void AddressableChildCreator::SetStartPosRotationScale(engine::Vector3 position, engine::Vector3 rotation,
                                                       engine::Vector3 scale) {
    startPosition = position;
    startRotation = rotation;
    startScale = scale;
}

// Clears the stored start rotation too, so later models given the start values also begin
// unturned. spinStarted is left alone, so a stopped spin resumes only with a new model.
void AddressableChildCreator::ResetRotation() {
    startRotation = engine::Vector3::zero;
    if (engine::GameObject* instance = instancedChildAddressable.get())
        instance->transform().SetEulerAngles(engine::Vector3::zero);
    StopSpin();
}

void AddressableChildCreator::StopSpin() {
    if (spinTween) {
        // Rewind returns the model to the angle at which the spin began; Kill alone would leave it
        // part-way through a turn.
        spinTween.Rewind();
        spinTween.Kill();
    }
    spinTween = engine::Tween();
}

void AddressableChildCreator::Update() {
    engine::GameObject* instance = instancedChildAddressable.get();
    if (spinStarted || !doRotate || !instance) return;
    engine::Transform& t = instance->transform();
    const engine::Vector3 from = t.eulerAngles();
    // Incremental loops add a turn each time: from y = 30 the first ends at 390 and the next at
    // 750. FastBeyond360 keeps the full 360 degrees, where a shortest-path rotation would not move
    // at all, and linear easing avoids a slowdown at each loop's end.
    spinTween = engine::Tweens::Rotate(t, from + engine::Vector3{0, 360, 0}, rotationTime,
                                       engine::RotateMode::FastBeyond360)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1, engine::LoopType::Incremental);
    spinStarted = true;
}

void AddressableChildCreator::OnEnable() {
    if (createWithEnableDisable) InstanceAddressable();
}

void AddressableChildCreator::OnDisable() {
    if (!createWithEnableDisable) return;
    ReleaseInstance();
    StopSpin();
}

void AddressableChildCreator::OnDestroy() {
    if (instanceHandle.IsValid()) engine::Addressables::Release(instanceHandle);
}
