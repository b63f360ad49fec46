#pragma once

// What the hired wingman's ship is doing in the level; it fires only on patrol. The missing values belong
// to states nobody sets.
enum class WingmanState : int {
    FlyIn = 1,
    Patrol = 3,
    FlyAway = 4,
    Despawn = 5,
    None = 9999,  // not flown: a wingman before its fly-in
};
