#pragma once

#include <engine/core/Component.h>
#include <engine/core/Quaternion.h>
#include <engine/core/Vector3.h>

// Keeps an object's rotation from following its parent's, axis by axis, and optionally keeps its offset
// from the parent in world space (not turned with the parent).
class StopParentRotation : public engine::Component {
public:
    bool inheritXRotation = false;
    bool inheritYRotation = false;
    bool inheritZRotation = false;
    bool keepRelativPosToParent = false;

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Vector3 localPosition_;
    engine::Quaternion localRotation_ = engine::Quaternion::identity;
};
