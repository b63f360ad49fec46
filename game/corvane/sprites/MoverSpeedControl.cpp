/*
 * Sets the mover's speed each frame to the curve's value times the speed read at start, so
 * multipliers don't compound: with a start speed of 4, a value of 0.5 gives 2.
 */
#include "corvane/sprites/MoverSpeedControl.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Time.h>

namespace Corvane {

void MoverSpeedControl::Start() {
    curveStartTime = engine::Time::time();
    mover = GetComponent<Mover>();
    if (Mover* m = mover.get()) {
        baseSpeed = m->speed();
    } else {
        engine::Log::Warningf("MoverSpeedControl on {} has no mover", gameObject().name());
    }
}

void MoverSpeedControl::Update() {
    if (Mover* m = mover.get())
        m->SetSpeed(Curve.Evaluate(engine::Time::time() - curveStartTime) * baseSpeed);
}

}  // namespace Corvane
