/*
 * Forwards each handle operation to the tween behind it, looked up by id through
 * TweenEngine::Find. The lookup gives null once a tween is killed, so setters on a stale handle
 * change nothing and queries return false or zero. Killing only sets a flag; the engine's step
 * removes and frees the tween later, so a callback can kill the tween it belongs to.
 */
#include <engine/tween/Tween.h>

#include <engine/core/Runtime.h>
#include <engine/tween/TweenCore.h>

namespace engine {

using detail::TweenCore;
using detail::TweenEngine;

bool Tween::IsActive() const {
    return TweenEngine::Find(id_) != nullptr;
}

// A tween still waiting out its delay counts as playing.
bool Tween::IsPlaying() const {
    const TweenCore* core = TweenEngine::Find(id_);
    return core && !core->paused && !core->complete;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* core = TweenEngine::Find(id_)) core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* core = TweenEngine::Find(id_)) core->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenCore* core = TweenEngine::Find(id_)) {
        // A count of -5 is stored as -1 and plays without end; 0 is stored as 1 and plays once.
        core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenCore* core = TweenEngine::Find(id_)) core->relative = relative;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (TweenCore* core = TweenEngine::Find(id_)) core->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (TweenCore* core = TweenEngine::Find(id_)) {
        core->hasTarget = true;
        core->target = target.id();
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenCore* core = TweenEngine::Find(id_)) core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenCore* core = TweenEngine::Find(id_)) core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (TweenCore* core = TweenEngine::Find(id_)) core->onStepComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (complete) {
        Complete();
        return;
    }
    if (TweenCore* core = TweenEngine::Find(id_)) core->killed = true;
}

void Tween::Complete() {
    TweenCore* core = TweenEngine::Find(id_);
    if (!core) return;
    // A tween whose object is gone must not write to it, not even its end value.
    if (!core->TargetAlive()) {
        core->killed = true;
        return;
    }
    if (!core->complete) {
        // This tween's onStepComplete is not fired for the loops skipped. A Yoyo tween of two
        // loops lands on its start value, because its last loop runs backwards.
        core->GotoEnd();
        // Set before the callback, so that a callback calling Complete again does not fire it
        // twice; killed follows after it, so the handle still works inside the callback.
        core->complete = true;
        if (core->onComplete) Runtime::Guard("tween callback", nullptr, core->onComplete);
    }
    core->killed = true;
}

void Tween::Rewind() {
    TweenCore* core = TweenEngine::Find(id_);
    if (!core) return;
    if (core->TargetAlive()) core->RestoreStart();
    // The tween stays begun, so playing again uses the start value taken the first time. elapsed
    // includes the delay, which is therefore waited out again.
    core->elapsed = 0.0;
    core->completedLoops = 0;
    core->complete = false;
    core->paused = true;
}

void Tween::Pause() {
    if (TweenCore* core = TweenEngine::Find(id_)) core->paused = true;
}

void Tween::Play() {
    if (TweenCore* core = TweenEngine::Find(id_)) core->paused = false;
}

void Tween::Restart() {
    Rewind();
    Play();
}

float Tween::Duration() const {
    const TweenCore* core = TweenEngine::Find(id_);
    return core ? core->duration : 0.0f;
}

float Tween::Elapsed() const {
    const TweenCore* core = TweenEngine::Find(id_);
    if (!core) return 0.0f;
    // With a delay of 0.5, an elapsed time of 2 gives 1.5; during the delay the result is 0.
    const double play = core->elapsed - core->delay;
    return play > 0.0 ? static_cast<float>(play) : 0.0f;
}

int Tween::CompletedLoops() const {
    const TweenCore* core = TweenEngine::Find(id_);
    return core ? core->completedLoops : 0;
}

}  // namespace engine
