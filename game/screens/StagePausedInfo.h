#pragma once

#include <engine/core/Component.h>

// Interim: the paused overlay as far as the endless mode needs it to leave a held pause: its continue
// button. The overlay with its fade-in, automatic close and fade-out replaces this class in place.
class StagePausedInfo : public engine::Component {
public:
    // Clears the held pause, starts the next endless stage and removes the overlay.
    void ClickContinueButton();
};
