/*
 * Flies between way points, with targetIndex naming the point being approached and waiting holding
 * the mover still until waitUntil. Start puts it on point 0 and begins that point's wait;
 * GetMoveDirection then detects each arrival and lets the mode pick the next index.
 */
#include "corvane/movement/PatrolMover.h"

#include <algorithm>

#include <engine/core/Time.h>
#include <engine/core/Transform.h>

#include "corvane/movement/LevelContext.h"
#include "corvane/waves/Wave.h"

namespace Corvane {

using engine::Time;
using engine::Vector2;

void PatrolMover::Start() {
    waitUntil = Time::time() + (Points.empty() ? 0.0f : Points[0].time);
    if (Points.size() < 2) return;
    if (FirstPointSnap != SnapPosition::None) {
        // The snapped position is written back into the list, so later returns to point 0 also use
        // it.
        Points[0].Position =
            Wave::SnapPoint(Points[0].Position, CurrentGameField(), SnapOffset, FirstPointSnap);
    }
    engine::Vector3 p = transform().position();
    p.x = Points[0].Position.x;
    p.y = Points[0].Position.y;
    transform().SetPosition(p);
}

// Needs a non-empty list, since std::clamp requires its upper bound not to lie below the lower
// one; GetMoveDirection ensures this by returning early for fewer than two points.
int PatrolMover::LoopStart() const {
    return std::clamp(IgnorePointFormLooping, 0, static_cast<int>(Points.size()) - 1);
}

bool PatrolMover::Advance() {
    if (targetIndex + 1 >= static_cast<int>(Points.size())) return false;
    waiting = true;
    // The wait belongs to the point just reached, so its time is read before the index moves on.
    waitUntil = Time::time() + Points[static_cast<size_t>(targetIndex)].time;
    ++targetIndex;
    return true;
}

bool PatrolMover::StepBack() {
    if (targetIndex - 1 < LoopStart()) return false;
    waiting = true;
    waitUntil = Time::time() + Points[static_cast<size_t>(targetIndex)].time;
    --targetIndex;
    return true;
}

// With three points and loop start 0 the targets run 1, 2, 1, 0, 1. At an end Advance or StepBack
// refuses without starting a wait, and the index is turned round here instead.
void PatrolMover::PingPong() {
    if (forward) {
        if (!Advance()) {
            forward = false;
            --targetIndex;
        }
    } else if (!StepBack()) {
        forward = true;
        ++targetIndex;
    }
}

Vector2 PatrolMover::GetMoveDirection() {
    if (Points.size() < 2) return Vector2::zero;
    if (waiting) {
        if (Time::time() < waitUntil) return Vector2::zero;
        waiting = false;
    }
    const engine::Vector3 position = transform().position();
    const Vector2 target = Points[static_cast<size_t>(targetIndex)].Position;
    const Vector2 d{target.x - position.x, target.y - position.y};
    const float r = d.magnitude();
    if (r <= 0.1f) {
        switch (Mode) {
            case PatrolMode::PingPong:
                PingPong();
                break;
            case PatrolMode::Loop:
                if (!Advance()) targetIndex = LoopStart();
                break;
            case PatrolMode::Normal:
                if (!Advance()) return Vector2::zero;
                break;
        }
    }
    // Both d and r still refer to the point just reached, so the arrival frame finishes its
    // approach and the new target takes effect from the next call.
    return r > 1e-5f ? d / r : Vector2::zero;
}

}  // namespace Corvane
