/*
 * Each frame passes the state of the mover on its own object to ZoomFX, which does the zooming.
 */
#include "corvane/camera/ZoomFXByMover.h"

#include "corvane/camera/ZoomFX.h"
#include "corvane/movement/IMover.h"

namespace Corvane {

void ZoomFXByMover::Start() {
    mover_ = GetComponent<IMover>();
}

void ZoomFXByMover::Update() {
    if (!mover_) return;
    ZoomFX::Instance()->Zooming = mover_->MoveState() == MovingState::Moving;
}

}  // namespace Corvane
