#pragma once

#include "ship/BuffType.h"

// One running buff on the player's ship.
struct ActiveBuff {
    BuffType type = BuffType::HealthDegeneration;
    // Seconds left; counted down every frame, also for level-wide buffs.
    float remaining = 0.0f;
    // The modifier's amount (health degeneration per second).
    float value = 0.0f;
    // A galaxy level's buff: never runs out, removed at the level's end.
    bool levelWide = false;
};
