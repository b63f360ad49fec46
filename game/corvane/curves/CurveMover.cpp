#include "corvane/curves/CurveMover.h"

#include <engine/core/Time.h>
#include <engine/core/World.h>

#include "corvane/agents/Enemy.h"
#include "corvane/helpers/Math2D.h"
#include "corvane/rotation/RotationManager.h"
#include "foundation/SceneObjectHelper.h"

namespace Corvane {

void CurveMover::Start() {
    auto* manager = SceneObjectHelper::GetOrAddComponent<RotationManager>(gameObject());
    enemy = GetComponent<Enemy>();
    manager->SetFaceAngleToEnemy();
    manager->Subscribe(this, RotationAxis::Z);
}

engine::Vector2 CurveMover::GetMoveDirection() {
    if (!walker_) return engine::Vector2::zero;
    const float step = Speed * engine::Time::deltaTime();
    if (forward) {
        walker_->Advance(step);
    } else {
        walker_->Retreat(step);
    }
    return walker_->direction();
}

void CurveMover::LateUpdate() {
    if (!walker_) return;
    if (walker_->distance() >= walker_->TotalLength()) {
        if (Loop) {
            forward = false;
        } else {
            // The end of the path: the enemy simply leaves its wave, without rewards or events.
            engine::Destroy(gameObject());
        }
    }
    if (walker_->distance() <= 0.0f) forward = true;
}

float CurveMover::EditRotation(float angle) {
    if (!FollowPath) return angle;
    const float flight = Math2D::VectorAngle(Direction()) + 90.0f;
    // The enemy's guns aim along the flight too; without an enemy only the artwork turns.
    if (Enemy* e = enemy.get()) e->aimDirectionAngle = flight;
    return flight - 90.0f;
}

}  // namespace Corvane
