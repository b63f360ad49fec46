#pragma once

#include <memory>

#include <engine/core/Vector2.h>

namespace Corvane {

class Curve2DSampler;

// One enemy's place on a sampled path: how far along it is, which sample interval holds it and which
// way the path points there. The sampler is shared by all enemies of a wave; each owns its walker.
class CurveWalker {
public:
    explicit CurveWalker(std::shared_ptr<const Curve2DSampler> sampler);

    // The last sample's distance; 0 for a sampler without samples.
    float TotalLength() const;
    void Advance(float d);
    void Retreat(float d);

    // Blended between the neighbouring intervals and not normalised, so it is shorter than 1 in bends.
    engine::Vector2 direction() const { return direction_; }
    float distance() const { return distance_; }
    float fraction() const { return fraction_; }
    int index() const { return index_; }
    const Curve2DSampler* sampler() const { return sampler_.get(); }

private:
    // (distance - D[index]) / interval length; an interval of coincident samples has no inside, so a
    // walker there counts as through it instead of dividing by zero.
    float IntervalFraction() const;

    engine::Vector2 direction_;
    float distance_ = 0.0f;
    float fraction_ = 0.0f;
    int index_ = 0;
    std::shared_ptr<const Curve2DSampler> sampler_;
};

}  // namespace Corvane
