#pragma once

#include <cstdint>

namespace engine {

// Frame time, as the game reads it. The runtime advances it once per frame; during fixed steps deltaTime()
// answers the fixed step and time() the fixed step's time, so code run there (FixedUpdate, physics
// callbacks) sees the time it simulates. Fixed time trails frame time by less than one step.
class Time {
public:
    // The largest time scale: beyond it a frame would have to run more fixed steps than it ever may.
    static constexpr float kMaxTimeScale = 100.0f;

    static float time() { return static_cast<float>(timeAsDouble()); }
    static double timeAsDouble() { return inFixedStep_ ? fixedTime_ : time_; }
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double realtimeSinceStartupAsDouble() { return realtime_; }
    static float timeScale() { return timeScale_; }
    // Negative scales are 0, scales above kMaxTimeScale are kMaxTimeScale; NaN and infinities are refused
    // with an error and the scale stays.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0.0001f ? step : 0.0001f; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float v) { maximumDeltaTime_ = v; }
    static uint64_t frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }

private:
    friend class Runtime;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double realtime_ = 0;
    static inline double fixedTime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline float fixedDeltaTime_ = 0.02f;
    // A frame longer than this is treated as this long, so a stall never floods the game.
    static inline float maximumDeltaTime_ = 1.0f / 3.0f;
    static inline uint64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
