/*
 * Resolves what to follow into a point each frame and measures the distance and unit direction to
 * it from the own position. ChooseTarget picks the agent by the option, TrackStep moves the state
 * between searching, tracking and reached, and UpdateDirection does the measuring. Awake ties both
 * observable values to their handlers, so from then on a new state is raised to the listeners and
 * a new option chooses again.
 */
#include "corvane/tracking/Tracker.h"

#include <engine/core/Random.h>
#include <engine/core/Transform.h>

#include "corvane/agents/Agent.h"
#include "corvane/agents/Enemy.h"
#include "corvane/agents/TrackableRegistry.h"
#include "ship/PlayerManager.h"

namespace Corvane {

namespace {
// Closer than this, the direction is undefined and reads as zero.
constexpr float MinDirectionDistance = 0.00001f;
}  // namespace

void Tracker::Awake() {
    state_.AddChangeHandler(this, &Tracker::RaiseStateChange);
    target_.AddChangeHandler(this, &Tracker::ChooseTarget);
}

void Tracker::RaiseStateChange() {
    if (OnStateChange.empty()) return;
    const TrackingStateArgs args(state_.Value());
    OnStateChange.Raise(&args);
}

// With neither an input position nor a live target, the point keeps its last value.
void Tracker::UpdateDirection() {
    if (Target() == TargetOption::InputPosition) {
        targetPoint_ = InputPosition;
    } else if (Agent* target = currentTarget_.get()) {
        targetPoint_ = target->transform().position();
    }
    const engine::Vector3 own = transform().position();
    // Depth is left out: an offset of 3 across and 4 up gives the distance 5 and the direction
    // (0.6, 0.8), whatever the two z values are.
    offset_ = {targetPoint_.x - own.x, targetPoint_.y - own.y};
    distance_ = offset_.magnitude();
    direction_ = distance_ > MinDirectionDistance ? offset_ / distance_ : engine::Vector2{0.0f, 0.0f};
}

void Tracker::ChooseTarget() {
    switch (Target()) {
        case TargetOption::InputTarget:
            currentTarget_ = InputTarget;
            break;
        case TargetOption::Player: {
            const PlayerManager* players = PlayerManager::Instance();
            currentTarget_ = players ? players->PlayerComponent : engine::Ref<Agent>{};
            break;
        }
        case TargetOption::RandomEnemy: {
            const TrackableRegistry::List* enemies = TrackableRegistry::GetList<Enemy>();
            if (!enemies || enemies->empty()) {
                currentTarget_.reset();
                break;
            }
            IPoolable* entry =
                (*enemies)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(enemies->size())))];
            // An entry that is no Enemy casts to null, which leaves the tracker without a target.
            currentTarget_ = dynamic_cast<Enemy*>(entry);
            break;
        }
        // A position needs no agent, and the nearest-enemy options need an override; here the
        // current target stays as it was.
        case TargetOption::InputPosition:
        case TargetOption::NearestEnemyToPlayer:
        case TargetOption::NearestEnemyToWingman:
            break;
    }
}

void Tracker::TrackStep() {
    if (currentTarget_ || Target() == TargetOption::InputPosition) {
        // A reached target stays Reached, without passing through Tracking each frame, while it stays
        // within the threshold; it goes back to Tracking when it leaves.
        const bool wasReached = GetTrackingState() == TrackingState::Reached;
        if (!wasReached) SetState(TrackingState::Tracking);
        UpdateDirection();
        if (distance_ <= TargetReachedThreshold) {
            SetState(TrackingState::Reached);
        } else if (wasReached) {
            SetState(TrackingState::Tracking);
        }
        return;
    }
    // The choice is repeated on every frame without a target, so an enemy listed later is still
    // found.
    SetState(TrackingState::Searching);
    ChooseTarget();
    // The state stays Searching until the next frame.
    if (currentTarget_) UpdateDirection();
}

void Tracker::Update() {
    TrackStep();
}

}  // namespace Corvane
