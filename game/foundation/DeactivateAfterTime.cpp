/*
 * OnEnable restarts the countdown, and Update reduces it by the frame time until the object
 * deactivates itself.
 */
#include "foundation/DeactivateAfterTime.h"

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>

void DeactivateAfterTime::OnEnable() {
    remaining_ = lifetime;
}

void DeactivateAfterTime::Update() {
    if (lifetime <= 0.0f) return;
    remaining_ -= engine::Time::deltaTime();
    if (remaining_ <= 0.0f) gameObject().SetActive(false);
}
