/*
 * Shows, hides and turns the busy circle from a lasting flag and a per-frame request.
 */
#include "ui/ProgressIndicator.h"

#include <engine/core/Time.h>
#include <engine/core/Transform.h>

void ProgressIndicator::LateUpdate() {
    const bool shown = ProgressBarEnabled || requestedThisFrame;
    if (ProgressCircle) ProgressCircle->SetEnabled(shown);
    if (Background) Background->SetEnabled(shown);
    if (shown && ProgressCircle) {
        engine::Transform& t = ProgressCircle->transform();
        engine::Vector3 e = t.localEulerAngles();
        // Degrees per second: the default 180 turns the circle 3 degrees in a frame of 1/60
        // second.
        e.z += RotationSpeed * engine::Time::deltaTime();
        t.SetLocalEulerAngles(e);
    }
    if (!ProgressBarEnabled) requestedThisFrame = false;
}
