/*
 * Steers an enemy through a state machine that GetMoveDirection advances by at most one state per
 * call. After flying in, the enemy cycles through waiting for the player, a cool-down, choosing a
 * dodge and flying it. Choose sets targetPoint together with the vector it returns, and Arrived
 * measures against that point. Both delays share nextTime, so the current state decides which of
 * them it holds.
 */
#include "corvane/movement/AIMover.h"

#include <cmath>

#include <engine/core/Random.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>

#include "corvane/movement/LevelContext.h"
#include "corvane/movement/PlayerMover.h"

namespace Corvane {

using engine::Time;
using engine::Vector2;

void AIMover::Start() {
    // One frame of travel at 50 frames per second.
    arriveDistance = Speed * 0.02f;
    const engine::Rect field = CurrentGameField();
    // The offsets are edge positions, not margins: on a field from x = -5 with width 10,
    // OffsetLeft 0.2 and OffsetRight 0.8 give a region from -3 with width 6.
    region =
        engine::Rect(field.xMin() + field.width * OffsetLeft, field.yMin() + field.height * OffsetBottom,
                     field.width * (OffsetRight - OffsetLeft), field.height * (OffsetTop - OffsetBottom));
    _state = AIMoveState::Entering;
    targetPoint = Position() + EntryDirection() * StartingMove;
}

Vector2 AIMover::EntryDirection() const {
    switch (CurrentLevelView()) {
        case LevelView::Vertical:
            return {0, -1};
        case LevelView::Horizontal:
            return {-1, 0};
    }
    return Vector2::zero;
}

Vector2 AIMover::Position() const {
    const engine::Vector3 p = transform().position();
    return {p.x, p.y};
}

bool AIMover::Arrived() const {
    return Vector2::Distance(Position(), targetPoint) <= arriveDistance;
}

// The comparisons are strict, so a point on the region's edge is refused and an empty region
// admits none.
bool AIMover::Feasible(Vector2 e) const {
    const Vector2 p = Position() + e * ManeuverDistance;
    return region.xMin() < p.x && p.x < region.xMin() + region.width && region.yMin() < p.y &&
           p.y < region.yMin() + region.height;
}

// Turns to the fallback set only when no preferred vector fits, then draws at random up to
// MaxManeuverAttempts times. Draws can repeat, so all of them may miss although a fitting vector
// exists.
Vector2 AIMover::Choose(const std::array<Vector2, 3>& preferred, const std::array<Vector2, 3>& fallback) {
    bool anyFeasible = false;
    for (const Vector2& e : preferred) anyFeasible = anyFeasible || Feasible(e);
    const auto& set = anyFeasible ? preferred : fallback;
    for (int attempt = 0; attempt < MaxManeuverAttempts; ++attempt) {
        const Vector2 e = set[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(set.size())))];
        // Distance and speed both scale with the vector, so a diagonal dodge takes as long as a
        // straight one: with ManeuverDistance 4 and Speed 2, about 2 seconds each.
        targetPoint = Position() + e * ManeuverDistance;
        if (Feasible(e)) return e;
    }
    // The last candidate stays as the target; the next frame tries again.
    return Vector2::zero;
}

Vector2 AIMover::GetMoveDirection() {
    const LevelView view = CurrentLevelView();
    switch (_state) {
        case AIMoveState::Entering:
            if (!Arrived()) return EntryDirection();
            _state = AIMoveState::WaitingForPlayer;
            return Vector2::zero;
        case AIMoveState::WaitingForPlayer: {
            const PlayerMover* player = CurrentPlayerMover();
            if (!player) return Vector2::zero;
            const engine::Vector3 pp = player->transform().position();
            const Vector2 p = Position();
            const bool linedUp = (view == LevelView::Vertical && std::fabs(pp.x - p.x) <= AvgColliderWidth) ||
                                 (view == LevelView::Horizontal && std::fabs(pp.y - p.y) <= AvgColliderWidth);
            if (linedUp) {
                // Remembered now because the choice is made later, when the player may already be
                // flying another way.
                playerDirection = player->BasicDirection();
                _state = AIMoveState::PreparingManeuver;
            }
            return Vector2::zero;
        }
        case AIMoveState::PreparingManeuver:
            // Here nextTime still holds the end of the last cool-down, or 0 before the first
            // dodge. If a dodge ended at 10 s with TimeForNextManeuver 2 and TimeBeforeManeuver
            // 0.5, a player lined up at 11 s passes this test at 12 s and the choice falls at 12.5
            // s.
            if (Time::time() >= nextTime) {
                nextTime = Time::time() + TimeBeforeManeuver;
                _state = AIMoveState::ChoosingManeuver;
            }
            return Vector2::zero;
        case AIMoveState::ChoosingManeuver: {
            if (Time::time() < nextTime) return Vector2::zero;
            Vector2 v;
            if (view == LevelView::Vertical) {
                v = playerDirection == FourWayDirection::Left ? Choose(leftManeuvers, rightManeuvers)
                                                              : Choose(rightManeuvers, leftManeuvers);
            } else if (view == LevelView::Horizontal) {
                v = playerDirection == FourWayDirection::Up ? Choose(upManeuvers, downManeuvers)
                                                            : Choose(downManeuvers, upManeuvers);
            }
            if (v != Vector2::zero) _state = AIMoveState::Maneuvering;
            return v;
        }
        case AIMoveState::Maneuvering:
            // The arrival frame still returns the dodge vector, which Mover::Update stored from
            // the previous call; the enemy stands still from the next frame on.
            if (Arrived()) {
                _state = AIMoveState::WaitingForPlayer;
                nextTime = Time::time() + TimeForNextManeuver;
            }
            // The dodge keeps its vector until the next one.
            return Direction();
    }
    return Vector2::zero;
}

}  // namespace Corvane
