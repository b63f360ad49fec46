/*
 * Supplies one axis angle to the rotation manager on the same object, which it fetches or adds at
 * start. Start sets the facing from the kind of mover, then subscribes for the axis that fits the
 * level view. From then on EditRotation receives the last angle and returns the next, stepping by
 * SpinSpeed times the frame time as Mode dictates.
 */
#include "corvane/rotation/MoverSpinner.h"

#include <cmath>

#include <engine/core/Mathf.h>
#include <engine/core/Time.h>

#include "corvane/movement/LevelContext.h"
#include "corvane/movement/PlayerMover.h"
#include "corvane/rotation/RotationManager.h"
#include "foundation/SceneObjectHelper.h"

namespace Corvane {

void MoverSpinner::Start() {
    if (!mover) mover = GetComponent<Mover>();
    auto* manager = SceneObjectHelper::GetOrAddComponent<RotationManager>(gameObject());
    // An empty mover fails this cast as well, so the object then takes the enemy facing.
    if (dynamic_cast<PlayerMover*>(mover.get())) {
        manager->SetFaceAngleToPlayer();
    } else {
        manager->SetFaceAngleToEnemy();
    }
    // The roll axis is the scroll axis.
    switch (CurrentLevelView()) {
        case LevelView::Vertical:
            manager->Subscribe(this, RotationAxis::Y);
            break;
        case LevelView::Horizontal:
            manager->Subscribe(this, RotationAxis::X);
            break;
    }
}

float MoverSpinner::EditRotation(float angle) {
    const float dt = engine::Time::deltaTime();
    switch (Mode) {
        case SpinMode::Normal:
            if (std::fabs(angle) < LimitAngle || LimitAngle == 0.0f) return angle + SpinSpeed * dt;
            return angle;
        case SpinMode::Loop:
            // The two sign tests let an angle past the limit travel back: at limit 30 and angle
            // 30.5, a speed of 60 flips to -60, and the next frame moves inward although 30.5 is
            // still outside.
            if (std::fabs(angle) < LimitAngle || LimitAngle == 0.0f || (angle > 0.0f && SpinSpeed < 0.0f) ||
                (angle < 0.0f && SpinSpeed > 0.0f)) {
                return angle + SpinSpeed * dt;
            }
            // At a limit and still heading out: turn round.
            SpinSpeed = -SpinSpeed;
            return angle;
        case SpinMode::Bank:
            return Bank(angle);
    }
    return angle;
}

float MoverSpinner::Bank(float angle) {
    const float dt = engine::Time::deltaTime();
    float s = 0.0f;
    if (const Mover* m = mover.get()) {
        switch (CurrentLevelView()) {
            case LevelView::Vertical:
                s = m->Direction().x;
                break;
            case LevelView::Horizontal:
                s = m->Direction().y;
                break;
        }
    }
    if (s == 0.0f) {
        // No sideways motion: level out.
        if (angle > 0.1f) angle -= std::fabs(SpinSpeed) * dt;
        if (angle < -0.1f) angle += std::fabs(SpinSpeed) * dt;
    }
    const bool sameSide = (s > 0.0f && lastSideSign > 0.0f) || (s < 0.0f && lastSideSign < 0.0f);
    if (std::fabs(angle) >= LimitAngle && LimitAngle != 0.0f && sameSide) return angle;
    // With a positive SpinSpeed, motion to the negative side raises the angle and motion to the
    // positive side lowers it.
    if (s < 0.0f) angle += SpinSpeed * dt;
    if (s > 0.0f) angle -= SpinSpeed * dt;
    lastSideSign = s;
    // At limit 30 a step of 2 takes 29 to 30, not 31.
    return engine::Mathf::Clamp(angle, -LimitAngle, LimitAngle);
}

}  // namespace Corvane
