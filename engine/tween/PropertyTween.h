#pragma once

#include <functional>
#include <utility>

#include <engine/tween/TweenCore.h>

namespace engine::detail {

// A tween of any value with a getter and a setter. T needs T + T, T - T and T * float.
template <class T>
class PropertyTween : public TweenCore {
public:
    PropertyTween(std::function<T()> getter, std::function<void(const T&)> setter, T end)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          end_(end),
          start_(end),
          change_(end - end) {}

    // Starts from this value instead of the property's value when the tween begins.
    void SetFrom(const T& from) {
        from_ = from;
        hasFrom_ = true;
    }
    // Adds each step's change to the property instead of setting it, so that several additive tweens
    // (and the object's own motion) move it at the same time. The end value is an offset.
    void SetAdditive() { additive_ = true; }

protected:
    void Begin() override {
        if (additive_) {
            change_ = end_;
            applied_ = end_ * 0.0f;
            return;
        }
        start_ = hasFrom_ ? from_ : getter_();
        change_ = relative ? end_ : end_ - start_;
    }

    void Apply(float eased, int loopIndex) override {
        const float progress = static_cast<float>(loopIndex) + eased;
        if (additive_) {
            const T offset = change_ * progress;
            setter_(getter_() + (offset - applied_));
            applied_ = offset;
            return;
        }
        setter_(start_ + change_ * progress);
    }

private:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T end_;
    T start_;
    T change_;
    T from_{};
    T applied_{};
    bool hasFrom_ = false;
    bool additive_ = false;
};

// A float tween that hands every new value to a callback (fades driven by code, counters).
class ValueTween : public TweenCore {
public:
    ValueTween(float from, float to, std::function<void(float)> onValue)
        : from_(from), to_(to), onValue_(std::move(onValue)) {}

protected:
    void Apply(float eased, int loopIndex) override {
        const float change = to_ - from_;
        const float value = from_ + change * (static_cast<float>(loopIndex) + eased);
        if (onValue_) onValue_(value);
    }

private:
    float from_;
    float to_;
    std::function<void(float)> onValue_;
};

}  // namespace engine::detail
