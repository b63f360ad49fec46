/*
 * Keeps a distance along a sampled path and derives from it the sample interval and a blended
 * heading, for walking either way. Advance and Retreat share this state, and each moves the index
 * only in its own direction.
 */
#include "corvane/curves/CurveWalker.h"

#include <engine/core/Mathf.h>

#include "corvane/curves/Curve2DSampler.h"

namespace Corvane {

using engine::Vector2;

namespace {

// Coincident points have no direction; returning zero avoids dividing by zero.
Vector2 Unit(Vector2 v) {
    const float length = v.magnitude();
    return length <= 0.00001f ? Vector2::zero : v / length;
}

}  // namespace

CurveWalker::CurveWalker(std::shared_ptr<const Curve2DSampler> sampler) : sampler_(std::move(sampler)) {}

float CurveWalker::TotalLength() const {
    if (!sampler_ || sampler_->Samples.empty()) return 0.0f;
    return sampler_->Samples.back().Distance;
}

float CurveWalker::IntervalFraction() const {
    const auto& s = sampler_->Samples;
    const float from = s[static_cast<size_t>(index_)].Distance;
    const float span = s[static_cast<size_t>(index_) + 1].Distance - from;
    if (span <= 0.0f) return 1.0f;
    return (distance_ - from) / span;
}

void CurveWalker::Advance(float d) {
    // Not clamped to the path: CurveMover compares the distance with both ends to see when the
    // walk is over or must turn.
    distance_ += d;
    // A path needs an interval to walk; without one the walker only counts distance.
    if (!sampler_ || sampler_->Samples.size() < 2) {
        direction_ = Vector2::zero;
        return;
    }
    const auto& s = sampler_->Samples;
    // The index stops at c - 2, since index_ + 1 must also be a valid sample.
    const int c = static_cast<int>(s.size());
    while (index_ + 2 < c && distance_ > s[static_cast<size_t>(index_) + 1].Distance) ++index_;
    fraction_ = IntervalFraction();
    const size_t i = static_cast<size_t>(index_);
    const Vector2 cur = Unit(s[i + 1].Point - s[i].Point);
    const Vector2 prev = index_ > 0 ? Unit(s[i].Point - s[i - 1].Point) : cur;
    // The heading starts as the previous interval's and becomes this one's at its end: halfway
    // from (1, 0) to (0, 1) it is (0.5, 0.5).
    direction_ = prev + (cur - prev) * engine::Mathf::Clamp01(fraction_);
}

void CurveWalker::Retreat(float d) {
    distance_ -= d;
    if (!sampler_ || sampler_->Samples.size() < 2) {
        direction_ = Vector2::zero;
        return;
    }
    const auto& s = sampler_->Samples;
    while (index_ > 0 && distance_ < s[static_cast<size_t>(index_)].Distance) --index_;
    // Counted from the far end: distance 3 in an interval from 2 to 6 gives 0.75.
    fraction_ = 1.0f - IntervalFraction();
    const size_t i = static_cast<size_t>(index_);
    const Vector2 a = Unit(s[i].Point - s[i + 1].Point);
    const Vector2 next = index_ >= 2 ? Unit(s[i - 1].Point - s[i].Point) : a;
    direction_ = a + (next - a) * engine::Mathf::Clamp01(fraction_);
}

}  // namespace Corvane
