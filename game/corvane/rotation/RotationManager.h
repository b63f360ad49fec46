#pragma once

#include <memory>

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Quaternion.h>

#include "corvane/helpers/Directions.h"
#include "corvane/rotation/RotationEditor.h"

namespace Corvane {

class Tracker;

// Combines an object's reasons to turn (facing its flight, decorative spin, banking) into one rotation per
// frame: one editor per axis is asked for its angle, and the rotation is rebuilt from the one the object
// had at start, so the axis angles are absolute. Things on the player's side are drawn facing up
// (vertical view) or right (horizontal view), the enemy's side down or left; FacingAngle says which.
class RotationManager : public engine::Component {
public:
    RotationManager() = default;
    RotationManager(const RotationManager& other);

    float RotationOnX() const { return rotationOnX_; }
    float RotationOnY() const { return rotationOnY_; }
    float RotationOnZ() const { return rotationOnZ_; }
    float FacingAngle() const { return facingAngle_; }
    void SetFacingAngle(float angle) { facingAngle_ = angle; }
    // Nothing for None.
    void SetFacingDirection(FourWayDirection direction);

    // A component editor is followed by a weak handle and stops counting once it is destroyed. Replaces
    // the axis's previous editor; a z editor starts from FacingAngle. True when nothing was subscribed
    // (no editor, or an unknown axis).
    bool Subscribe(RotationEditor* editor, RotationAxis axis);
    // A plain editor that is not a component: the manager shares its ownership.
    bool Subscribe(std::shared_ptr<RotationEditor> editor, RotationAxis axis);

    void SetFaceAngleToEnemy();
    void SetFaceAngleToPlayer();
    // The facing that goes with what the tracker follows (its target option and input target).
    void SetFaceAngleToTarget(const Tracker& tracker);

    void Start() override;
    void Update() override;

private:
    // An editor slot: either a component (weak) or a shared plain editor.
    struct Slot {
        engine::Ref<engine::Component> component;
        std::shared_ptr<RotationEditor> shared;
        RotationEditor* get() const;
    };
    bool SubscribeSlot(Slot slot, RotationAxis axis);
    void Step(const Slot& slot, float& angle, float offset, const engine::Vector3& axis);

    float rotationOnX_ = 0.0f;
    float rotationOnY_ = 0.0f;
    float rotationOnZ_ = 0.0f;
    float facingAngle_ = 0.0f;
    engine::Quaternion startRotation_ = engine::Quaternion::identity;
    Slot xEditor_;
    Slot yEditor_;
    Slot zEditor_;
};

}  // namespace Corvane
