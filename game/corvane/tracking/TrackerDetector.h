#pragma once

#include "corvane/tracking/Tracker.h"

namespace Corvane {

// A tracker with a detect radius: while it tracks, it reports whether the target is in range. Mines
// detonate by it and pick-ups are pulled and collected by it.
class TrackerDetector : public Tracker {
public:
    float DetectRadius() const { return detectRadius_; }
    void SetDetectRadius(float radius) { detectRadius_ = radius; }

    // The base step, then InRange or OutOfRange in place of Tracking (a Reached state stays). A target
    // tracked outside the threshold therefore reports two changes every frame: Tracking, then the range.
    void Update() override;

private:
    float detectRadius_ = 0.0f;
};

}  // namespace Corvane
