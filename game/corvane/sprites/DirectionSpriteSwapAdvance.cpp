/*
 * Looks up the setting for the mover's eight-way direction each frame, applies its flips, then
 * shows either its own sprite or one borrowed from another setting. SettingOf maps the direction
 * to a setting, and Named maps UseOther to one.
 */
#include "corvane/sprites/DirectionSpriteSwapAdvance.h"

namespace Corvane {

const DirectionSpriteSwapAdvance::SpriteSwapSetting& DirectionSpriteSwapAdvance::SettingOf(
    EightWayDirection direction) const {
    switch (direction) {
        case EightWayDirection::Up:
            return Up;
        case EightWayDirection::UpLeft:
            return UpLeft;
        case EightWayDirection::UpRight:
            return UpRight;
        case EightWayDirection::Down:
            return Down;
        case EightWayDirection::DownLeft:
            return DownLeft;
        case EightWayDirection::DownRight:
            return DownRight;
        case EightWayDirection::Left:
            return Left;
        case EightWayDirection::Right:
            return Right;
        case EightWayDirection::None:
            break;
    }
    // None and any value outside the enumeration end here, so there is a setting to refer to for
    // every input.
    return Idle;
}

const DirectionSpriteSwapAdvance::SpriteSwapSetting* DirectionSpriteSwapAdvance::Named(
    OtherSprite other) const {
    switch (other) {
        // Forward is a second name for the Up setting.
        case OtherSprite::Forward:
        case OtherSprite::Up:
            return &Up;
        case OtherSprite::DownRight:
            return &DownRight;
        case OtherSprite::UpLeft:
            return &UpLeft;
        case OtherSprite::UpRight:
            return &UpRight;
        case OtherSprite::Down:
            return &Down;
        case OtherSprite::DownLeft:
            return &DownLeft;
        case OtherSprite::Left:
            return &Left;
        case OtherSprite::Right:
            return &Right;
        case OtherSprite::None:
            break;
    }
    return nullptr;
}

void DirectionSpriteSwapAdvance::Update() {
    Mover* m = mover.get();
    engine::SpriteRenderer* r = TargetRenderer.get();
    if (!m || !r) return;
    const SpriteSwapSetting& setting = SettingOf(m->AdvanceDirection());
    // The flips come from the direction's own setting even when the sprite is borrowed: Left with
    // UseOther Right and FlipX shows Right's sprite mirrored.
    r->flipY = setting.FlipY;
    r->flipX = setting.FlipX;
    if (setting.UseOther != OtherSprite::None) {
        // One step only: the named setting's own UseOther is not followed.
        const SpriteSwapSetting* other = Named(setting.UseOther);
        // A borrowed setting without a sprite passes null to the renderer, whereas an empty own
        // sprite leaves the previous one in place.
        r->SetSprite(other ? other->sprite : nullptr);
    } else if (setting.sprite) {
        r->SetSprite(setting.sprite);
    }
}

}  // namespace Corvane
