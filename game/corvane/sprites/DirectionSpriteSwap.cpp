/*
 * Picks a sprite by the mover's four-way direction each frame and writes it with its flips to the
 * renderer; nothing happens while either handle is empty.
 */
#include "corvane/sprites/DirectionSpriteSwap.h"

namespace Corvane {

void DirectionSpriteSwap::Update() {
    Mover* m = mover.get();
    engine::SpriteRenderer* r = TargetRenderer.get();
    if (!m || !r) return;
    switch (m->BasicDirection()) {
        case FourWayDirection::None:
            // Without an Idle sprite the last direction's sprite and flips stay.
            if (Idle) {
                r->flipX = false;
                r->flipY = false;
                r->SetSprite(Idle);
            }
            break;
        case FourWayDirection::Up:
            Swap(Up, Down, false);
            break;
        case FourWayDirection::Down:
            Swap(Down, Up, false);
            break;
        case FourWayDirection::Left:
            Swap(Left, Right, true);
            break;
        case FourWayDirection::Right:
            Swap(Right, Left, true);
            break;
    }
}

void DirectionSpriteSwap::Swap(const SpritePtr& own, const SpritePtr& opposite, bool horizontal) {
    engine::SpriteRenderer& r = *TargetRenderer;
    // The flips stay set between frames, so an earlier mirroring has to be cleared first.
    r.flipX = false;
    r.flipY = false;
    if (own) {
        r.SetSprite(own);
        return;
    }
    // With Left empty, Right set and FlipX on, flying left shows Right mirrored on x.
    r.SetSprite(opposite);
    if (!opposite) return;
    if (!horizontal) {
        r.flipY = true;
    } else if (FlipX) {
        r.flipX = true;
    } else {
        r.flipY = true;
    }
}

}  // namespace Corvane
