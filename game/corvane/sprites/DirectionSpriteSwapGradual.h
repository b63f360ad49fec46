#pragma once

#include <memory>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/render/Sprite.h>
#include <engine/render/SpriteRenderer.h>

#include "corvane/movement/Mover.h"

namespace Corvane {

// Banks the ship's artwork gradually: one frame further into the bank every TimeBetweenFrames while the
// mover flies sideways (up or down in a horizontal level), one frame back towards level flight when it
// stops.
class DirectionSpriteSwapGradual : public engine::Component {
public:
    struct SpriteFrames {
        std::vector<std::shared_ptr<engine::Sprite>> Frames;  // from the mildest to the strongest bank
    };

    engine::Ref<Mover> AgentMover;
    engine::Ref<engine::SpriteRenderer> TargetRenderer;
    float TimeBetweenFrames = 0.0f;
    SpriteFrames Left, Right, Up, Down;
    std::shared_ptr<engine::Sprite> idleSprite;
    int leftFrameCount = 0;
    int rightFrameCount = 0;
    int bankFrame = 0;  // 0 level; +n the n-th frame right (or up), -n the n-th left (or down)
    float nextFrameTime = 0.0f;
    bool missingFrames = false;

    void Start() override;
    void Update() override;

private:
    void Step(bool vertical);
    void Apply(bool vertical);
};

}  // namespace Corvane
