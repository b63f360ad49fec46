#pragma once

#include <engine/core/Object.h>
#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>
#include <engine/physics/Rigidbody2D.h>

#include "corvane/agents/AgentEvents.h"
#include "corvane/movement/Mover.h"
#include "corvane/tracking/TrackerDetector.h"

namespace Corvane {

// 3 exists in the type but nothing sets it.
enum class PickUpMoveState { Spawning = 0, Drifting = 1, Magnet = 2, Unused = 3 };

// Moves a pick-up: a short spawn phase, a drift with the scrolling level, a magnet pull towards the
// player's ship once it is near, and the collection (OnReachTarget) when it is close enough. Gold first
// flies to the gold counter.
class PickUpMover : public Mover {
public:
    float NormalSpeed = 0.0f;
    float MagnetRadius = 1.0f;  // a value of 0 or less becomes 1 when enabled
    float MagnetSpeed = 0.0f;
    float SpawnSpeed = 0.0f;
    float PickRadius = 0.0f;
    engine::Vector3 SpawnPosition;           // the object's own position when left at zero
    engine::Vector3 MoveAfterSpawnPosition;  // spread offset of the spawn phase (gold only)
    bool DrawGizmos = false;
    AgentEventHandler OnReachTarget;

    void SubscribeOnReachTarget(const AgentEventListener& l) { l.AddTo(OnReachTarget); }
    void UnsubscribeOnReachTarget(const AgentEventListener& l) { l.RemoveFrom(OnReachTarget); }

    PickUpMoveState MoveStateOfPickUp() const { return moveState_; }
    TrackerDetector* Tracker() const { return tracker_.get(); }

    // The set-up, run every time the mover is enabled.
    void Init();
    engine::Vector2 GetMoveDirection() override;
    // Stops listening to the tracker and destroys it; the next Init adds a fresh one. A pooled pick-up
    // drops its tracker this way when it goes back to its pool.
    void ReleaseTracker();

    void OnEnable() override;

private:
    void HandleTrackingState(const GameEventArgs* args);
    bool IsGold() const;
    void FlyToGoldCounter();

    PickUpMoveState moveState_ = PickUpMoveState::Spawning;
    engine::Ref<TrackerDetector> tracker_;
};

}  // namespace Corvane
