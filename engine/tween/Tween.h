#pragma once

#include <cstdint>
#include <functional>

#include <engine/core/Object.h>
#include <engine/tween/Ease.h>

namespace engine {

// What happens when a tween starts its next loop.
enum class LoopType {
    Restart,      // jump back to the start and play again
    Yoyo,         // play backwards, then forwards again (back and forth)
    Incremental,  // carry on from where the last loop ended, adding the same change again
};

// A handle to a running tween. Handles are cheap to copy and never own the tween: once it has finished
// or been killed every operation on a handle does nothing and IsActive() is false. A default handle
// names no tween ("none").
//
// Setters return the handle so a tween reads as one line:
//   Tween t = Tweens::Move(transform, {0, 5, 0}, 0.8f).SetEase(Ease::OutBounce).OnComplete(Landed);
class Tween {
public:
    Tween() = default;
    explicit Tween(uint64_t id) : id_(id) {}

    uint64_t id() const { return id_; }
    // True while the tween exists: from creation until it completes or is killed.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Active and neither paused nor rewound.
    bool IsPlaying() const;

    Tween& SetEase(Ease ease);
    // Seconds before the first loop starts. The tween takes its start value when the delay is over.
    Tween& SetDelay(float seconds);
    // loops = total number of plays; -1 plays without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is taken as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Runs on unscaled time, unaffected by the game's time scale (menus while the game is slowed).
    Tween& SetUnscaledTime(bool unscaled = true);
    // Binds the tween to an object: it is killed with KillTweensOf and stops when the object is destroyed.
    Tween& SetTarget(const Object& target);
    // Called once when the last loop ends (not when killed, unless killed with completion).
    Tween& OnComplete(std::function<void()> callback);
    // Called after every change of the tween's value.
    Tween& OnUpdate(std::function<void()> callback);
    // Called at the end of every loop, before OnComplete for the last one.
    Tween& OnStepComplete(std::function<void()> callback);

    // Removes the tween. With complete, it first jumps to its end value and calls OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end (of the current loop for an endless tween), calls OnComplete and removes it.
    void Complete();
    // Puts the target back to the values it had when the tween started and pauses there.
    void Rewind();
    void Pause();
    void Play();
    // Rewinds and plays again from the start (delay included).
    void Restart();

    // One loop's duration in seconds, without the delay.
    float Duration() const;
    // Seconds played since the delay ended, over all loops.
    float Elapsed() const;
    int CompletedLoops() const;

    friend bool operator==(const Tween& a, const Tween& b) { return a.id_ == b.id_; }

private:
    uint64_t id_ = 0;
};

}  // namespace engine
