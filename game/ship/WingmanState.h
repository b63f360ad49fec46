#pragma once

// What the hired wingman's ship is doing in the level; the missing values belong to states nobody sets.
enum class WingmanState : int {
    FlyIn = 1,
    Patrol = 3,
    FlyAway = 4,
    Despawn = 5,
};
