#pragma once

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Transform.h>
#include <engine/core/Vector3.h>

namespace Corvane {

// Makes an object follow another at a fixed offset (its rotation stays its own).
class PointConstrain : public engine::Component {
public:
    engine::Ref<engine::Transform> Target;
    bool SnapToTargetPosition = false;
    engine::Vector3 constrainOffset;

    void Start() override {
        if (!Target) return;
        constrainOffset =
            SnapToTargetPosition ? engine::Vector3{0, 0, 0} : transform().position() - Target->position();
    }
    void Update() override {
        if (Target) transform().SetPosition(Target->position() + constrainOffset);
    }
};

}  // namespace Corvane
