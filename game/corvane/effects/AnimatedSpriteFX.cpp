/*
 * Keeps the effect's renderer off from waking until the base class's play routine has finished,
 * and turns it off again on disable so that a replay starts hidden too.
 */
#include "corvane/effects/AnimatedSpriteFX.h"

namespace Corvane {

void AnimatedSpriteFX::Awake() {
    if (!renderer) renderer = GetComponent<engine::Renderer>();
    if (engine::Renderer* r = renderer.get()) r->SetEnabled(false);
    AnimatedFX::Awake();
}

void AnimatedSpriteFX::OnDisable() {
    AnimatedFX::OnDisable();
    if (engine::Renderer* r = renderer.get()) r->SetEnabled(false);
}

engine::Routine AnimatedSpriteFX::Play(float delay) {
    co_await AnimatedFX::Play(delay);
    if (engine::Renderer* r = renderer.get()) r->SetEnabled(true);
}

}  // namespace Corvane
