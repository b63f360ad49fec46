#pragma once

#include <cstdint>

namespace engine {
class Object;
}

// Counts experience up step by step, 200 steps a level, and announces every change through the event hub.
// A plain object owned by a manager (the player's level by the player manager, a ship's by the ship
// manager), which calls UpdateAnimation every frame. It listens to its start event from creation until it
// is destroyed, so it is neither copied nor moved.
class LevelAnimator {
public:
    // Steps are at least this far apart.
    static constexpr float kStepInterval = 0.016f;

    bool running = false;
    int shownLevel = 0;
    int targetLevel = 0;
    std::int64_t shownExperience = 0;
    std::int64_t targetExperience = 0;
    // The span of the current level, read by GetLevelProgress only.
    std::int64_t experienceRequirement = 0;
    // 0 player level, 1 ship level; any other kind starts nothing and raises nothing.
    int kind = 0;
    float elapsed = 0.0f;
    float stepInterval = kStepInterval;

    // Subscribes to the start events; `owner` ends the subscriptions with it when given.
    explicit LevelAnimator(const engine::Object* owner = nullptr);
    ~LevelAnimator();
    LevelAnimator(const LevelAnimator&) = delete;
    LevelAnimator& operator=(const LevelAnimator&) = delete;

    // Stores the values; the start event starts the animation.
    void SetupAnimation(int startLevel, int targetLevel, std::int64_t startExperience,
                        std::int64_t targetExperience, std::int64_t experienceRequirement, int kind);
    // At most one step a frame; the surplus time carries over.
    void UpdateAnimation(float deltaTime);
    // The shown experience as part of experienceRequirement; 0 without a requirement.
    float GetLevelProgress() const;
    // The shown experience as part of the shown player level's span; 0 when the span is not positive.
    float GetPlayerLevelProgress() const;

private:
    void Step();
    void Advance();
    int startXPToken_ = 0;
    int startShipXPToken_ = 0;
};
