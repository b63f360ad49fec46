#pragma once

#include <cstdint>

#include "data/ProgressionsManager.h"

// Interim: the experience-bar animator as far as the ship roster needs it: it takes the next animation's
// numbers. The animator that plays them on the bar replaces this class in place.
class LevelAnimator {
public:
    struct Animation {
        int oldLevel = 0;
        int newLevel = 0;
        std::int64_t oldLevelExperience = 0;
        std::int64_t newLevelExperience = 0;
        std::int64_t levelRequirement = 0;
        ExperienceKind kind = ExperienceKind::Player;
    };

    void SetupAnimation(int oldLevel, int newLevel, std::int64_t oldLevelExperience,
                        std::int64_t newLevelExperience, std::int64_t levelRequirement, ExperienceKind kind) {
        next_ = Animation{oldLevel, newLevel, oldLevelExperience, newLevelExperience, levelRequirement, kind};
    }
    // The numbers of the last set-up.
    const Animation& NextAnimation() const { return next_; }

private:
    Animation next_;
};
