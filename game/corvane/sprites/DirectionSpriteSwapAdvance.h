#pragma once

#include <memory>

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/render/Sprite.h>
#include <engine/render/SpriteRenderer.h>

#include "corvane/movement/Mover.h"

namespace Corvane {

// Shows the artwork of the eight-way direction its mover flies in, each direction with its own flips
// and optionally the sprite of another direction.
class DirectionSpriteSwapAdvance : public engine::Component {
public:
    enum class OtherSprite {
        None = 0,
        Forward = 1,
        DownRight = 2,
        UpLeft = 3,
        UpRight = 4,
        Down = 5,
        DownLeft = 6,
        Up = 7,
        Left = 8,
        Right = 9
    };
    struct SpriteSwapSetting {
        std::shared_ptr<engine::Sprite> sprite;
        OtherSprite UseOther = OtherSprite::None;
        bool FlipY = false;
        bool FlipX = false;
    };

    engine::Ref<Mover> mover;
    engine::Ref<engine::SpriteRenderer> TargetRenderer;
    SpriteSwapSetting Idle, Up, Down, Left, Right, UpLeft, UpRight, DownLeft, DownRight;

    void Update() override;

private:
    const SpriteSwapSetting& SettingOf(EightWayDirection direction) const;
    // The setting another one names; none for a value outside 1 to 9.
    const SpriteSwapSetting* Named(OtherSprite other) const;
};

}  // namespace Corvane
