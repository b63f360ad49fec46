#pragma once

namespace Corvane {

// 4 and 5 only by the detector.
enum class TrackingState : int {
    None = 0,
    Searching = 1,
    Tracking = 2,
    Reached = 3,
    InRange = 4,
    OutOfRange = 5
};

// What a tracker follows; 4 and 5 only by the target tracker.
enum class TargetOption : int {
    InputTarget = 0,
    InputPosition = 1,
    Player = 2,
    RandomEnemy = 3,
    NearestEnemyToPlayer = 4,
    NearestEnemyToWingman = 5
};

}  // namespace Corvane
