/*
 * Bends a forward flight sideways by adding to tilt over time and normalising the sum of forward
 * speed and tilt. When FollowCurve is set, the rotation editor subscribed in Start turns the
 * artwork to the resulting direction.
 */
#include "corvane/movement/TiltMover.h"

#include <engine/core/Random.h>
#include <engine/core/Time.h>

#include "corvane/helpers/Math2D.h"
#include "corvane/movement/LevelContext.h"
#include "corvane/rotation/RotationManager.h"
#include "foundation/SceneObjectHelper.h"

namespace Corvane {

void TiltMover::Start() {
    auto* manager = SceneObjectHelper::GetOrAddComponent<RotationManager>(gameObject());
    manager->SetFaceAngleToEnemy();
    if (FollowCurve) manager->Subscribe(this, RotationAxis::Z);
    if (RandomCurveCoefficient) {
        // The random pick replaces the authored coefficient.
        CurveCoefficient = engine::Random::Range(MiniCurveCoefficient, MaxCurveCoefficient);
    }
}

// Each call advances tilt, so a second call in the same frame would bend the path faster. In the
// vertical view with speed 3 and coefficient 1, tilt is 3 after three seconds: (-3, -3) becomes
// about (-0.71, -0.71), a 45 degree slant.
engine::Vector2 TiltMover::GetMoveDirection() {
    tilt += CurveCoefficient * engine::Time::deltaTime();
    engine::Vector2 v;
    switch (CurrentLevelView()) {
        case LevelView::Vertical:
            v = {-tilt, -speed()};
            break;
        case LevelView::Horizontal:
            v = {-speed(), tilt};
            break;
    }
    const float length = v.magnitude();
    return length <= 1e-5f ? engine::Vector2::zero : v / length;
}

float TiltMover::EditRotation(float angle) {
    return FollowCurve ? Math2D::VectorAngle(Direction()) : angle;
}

}  // namespace Corvane
