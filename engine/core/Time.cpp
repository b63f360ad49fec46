/*
 * The finite test comes first because std::clamp would pass NaN through and turn infinity into the
 * maximum.
 */
#include <engine/core/Time.h>

#include <algorithm>
#include <cmath>

#include <engine/core/Log.h>

namespace engine {

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale)) {
        Log::Errorf("Time: refusing the time scale {}; it stays {}", scale, timeScale_);
        return;
    }
    timeScale_ = std::clamp(scale, 0.0f, kMaxTimeScale);
}

}  // namespace engine
