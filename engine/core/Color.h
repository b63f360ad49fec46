#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <engine/core/Mathf.h>
#include <engine/core/Vector4.h>

namespace engine {

// A colour as four 8-bit channels: what textures and HTML hex strings hold.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}

    // Channel-wise blend, t clamped; each channel rounds to the nearest byte.
    static Color32 Lerp(Color32 from, Color32 to, float t);

    friend constexpr bool operator==(Color32 p, Color32 q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    }
    friend constexpr bool operator!=(Color32 p, Color32 q) { return !(p == q); }
};

// A linear RGBA colour with float channels, normally in [0, 1]: sprite tints, UI colours, fades.
// Converts implicitly to and from Color32 (channels clamped, scaled by 255 and rounded).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static const Color white;
    static const Color black;
    static const Color clear;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(Color32 c)  // NOLINT(google-explicit-constructor)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    operator Color32() const;  // NOLINT(google-explicit-constructor)
    constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    constexpr float operator[](int index) const {
        return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a));
    }

    // Perceived brightness (ITU-R BT.601 weights); alpha ignored.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    std::string ToString() const;

    static constexpr Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Color LerpUnclamped(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }

    // h, s and v in [0, 1] (h wraps); alpha is 1.
    static Color HSVToRGB(float h, float s, float v);
    // Hue, saturation and value of the colour, each in [0, 1]; alpha ignored. Grey has hue 0.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);

    friend constexpr Color operator+(Color p, Color q) {
        return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a};
    }
    friend constexpr Color operator-(Color p, Color q) {
        return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a};
    }
    friend constexpr Color operator*(Color p, Color q) {
        return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
    }
    friend constexpr Color operator*(Color p, float f) { return {p.r * f, p.g * f, p.b * f, p.a * f}; }
    friend constexpr Color operator*(float f, Color p) { return {p.r * f, p.g * f, p.b * f, p.a * f}; }
    friend constexpr Color operator/(Color p, float f) { return {p.r / f, p.g / f, p.b / f, p.a / f}; }

    // Approximate, like the vectors: equal when the RGBA difference is shorter than 1e-5.
    friend constexpr bool operator==(Color p, Color q) {
        return (static_cast<Vector4>(p) - static_cast<Vector4>(q)).sqrMagnitude() <
               Vector4::kEpsilon * Vector4::kEpsilon;
    }
    friend constexpr bool operator!=(Color p, Color q) { return !(p == q); }
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// The engine's yellow is a touch warm (235/255 green, 4/255 blue), not pure #FFFF00.
inline constexpr Color Color::yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};

// Conversions between colours and HTML-style strings, for authored data and debug output.
struct ColorUtility {
    // Accepts "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either case) and a fixed set of
    // colour names (case-insensitive). Missing alpha is opaque. Anything else gives no value.
    static std::optional<Color> TryParseHtmlString(std::string_view htmlString);
    // Upper-case hex without a leading '#': "FF8000" / "FF8000CC".
    static std::string ToHtmlStringRGB(Color color);
    static std::string ToHtmlStringRGBA(Color color);
};

}  // namespace engine
