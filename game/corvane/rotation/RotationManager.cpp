/*
 * Rebuilds the object's rotation each frame from the one stored at start plus up to three axis
 * turns. Subscribe fills an editor slot per axis, Start stores the base rotation, and Update
 * restores it and runs Step for each slot, which asks the editor for a new angle and turns the
 * object by it. The angle an editor returns is kept and handed back to it next frame. Set the
 * facing before subscribing a z editor, as the z angle starts from it.
 */
#include "corvane/rotation/RotationManager.h"

#include <engine/core/Log.h>
#include <engine/core/Transform.h>

#include "corvane/agents/Player.h"
#include "corvane/movement/LevelContext.h"
#include "corvane/tracking/Tracker.h"

namespace Corvane {

using engine::Quaternion;
using engine::Vector3;

// Plain editors end up owned by both managers, since the slots hold shared pointers to them.
RotationManager::RotationManager(const RotationManager& other)
    : engine::Component(other),
      rotationOnX_(other.rotationOnX_),
      rotationOnY_(other.rotationOnY_),
      rotationOnZ_(other.rotationOnZ_),
      facingAngle_(other.facingAngle_),
      startRotation_(other.startRotation_),
      xEditor_(other.xEditor_),
      yEditor_(other.yEditor_),
      zEditor_(other.zEditor_) {}

// A component slot is resolved by a cross cast at each call, so a handle that has become empty
// gives null and Step skips the axis.
RotationEditor* RotationManager::Slot::get() const {
    if (shared) return shared.get();
    return dynamic_cast<RotationEditor*>(component.get());
}

void RotationManager::SetFacingDirection(FourWayDirection direction) {
    if (direction != FourWayDirection::None) facingAngle_ = Directions::FourWayAngle(direction);
}

bool RotationManager::Subscribe(RotationEditor* editor, RotationAxis axis) {
    if (!editor) return true;
    Slot slot;
    auto* component = dynamic_cast<engine::Component*>(editor);
    if (!component) {
        // Nothing would tell the manager when a plain editor is gone: those are shared instead.
        engine::Log::Error("RotationManager: a plain rotation editor must be subscribed as shared");
        return true;
    }
    slot.component = component;
    return SubscribeSlot(std::move(slot), axis);
}

bool RotationManager::Subscribe(std::shared_ptr<RotationEditor> editor, RotationAxis axis) {
    if (!editor) return true;
    Slot slot;
    slot.shared = std::move(editor);
    return SubscribeSlot(std::move(slot), axis);
}

bool RotationManager::SubscribeSlot(Slot slot, RotationAxis axis) {
    switch (axis) {
        case RotationAxis::Z:
            zEditor_ = std::move(slot);
            // Step turns by the angle minus the facing, so starting here means no turn at first:
            // with facing 270, a returned 300 gives a turn of 30.
            rotationOnZ_ = facingAngle_;
            return false;
        case RotationAxis::Y:
            yEditor_ = std::move(slot);
            return false;
        case RotationAxis::X:
            xEditor_ = std::move(slot);
            return false;
    }
    return true;
}

void RotationManager::SetFaceAngleToEnemy() {
    switch (CurrentLevelView()) {
        case LevelView::Vertical:
            // Degrees with right at 0 and up at 90, which makes 270 down and 180 left.
            facingAngle_ = 270.0f;
            break;
        case LevelView::Horizontal:
            facingAngle_ = 180.0f;
            break;
    }
}

void RotationManager::SetFaceAngleToPlayer() {
    switch (CurrentLevelView()) {
        case LevelView::Vertical:
            facingAngle_ = 90.0f;
            break;
        case LevelView::Horizontal:
            facingAngle_ = 0.0f;
            break;
    }
}

void RotationManager::SetFaceAngleToTarget(const Tracker& tracker) {
    switch (tracker.Target()) {
        case TargetOption::InputTarget:
            // An empty InputTarget fails the cast and gets the enemy facing.
            if (dynamic_cast<const Player*>(tracker.InputTarget.get())) {
                SetFaceAngleToPlayer();
            } else {
                SetFaceAngleToEnemy();
            }
            break;
        case TargetOption::InputPosition:
        case TargetOption::Player:
            SetFaceAngleToEnemy();
            break;
        case TargetOption::RandomEnemy:
        case TargetOption::NearestEnemyToPlayer:
            SetFaceAngleToPlayer();
            break;
        case TargetOption::NearestEnemyToWingman:
            break;
    }
}

void RotationManager::Start() {
    // A rotation set before this becomes the base; one set later by other code is replaced in
    // Update.
    startRotation_ = transform().rotation();
}

void RotationManager::Step(const Slot& slot, float& angle, float offset, const Vector3& axis) {
    RotationEditor* editor = slot.get();
    if (!editor) return;
    angle = editor->EditRotation(angle);
    // A turn about a world axis through the object's own position leaves the position where it is.
    transform().SetRotation(Quaternion::AngleAxis(angle - offset, axis) * transform().rotation());
}

void RotationManager::Update() {
    // Without this reset the turns would pile up: angles of 10 and then 20 would leave the object
    // at 30 instead of 20.
    transform().SetRotation(startRotation_);
    // The roll axis is the scroll axis, so the order of the two roll steps follows the view.
    switch (CurrentLevelView()) {
        case LevelView::Vertical:
            // Each step multiplies on the left, so the later turn acts about the fixed world axis
            // whatever the earlier one did; swapping them changes the result.
            Step(xEditor_, rotationOnX_, 0.0f, Vector3::right);
            Step(yEditor_, rotationOnY_, 0.0f, Vector3::up);
            break;
        case LevelView::Horizontal:
            Step(yEditor_, rotationOnY_, 0.0f, Vector3::up);
            Step(xEditor_, rotationOnX_, 0.0f, Vector3::right);
            break;
    }
    // Artwork drawn pointing at FacingAngle turns onto the angle the editor returns.
    Step(zEditor_, rotationOnZ_, facingAngle_, Vector3::forward);
}

}  // namespace Corvane
