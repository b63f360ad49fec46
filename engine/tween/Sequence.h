#pragma once

#include <functional>

#include <engine/tween/Tween.h>

namespace engine {

// Tweens played one after another or side by side on one timeline, as one tween: it loops, pauses,
// rewinds and is killed as a whole. A tween put into a sequence stops playing on its own.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(uint64_t id) : Tween(id) {}

    // Adds the tween after everything added so far.
    Sequence& Append(Tween tween);
    // Adds the tween at the start time of the tween added last, so both play together.
    Sequence& Join(Tween tween);
    // Adds the tween at `time` seconds from the sequence's start.
    Sequence& Insert(float time, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);
};

}  // namespace engine
