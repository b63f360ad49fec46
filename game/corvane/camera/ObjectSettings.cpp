/*
 * Applies one configured action to a target object, then a parenting choice, then an optional
 * timed destruction, all through one working pointer. Instantiate moves that pointer to the new
 * copy, so the later steps and the return value concern the copy while the target stays as it was.
 * Destroy ends the call at once.
 */
#include "corvane/camera/ObjectSettings.h"

#include <engine/core/Quaternion.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/camera/PointConstrain.h"

namespace Corvane {

engine::GameObject* ObjectSettings::ApplyObjectSettings(const GameEventArgs* /*args*/) {
    if (!TargetObject) return nullptr;
    engine::GameObject* object = TargetObject.get();
    // Without a controller, Constrain and Parent do nothing and a copy appears at the target's own
    // position.
    engine::Transform* controller = _controller ? &_controller->transform() : nullptr;
    switch (OnEventAction) {
        case ObjectAction::Activate:
            object->SetActive(true);
            break;
        case ObjectAction::Instantiate:
            object = engine::Instantiate(*object,
                                         controller ? controller->position() : object->transform().position(),
                                         object->transform().rotation());
            object->SetActive(true);
            break;
        case ObjectAction::Destroy:
            engine::Destroy(object);
            return nullptr;
        case ObjectAction::Deactivate:
            object->SetActive(false);
            break;
    }
    switch (ParentingOption) {
        case ParentingMode::Constrain:
            // The follow offset is measured later, in PointConstrain::Start, from wherever the
            // object then stands.
            if (controller) object->AddComponent<PointConstrain>()->Target = controller;
            break;
        case ParentingMode::Parent:
            if (controller) object->transform().SetParent(controller, true);
            break;
        case ParentingMode::Unparent:
            object->transform().SetParent(nullptr, true);
            object->transform().SetRotation(engine::Quaternion::identity);
            break;
        case ParentingMode::None:
            break;
    }
    if (DestroyAfterTime != 0.0f) engine::Destroy(object, DestroyAfterTime);
    return object;
}

}  // namespace Corvane
