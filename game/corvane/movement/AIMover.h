#pragma once

#include <array>

#include <engine/core/Rect.h>
#include <engine/core/Vector2.h>
#include <engine/physics/Rigidbody2D.h>

#include "corvane/helpers/Directions.h"
#include "corvane/movement/Mover.h"

namespace Corvane {

enum class AIMoveState {
    Entering = 0,
    WaitingForPlayer = 1,
    PreparingManeuver = 2,
    ChoosingManeuver = 3,
    Maneuvering = 4
};

// An enemy that flies into the field, waits until the player lines up with it and then dodges to a
// point inside a region of the field, again and again.
class AIMover : public Mover {
public:
    static constexpr int MaxManeuverAttempts = 5;
    // Not normalised: a diagonal dodge is slower than a straight one.
    static constexpr std::array<engine::Vector2, 3> rightManeuvers{{{0.5f, 0.5f}, {1, 0}, {0.5f, -0.5f}}};
    static constexpr std::array<engine::Vector2, 3> leftManeuvers{{{-0.5f, 0.5f}, {-1, 0}, {-0.5f, -0.5f}}};
    static constexpr std::array<engine::Vector2, 3> upManeuvers{{{0.5f, 0.5f}, {0, 1}, {-0.5f, 0.5f}}};
    static constexpr std::array<engine::Vector2, 3> downManeuvers{{{0.5f, -0.5f}, {0, -1}, {-0.5f, -0.5f}}};

    bool DrawGizmos = false;
    float StartingMove = 0.0f;
    float Speed = 0.0f;
    float TimeBeforeManeuver = 0.0f;
    float TimeForNextManeuver = 0.0f;
    float ManeuverDistance = 0.0f;
    // The dodge region as fractions of the game field.
    float OffsetTop = 1.0f;
    float OffsetBottom = 0.0f;
    float OffsetLeft = 0.0f;
    float OffsetRight = 1.0f;
    float AvgColliderWidth = 0.0f;
    AIMoveState _state = AIMoveState::Entering;

    float speed() const override { return Speed; }
    void SetSpeed(float value) override { Speed = value; }
    engine::Vector2 TargetPoint() const { return targetPoint; }
    const engine::Rect& Region() const { return region; }

    void Start() override;
    engine::Vector2 GetMoveDirection() override;

private:
    engine::Vector2 EntryDirection() const;
    engine::Vector2 Position() const;
    bool Arrived() const;
    bool Feasible(engine::Vector2 e) const;
    engine::Vector2 Choose(const std::array<engine::Vector2, 3>& preferred,
                           const std::array<engine::Vector2, 3>& fallback);

    float arriveDistance = 0.0f;
    engine::Vector2 targetPoint;
    float nextTime = 0.0f;
    FourWayDirection playerDirection = FourWayDirection::None;
    engine::Rect region;
};

}  // namespace Corvane
