#pragma once

// How far the player has come with a galaxy map level. Automated means every kill was made by the autopilot.
enum class LevelCompletionStatus { Hidden = 0, Discovered = 1, Available = 2, Completed = 3, Automated = 4 };

// True for the values above; a saved number outside them is not a status.
constexpr bool IsKnownCompletionStatus(LevelCompletionStatus status) {
    const int value = static_cast<int>(status);
    return value >= 0 && value <= 4;
}
