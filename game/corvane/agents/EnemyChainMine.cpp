/*
 * Starts a mine drifting and spinning, then nudges it towards the player in the per-frame step.
 * Distance, direction and range state all come from the tracker that the mine base sets up in
 * Awake, which both the frame step and the contact handler read. The activity draw governs only
 * the homing push: a passive mine still drifts and still shoves other mines.
 */
#include "corvane/agents/EnemyChainMine.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/physics/Collision2D.h>

#include "corvane/helpers/LevelView.h"
#include "ship/PlayerManager.h"

namespace Corvane {

namespace {
// Authored spin is in tenths of the body's angular velocity.
constexpr float kSpinScale = 10.0f;
}  // namespace

void EnemyChainMine::Start() {
    Enemy::Start();
    const int r = Draw(0, 100);
    active_ = ActiveChance >= r;

    body_ = GetComponent<engine::Rigidbody2D>();
    engine::Rigidbody2D* body = body_.get();
    if (!body) {
        engine::Log::Warningf("chain mine {} has no rigid body: it neither drifts nor is pushed",
                              gameObject().name());
    } else {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetGravityScale(0.0f);
        const PlayerManager* players = PlayerManager::Instance();
        const LevelView view = players ? players->View : LevelView::Vertical;
        body->SetVelocity(view == LevelView::Vertical ? engine::Vector2{0.0f, -1.0f} * NormalSpeed
                                                      : engine::Vector2{-1.0f, 0.0f} * NormalSpeed);
        body->SetAngularVelocity(RotationSpeed * kSpinScale);
    }
    // The authored threshold is a margin over the drift: 1.0 with a drift of 2.0 becomes 3.0. The
    // sum replaces the field, so a second run would add the drift again.
    SpeedThreshold += NormalSpeed;
}

void EnemyChainMine::LateUpdate() {
    if (!active_) return;
    engine::Rigidbody2D* body = body_.get();
    const TrackerDetector* tracker = Detector();
    if (!body || !tracker) return;
    if (tracker->Distance() > DetectRadius) return;
    // The impulses pause above this speed and resume once the mine has slowed, so they cannot pile
    // up without limit.
    if (body->velocity().magnitude() > SpeedThreshold) return;
    body->AddForce(tracker->Direction() * NormalForce, engine::ForceMode2D::Impulse);
}

void EnemyChainMine::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Enemy::OnCollisionEnter2D(collision);
    HandleChainContact(collision.gameObject());
}

void EnemyChainMine::HandleChainContact(engine::GameObject& other) {
    if (!other.CompareTag("enemy mine")) return;
    const TrackerDetector* tracker = Detector();
    // InRange follows DetonationRadius, which the base hands to the tracker, not DetectRadius.
    if (!tracker || tracker->GetTrackingState() != TrackingState::InRange) return;
    auto* otherBody = other.GetComponent<engine::Rigidbody2D>();
    if (!otherBody) return;
    otherBody->AddForce(tracker->Direction() * ChainForce, engine::ForceMode2D::Impulse);
    otherBody->AddTorque(ChainForce, engine::ForceMode2D::Force);
}

}  // namespace Corvane
