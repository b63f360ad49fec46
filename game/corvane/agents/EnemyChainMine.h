#pragma once

#include <engine/core/Object.h>
#include <engine/physics/Rigidbody2D.h>

#include "corvane/agents/EnemyMine.h"

namespace Corvane {

// A mine that drifts through the level on its own physics body. An active one is pushed towards the
// player's ship while the ship is near and the mine is slow enough, and a mine within reach of the ship
// shoves and spins the other mines it touches.
class EnemyChainMine : public EnemyMine {
public:
    // Authored.
    int ActiveChance = 0;  // percent; active when a draw of 0 to 99 is at most this
    float DetectRadius = 0.0f;
    float NormalForce = 0.0f;  // the push towards the player
    float ChainForce = 0.0f;   // the shove and spin given to another mine on contact
    float RotationSpeed = 0.0f;
    float NormalSpeed = 0.0f;     // the start drift speed
    float SpeedThreshold = 0.0f;  // pushed only while this slow; NormalSpeed is added at start

    bool IsActive() const { return active_; }

    void Start() override;
    void LateUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    // The body of the contact handler, after the agent's own.
    void HandleChainContact(engine::GameObject& other);

private:
    engine::Ref<engine::Rigidbody2D> body_;
    bool active_ = false;
};

}  // namespace Corvane
