#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <engine/core/Object.h>
#include <engine/core/Vector2.h>

#include "corvane/curves/Curve2D.h"
#include "corvane/curves/Curve2DSampler.h"
#include "corvane/waves/Wave.h"

namespace engine {
class GameObject;
}

namespace Corvane {

// One enemy kind following a spline through authored points; the path is built and sampled once and
// shared by all enemies of the wave, each of which walks it on its own.
class CurveWave : public Wave {
public:
    engine::Ref<engine::GameObject> enemy;
    float TimeBetween = 0.0f;
    float Speed = 0.0f;
    bool Loop = false;
    bool FollowPath = false;
    std::vector<engine::Vector2> Points;  // world units
    float Smooth = 0.5f;                  // the tension of every segment
    SnapPosition FirstPointSnap = SnapPosition::None;
    SnapPosition LastPointSnap = SnapPosition::None;
    float Offset = 0.0f;
    int SampleNumber = 30;

    std::shared_ptr<const Curve2DSampler> Sampler() const { return sampler_; }
    const Curve2D* curve() const { return curve_ ? &*curve_ : nullptr; }

    void Start() override;
    engine::Routine CreateWave() override;
    void PreloadEnemies() override;
    std::vector<const engine::GameObject*> EnemyTemplates() const override;
    int EnemyNumber() const override { return Number; }
    void SetEnemyNumber(int number) override { Number = number; }
    std::vector<std::string> GetEnemyIconSprites() const override;

private:
    std::optional<Curve2D> curve_;
    std::shared_ptr<const Curve2DSampler> sampler_;
};

}  // namespace Corvane
