#pragma once

#include <memory>

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/render/Sprite.h>
#include <engine/render/SpriteRenderer.h>

#include "corvane/movement/Mover.h"

namespace Corvane {

// Shows the artwork of the four-way direction its mover flies in; a missing direction shows its
// opposite mirrored.
class DirectionSpriteSwap : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    engine::Ref<Mover> mover;
    engine::Ref<engine::SpriteRenderer> TargetRenderer;
    SpritePtr Idle;
    SpritePtr Up;
    SpritePtr Down;
    bool FlipY = false;  // not consulted by the selection
    SpritePtr Right;
    SpritePtr Left;
    bool FlipX = false;  // mirror a missing side on x (else on y)

    void Update() override;

private:
    void Swap(const SpritePtr& own, const SpritePtr& opposite, bool horizontal);
};

}  // namespace Corvane
