/*
 * Steps frames by switching the engine's time scale and counting Update calls.
 */
#include "foundation/TimeControl.h"

#include <engine/core/Time.h>
#include <engine/input/Input.h>

#include "foundation/DebugMode.h"

void TimeControl::PauseTime() {
    engine::Time::SetTimeScale(0);
    counter_ = 0;
    stepping_ = false;
}

void TimeControl::ForwardTime() {
    engine::Time::SetTimeScale(1);
    stepping_ = true;
}

void TimeControl::Update() {
    if (stepping_) {
        // Counted before the keys are read, so the frame of the O press is left out.
        ++counter_;
        if (counter_ >= timeStep) PauseTime();
    }
    if (!DebugMode::Enabled()) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) PauseTime();
    if (engine::Input::GetKeyDown(engine::KeyCode::O)) ForwardTime();
}
