#include "ship/WingmanMover.h"

#include <engine/core/Log.h>
#include <engine/core/Transform.h>

#include "ship/WingmanAgent.h"

namespace {

// A spot closer than this counts as reached: the fly-in and patrol spots are loose, the exits tight.
constexpr float kPatrolReach = 0.5f;
constexpr float kExitReach = 0.1f;

// Unit vector from `from` to `to`; zero when they (nearly) coincide.
engine::Vector2 Towards(engine::Vector2 from, engine::Vector2 to) {
    const engine::Vector2 d = to - from;
    const float length = d.magnitude();
    return length <= 1e-5f ? engine::Vector2::zero : d / length;
}

engine::Vector2 TowardsUnlessWithin(engine::Vector2 from, engine::Vector2 to, float reach) {
    return engine::Vector2::Distance(from, to) > reach ? Towards(from, to) : engine::Vector2::zero;
}

}  // namespace

void WingmanMover::Start() {
    rigidbody = GetComponent<engine::Rigidbody2D>();
}

void WingmanMover::SetToStartPosition() {
    transform().SetPosition({SpawnPosition.x, SpawnPosition.y, 0.0f});
}

engine::Vector2 WingmanMover::GetMoveDirection() {
    const ::WingmanAgent* agent = WingmanAgent.get();
    const engine::Vector3 position = transform().position();
    const engine::Vector2 p{position.x, position.y};
    switch (agent ? agent->State() : WingmanState::None) {
        case WingmanState::FlyIn:
            return TowardsUnlessWithin(p, FlyInSpot, kPatrolReach);
        case WingmanState::Patrol:
            if (engine::Vector2::Distance(p, PatrolSpotLeft) <= kPatrolReach) patrolTarget = PatrolSpotRight;
            if (engine::Vector2::Distance(p, PatrolSpotRight) <= kPatrolReach) patrolTarget = PatrolSpotLeft;
            if (patrolTarget == PatrolSpotLeft) return Towards(p, PatrolSpotLeft);
            if (patrolTarget == PatrolSpotRight) return Towards(p, PatrolSpotRight);
            // The first patrol frame: the right spot comes first, and the wingman holds still for a frame.
            patrolTarget = PatrolSpotRight;
            return engine::Vector2::zero;
        case WingmanState::FlyAway:
            return TowardsUnlessWithin(p, FlyAwaySpot, kExitReach);
        case WingmanState::Despawn:
            return TowardsUnlessWithin(p, DespawnPosition, kExitReach);
        default:
            engine::Log::Error("Wingman state not handled");
            return engine::Vector2::zero;
    }
}
