/*
 * Keeps a running average of the frame time and writes it to a text as a frame rate. Awake decides
 * once whether the counter's object starts visible, and FpsCounterToggle flips that object's
 * active state on a key press. FpsLabel is a pure function of the frame time, so the text can be
 * worked out without a scene.
 */
#include "foundation/FpsCounter.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/input/Input.h>

#include "foundation/GlobalDebugManager.h"

std::string FpsCounter::FpsLabel(float smoothedFrameTime) {
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // times.
    if (!(smoothedFrameTime > 0)) return "fps: -";
    // Rounds up: a frame time of 0.016 seconds gives 62.5 and shows as 63.
    const double fps = std::ceil(1.0 / static_cast<double>(smoothedFrameTime));
    // Converting a double beyond the range of int is undefined, so a tiny frame time such as 1e-10
    // seconds, which gives 1e10, gets the dash instead.
    if (fps > static_cast<double>(std::numeric_limits<int>::max())) return "fps: -";
    return fmt::format("fps: {}", static_cast<int>(fps));
}

// The flag and the debug switch are read only here, so they must be set before this object wakes;
// later changes to them do not show or hide the counter.
void FpsCounter::Awake() {
    const GlobalDebugManager* debug = GlobalDebugManager::Instance();
    const bool show = shownByFlag || (debug && debug->globalDebug);
    if (!show) gameObject().SetActive(false);
}

void FpsCounter::Update() {
    // Real frame time: a paused game still shows how fast it draws.
    smoothed_ += (engine::Time::unscaledDeltaTime() - smoothed_) * 0.1f;
    if (engine::Text* text = fpsText.get()) text->SetText(FpsLabel(smoothed_));
}

void FpsCounterToggle::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::F3)) return;
    // Flips the object's own active flag, so the key can also bring back a counter that Awake has
    // hidden.
    if (engine::GameObject* go = counter.get()) go->SetActive(!go->activeSelf());
}
