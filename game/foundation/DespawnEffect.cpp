/*
 * Despawn schedules the removal and starts the shrinking that Update applies per frame: factor 0.9
 * takes x from 1 to 0.81 in two frames.
 */
#include "foundation/DespawnEffect.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

void DespawnEffect::Despawn() {
    engine::Destroy(&gameObject(), DespawnDelay);
    shrink = true;
}

void DespawnEffect::Update() {
    if (!shrink) return;
    engine::Vector3 scale = transform().localScale();
    scale.x *= shrinkFactorx;
    transform().SetLocalScale(scale);
}
