/*
 * Steers a pick-up from its spawn to its collection through a small state machine. Init enters
 * Spawning and points the tracker at the spawn position; the tracker's state changes then arrive
 * in HandleTrackingState, which sets the state and speed, and GetMoveDirection turns the state
 * into a direction. Once the tracker reports the spawn position reached, the same tracker is aimed
 * at the player. The way out is OnReachTarget, raised at once for ordinary pick-ups and after the
 * flight to the counter for gold.
 */
#include "corvane/pickups/PickUpMover.h"

#include <engine/audio/AudioManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/tween/Tweens.h>

#include "corvane/agents/Player.h"
#include "corvane/pickups/PickUp.h"
#include "corvane/tracking/TrackerDetector.h"
#include "flow/CollectionAnimationManager.h"
#include "ship/PlayerManager.h"

namespace Corvane {

namespace {
constexpr float SpawnReachedThreshold = 0.1f;
constexpr float CoinSoundVolume = 2.0f;
constexpr float CoinSoundMaxDelay = 0.33f;
// Collected gold flies in front of everything on its way to the counter.
constexpr float CounterFlightDepth = 50.0f;

CollectionAnimationManager* Animations() {
    return CollectionAnimationManager::Instance();
}
// Without an animation manager the duration is 0.
float SpawnDuration() {
    return Animations() ? Animations()->SpawnAnimationDuration : 0.0f;
}
}  // namespace

void PickUpMover::OnEnable() {
    Init();
}

bool PickUpMover::IsGold() const {
    const PickUp* pickUp = GetComponent<PickUp>();
    return pickUp && pickUp->PickUpType == PickUpKind::Gold;
}

void PickUpMover::Init() {
    // A tween left from an earlier use would keep moving the transform, and its callback could
    // change the new state.
    engine::Tweens::KillTweensOf(transform());
    moveState_ = PickUpMoveState::Spawning;
    if (MagnetRadius <= 0.0f) MagnetRadius = 1.0f;
    // A tracker whose destruction is pending (a pooled pick-up released and taken again in the same
    // frame) is gone by the end of the frame: it must not be the one this pick-up steers by.
    if (!tracker_ || tracker_->engineState().destroyPending) {
        tracker_ = gameObject().AddComponent<TrackerDetector>();
    }
    // A position within 1e-5 of the origin counts as not set. The value filled in stays in the
    // field, so a later enable uses it again unless a new one is written.
    if (SpawnPosition.sqrMagnitude() < 1e-10f) SpawnPosition = transform().position();

    tracker_->SetTarget(TargetOption::InputPosition);
    tracker_->InputPosition = SpawnPosition;
    tracker_->SetDetectRadius(MagnetRadius);
    tracker_->TargetReachedThreshold = SpawnReachedThreshold;
    // Enabled again and again: one subscription at a time.
    tracker_->OnStateChange.Unsubscribe(this, &PickUpMover::HandleTrackingState);
    tracker_->OnStateChange.Subscribe(this, &PickUpMover::HandleTrackingState);

    moveState_ = PickUpMoveState::Spawning;
    SetSpeed(SpawnSpeed);

    // The rest is the spread tween, for gold only; other pick-ups leave the spawn phase through
    // the tracker alone.
    if (!IsGold()) return;
    // Drawn anew at each enable, so coins spread in depth; any authored z is overwritten.
    MoveAfterSpawnPosition.z = static_cast<float>(engine::Random::Range(5, 100));
    const CollectionAnimationManager* animations = Animations();
    const engine::Ease moveEase = animations ? animations->SpawnAnimationEase : engine::Ease::OutQuad;
    const engine::Ease scaleEase = animations ? animations->SpawnScaleEase : engine::Ease::OutQuad;
    // The tween can finish after the mover is gone, so the callback tests this reference first. It
    // also tests the state, because the tracker may have ended the spawn phase already and a coin
    // in the magnet pull must not fall back to drifting.
    engine::Ref<PickUpMover> self = this;
    engine::Tweens::MoveBy(transform(), MoveAfterSpawnPosition, SpawnDuration())
        .SetEase(moveEase)
        .OnComplete([self] {
            if (self && self->moveState_ == PickUpMoveState::Spawning)
                self->moveState_ = PickUpMoveState::Drifting;
        });
    engine::Tweens::Scale(transform(), {0.5f, 0.5f, 0.5f}, SpawnDuration()).SetEase(scaleEase);
}

void PickUpMover::ReleaseTracker() {
    TrackerDetector* tracker = tracker_.get();
    // Cleared first, so GetMoveDirection has no tracker to follow and the next Init adds one.
    tracker_.reset();
    if (!tracker) return;
    tracker->OnStateChange.Unsubscribe(this, &PickUpMover::HandleTrackingState);
    // Destruction waits for the end of the frame; disabling takes effect before that.
    tracker->SetEnabled(false);
    engine::Destroy(tracker);
}

engine::Vector2 PickUpMover::GetMoveDirection() {
    switch (moveState_) {
        case PickUpMoveState::Magnet:
            // Asked on each call, so the pull follows a ship that moves.
            return tracker_ ? tracker_->Direction() : engine::Vector2{0.0f, 0.0f};
        case PickUpMoveState::Drifting: {
            const PlayerManager* players = PlayerManager::Instance();
            const LevelView view = players ? players->View : LevelView::Vertical;
            if (view == LevelView::Vertical) return {0.0f, -1.0f};
            if (view == LevelView::Horizontal) return {-1.0f, 0.0f};
            return {0.0f, 0.0f};
        }
        // No direction of its own here: during the spawn phase gold is carried by its tween.
        case PickUpMoveState::Spawning:
        case PickUpMoveState::Unused:
            break;
    }
    return {0.0f, 0.0f};
}

void PickUpMover::HandleTrackingState(const GameEventArgs* args) {
    // A null or foreign payload gives null and is ignored.
    const auto* change = dynamic_cast<const TrackingStateArgs*>(args);
    if (!change) return;
    const PlayerManager* players = PlayerManager::Instance();
    const Player* player = players ? players->PlayerAgent() : nullptr;
    // While the ship is hidden after its death, pick-ups keep their state and are not collected.
    if (player && player->IsPlayerHidden()) return;

    switch (change->State) {
        case TrackingState::Reached:
            // Reached has two meanings: during the spawn phase it is the spawn position,
            // afterwards the player's ship.
            if (moveState_ == PickUpMoveState::Spawning) {
                moveState_ = PickUpMoveState::Drifting;
                SetSpeed(NormalSpeed);
                if (tracker_) {
                    // From here the tracker measures against the ship, so the small spawn
                    // threshold gives way to PickRadius.
                    tracker_->TargetReachedThreshold = PickRadius;
                    tracker_->SetTarget(TargetOption::Player);
                }
            } else if (!IsGold()) {
                OnReachTarget.Raise(nullptr);
            } else if (enabled()) {
                // The flight disables this mover, so another Reached on the way fails the
                // enabled() test and starts no second flight.
                FlyToGoldCounter();
            }
            return;
        case TrackingState::InRange:
            // The target is still the spawn position, so being in range says nothing about the
            // ship.
            if (moveState_ == PickUpMoveState::Spawning) return;
            moveState_ = PickUpMoveState::Magnet;
            SetSpeed(MagnetSpeed);
            return;
        default:
            // Losing the ship ends the magnet pull and the pick-up drifts again at NormalSpeed.
            if (moveState_ == PickUpMoveState::Spawning) return;
            moveState_ = PickUpMoveState::Drifting;
            SetSpeed(NormalSpeed);
            return;
    }
}

void PickUpMover::FlyToGoldCounter() {
    // The random delay keeps coins collected together from sounding at the same instant.
    engine::AudioManager::PlaySound("CoinCollect", CoinSoundVolume,
                                    engine::Random::Range(0.0f, CoinSoundMaxDelay));
    const CollectionAnimationManager* animations = Animations();
    engine::Ref<PickUpMover> self = this;
    auto arrive = [self] {
        if (self) self->OnReachTarget.Raise(nullptr);
    };
    if (animations && animations->goldCollectionTarget) {
        // Read once at the start: the coin flies to where the counter is now, even if the counter
        // moves later.
        const engine::Vector3 counter = animations->goldCollectionTarget->position();
        engine::Tweens::Move(transform(), {counter.x, counter.y, counter.z + CounterFlightDepth},
                             SpawnDuration())
            .SetEase(animations->SpawnAnimationEase)
            .OnComplete(arrive);
    } else {
        // No counter to fly to: collected where it is.
        arrive();
    }
    // Stops the steering only; the tween works on the transform, and its callback raises
    // OnReachTarget without asking whether the mover is enabled.
    SetEnabled(false);
}

}  // namespace Corvane
