/*
 * Evaluates colour and alpha from two separate key lists with one shared sampling routine. SetKeys
 * and OnAfterDeserialize sort both lists by time, which the binary search in Sample depends on;
 * code that edits the key vectors directly must sort them again.
 */
#include <engine/animation/Gradient.h>

#include <algorithm>

namespace engine {

namespace {

// Value of keys (sorted by time) at t, blended or banded.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    // The returns above leave t strictly between the first and last times, so a later key exists
    // and has one before it.
    auto after =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *after;
    const Key& a = *(after - 1);
    // Example: with keys at 0, 0.25 and 0.75, a t of 0.5 gives the value of the key at 0.75.
    if (mode == GradientMode::Fixed) return t == a.time ? get(a) : get(b);
    const float span = b.time - a.time;
    // Example: keys at 0.2 and 0.6 with t at 0.3 give a quarter of the way.
    const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
    return get(a) + (get(b) - get(a)) * f;
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    SetKeys(std::move(colors), std::move(alphas));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
    OnAfterDeserialize();
}

Color Gradient::Evaluate(float time) const {
    const float t = std::clamp(time, 0.0f, 1.0f);
    Color c = Sample(colorKeys, t, mode, Color::white, [](const GradientColorKey& k) { return k.color; });
    // Replaces whatever alpha the colour keys produced.
    c.a = Sample(alphaKeys, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

// The stable sort keeps keys of equal time in their given order.
void Gradient::OnAfterDeserialize() {
    std::stable_sort(colorKeys.begin(), colorKeys.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                     [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
}

}  // namespace engine
