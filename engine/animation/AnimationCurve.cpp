/*
 * Evaluates keyframed curves with cubic Hermite interpolation. Evaluate wraps a time outside the
 * keys, finds the neighbouring keys by binary search and lets Segment blend between them. The
 * searches need the keys in ascending time: the constructor sorts them and AddKey inserts in
 * place, but code that fills the keys directly must call OnAfterDeserialize before evaluating.
 */
#include <engine/animation/AnimationCurve.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Maps a time outside [start, end] back inside by the wrap mode.
float WrapTime(float time, float start, float end, WrapMode mode) {
    const float span = end - start;
    // Keys without a span have nothing to wrap, and fmod by zero would give NaN.
    if (span <= 0.0f) return start;
    switch (mode) {
        case WrapMode::Loop: {
            float t = std::fmod(time - start, span);
            // fmod keeps the sign of its first argument: with start 0 and span 2, a time of -0.5
            // gives -0.5, moved up to 1.5.
            if (t < 0.0f) t += span;
            return start + t;
        }
        case WrapMode::PingPong: {
            float t = std::fmod(time - start, 2.0f * span);
            if (t < 0.0f) t += 2.0f * span;
            return start + (t <= span ? t : 2.0f * span - t);
        }
        default:
            return std::clamp(time, start, end);
    }
}

float Segment(const Keyframe& a, const Keyframe& b, float time) {
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // An infinite tangent marks a step: the left value holds until the next key's time. Blending
    // it would multiply infinity by zero at the start of the segment and give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights: at s = 0 only h00 is 1, at s = 1 only h01, so the curve passes through both
    // keys. Tangents are slopes per unit of time, hence the factor dt below.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) {
    OnAfterDeserialize();
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return Constant(timeStart, timeEnd, valueStart);
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // Equal inner tangents reduce the cubic to a straight line: from (0, 0) to (2, 4) the slope is
    // 2, and time 0.5 gives 1. The outer tangents are not used by Evaluate.
    return AnimationCurve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return Constant(timeStart, timeEnd, valueStart);
    // Flat tangents at both keys make the value leave and arrive slowly, passing the mean of the
    // two values halfway.
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, value, 0.0f, 0.0f}});
    return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    // NaN fails every comparison below, so it is answered here with the first value.
    if (keys.size() == 1 || std::isnan(time)) return keys.front().value;
    const float start = keys.front().time;
    const float end = keys.back().time;
    if (time < start) time = WrapTime(time, start, end, preWrapMode);
    if (time > end) time = WrapTime(time, start, end, postWrapMode);
    // First key strictly after the time; the segment ends there.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    if (after == keys.begin()) return keys.front().value;
    // Reached when the time equals the last key's, since no key lies after it.
    if (after == keys.end()) return keys.back().value;
    return Segment(*(after - 1), *after, time);
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value, 0.0f, 0.0f});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto pos = std::lower_bound(keys.begin(), keys.end(), key.time,
                                [](const Keyframe& k, float t) { return k.time < t; });
    // A key at an occupied time is refused with -1 and the curve stays as it was. Otherwise the
    // new key's index is returned, and the indices of later keys move up by one.
    if (pos != keys.end() && pos->time == key.time) return -1;
    pos = keys.insert(pos, key);
    return static_cast<int>(pos - keys.begin());
}

void AnimationCurve::OnAfterDeserialize() {
    // Stable, because among keys at the same time the last one supplies the value there, so their
    // given order matters.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

}  // namespace engine
