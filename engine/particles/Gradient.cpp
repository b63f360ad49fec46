/*
 * Sorts colour and alpha keys by time and blends each list on its own, so the two may have
 * different counts and times. Evaluate relies on the order that SetKeys establishes.
 */
#include <engine/particles/Gradient.h>

#include <algorithm>

namespace engine {
namespace {

template <class Key, class Value, class Get>
Value Blend(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) * (1 - f) + get(keys[i]) * f;
        }
    }
    return get(keys.back());
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    // Stable, so keys with equal times keep the caller's order: two colours at 0.5 make a hard
    // step from the first to the second.
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    struct Rgb {
        float r, g, b;
        Rgb operator*(float f) const { return {r * f, g * f, b * f}; }
        Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
    };
    const Rgb rgb = Blend(colorKeys_, time, Rgb{1, 1, 1}, [](const GradientColorKey& k) {
        return Rgb{k.color.r, k.color.g, k.color.b};
    });
    const float a = Blend(alphaKeys_, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return Color{rgb.r, rgb.g, rgb.b, a};
}

}  // namespace engine
