#pragma once

#include <vector>

#include <engine/core/Vector2.h>
#include <engine/physics/Rigidbody2D.h>

#include "corvane/curves/WayPoints.h"
#include "corvane/movement/Mover.h"
#include "corvane/waves/WaveTypes.h"

namespace Corvane {

enum class PatrolMode { Normal = 0, Loop = 1, PingPong = 2 };

// Visits way points in order and waits at each as long as the point says. Normal stops on the last
// point, Loop starts again at IgnorePointFormLooping, PingPong turns round at both ends; at the turning
// points there is no wait.
class PatrolMover : public Mover {
public:
    float Speed = 0.0f;
    PatrolMode Mode = PatrolMode::Normal;
    int IgnorePointFormLooping = 0;  // index of the first point of the loop
    SnapPosition FirstPointSnap = SnapPosition::None;
    float SnapOffset = 0.0f;
    std::vector<WayPoints> Points;  // at least two, or the mover stays where it is

    float speed() const override { return Speed; }
    void SetSpeed(float value) override { Speed = value; }
    int TargetIndex() const { return targetIndex; }
    bool Waiting() const { return waiting; }

    void Start() override;
    engine::Vector2 GetMoveDirection() override;

private:
    bool Advance();
    bool StepBack();
    void PingPong();
    // The loop start, kept inside the list so a bad authored index cannot send the mover out of it.
    int LoopStart() const;

    int targetIndex = 1;
    bool forward = true;
    bool waiting = true;
    float waitUntil = 0.0f;
};

}  // namespace Corvane
