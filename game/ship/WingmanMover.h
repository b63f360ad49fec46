#pragma once

#include <engine/core/Object.h>
#include <engine/core/Vector2.h>
// Mover's body handle needs the complete type wherever a mover is copied.
#include <engine/physics/Rigidbody2D.h>

#include "corvane/movement/Mover.h"

// Complete in ship/WingmanAgent.h, which includes this header: copying a mover (a template's instance)
// needs both.
class WingmanAgent;

// The hired wingman's flight: straight lines between fixed way points, chosen by the agent's state. It
// flies in to FlyInSpot, patrols between the two patrol spots, then leaves by FlyAwaySpot for
// DespawnPosition. Lives on the wingman template beside its agent.
class WingmanMover : public Corvane::Mover {
public:
    // Authored.
    engine::Ref<::WingmanAgent> WingmanAgent;
    engine::Vector2 PatrolSpotLeft;
    engine::Vector2 PatrolSpotRight;
    engine::Vector2 SpawnPosition;
    engine::Vector2 FlyInSpot;
    engine::Vector2 FlyAwaySpot;
    engine::Vector2 DespawnPosition;
    float Speed = 0.0f;

    float speed() const override { return Speed; }
    void SetSpeed(float value) override { Speed = value; }
    engine::Vector2 GetMoveDirection() override;

    // Hands the object's body to the mover, which then drives it by velocity.
    void Start() override;
    // Puts the wingman at SpawnPosition (z 0).
    void SetToStartPosition();

private:
    // The patrol spot being flown to; (0, 0) until the first patrol frame picks the right spot.
    engine::Vector2 patrolTarget;
};
