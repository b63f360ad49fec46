#pragma once

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "foundation/GameEventArgs.h"

namespace Corvane {

enum class ObjectAction { Activate = 0, Instantiate = 1, Destroy = 2, Deactivate = 3 };
enum class ParentingMode { None = 0, Constrain = 1, Parent = 2, Unparent = 3 };

// The small action that agents and pick-up effects run on their events: activate, copy, destroy or
// deactivate an object, then re-parent it, and optionally destroy it after a while.
class ObjectSettings {
public:
    engine::Ref<engine::GameObject> TargetObject;
    ObjectAction OnEventAction = ObjectAction::Activate;
    ParentingMode ParentingOption = ParentingMode::None;
    float DestroyAfterTime = 0.0f;               // seconds; 0 never
    engine::Ref<engine::Component> _controller;  // the component whose events drive it

    // The event handler; its argument is not used. Returns the object acted on (none when nothing was
    // done or it was destroyed).
    engine::GameObject* ApplyObjectSettings(const GameEventArgs* args = nullptr);
};

}  // namespace Corvane
